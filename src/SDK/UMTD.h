#pragma once
// The main-thread dispatcher: any thread may hand it work, which runs on the main thread in the next
// frame's Update, in the order it was handed in. Work handed in while the queue runs runs in the same pass.
// The plugin's callback thread reaches the main thread only through it. One recursive lock is held for the
// whole pass.
#include <atomic>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <queue>
#include <type_traits>
#include <utility>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Routine.h"

namespace Mirt {

class UMTD : public Engine::Behaviour {
    COMPONENT_TYPE(UMTD)
public:
    using Action = std::function<void()>;

    static bool Exists();
    // The live dispatcher. Without one it logs an error saying that the dispatcher object must be placed in
    // the scene and answers null; the caller's work is then lost.
    static UMTD* Instance();

    // Safe from any thread. Empty work is ignored. The routine is made and started on the dispatcher within
    // the pass, so its first step runs there at once.
    void Enqueue(std::function<Engine::Routine()> routine);
    // A lambda that makes a routine would fit both overloads; it is routine work.
    template <class F>
    requires std::is_same_v<std::invoke_result_t<F&>, Engine::Routine>
    void Enqueue(F makeRoutine) { Enqueue(std::function<Engine::Routine()>(std::move(makeRoutine))); }
    // An exception from the action ends this frame's pass (logged); the rest waits for the next frame.
    void Enqueue(Action action);
    // Completes with true once the action has run on the main thread, or with the action's exception
    // (which then does not end the pass).
    std::future<bool> EnqueueAsync(Action action);

    // A routine whose first step invokes the action and which ends at its second step. With `failure`
    // given, an exception from the action is stored there (the routine then ends at once); without it the
    // routine ends with an error line.
    static Engine::Routine ActionWrapper(Action action, std::exception_ptr* failure = nullptr);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Queued work is handed the dispatcher that runs the pass, which hosts the routines it starts.
    using Work = std::function<void(UMTD& host)>;
    static void Push(Work work);

    // Re-entrant: work running inside the pass may enqueue more.
    static inline std::recursive_mutex s_lock;
    static inline std::queue<Work> _executionQueue;
    // Read from other threads without the lock, so a caller never waits for a running pass to ask.
    static inline std::atomic<UMTD*> _instance = nullptr;
};

}  // namespace Mirt
