#pragma once
// Hand-offs from outside the frame loop (HTTP replies, the answers of the platform's threads) in lockstep
// with the frames, for runs that must repeat exactly (headless without --realtime). While it is on, the
// runtime waits at the start of every frame's input step until each source has finished what it has under
// way (every transfer done or failed within its own time-outs, every answer a thread has queued given), so
// that an answer reaches the frame after the one that asked, whatever the wall clock did. The wait is in
// wall time: a service that hangs makes such a run slower, never different.
//
// A source registers a function that blocks until it is idle; its Registration removes it again. Sources
// may register and go from any thread; the waits run on the main thread, outside any lock of this class.
#include <functional>
#include <memory>

namespace Engine {

class Lockstep {
public:
    Lockstep() = delete;

    using WaitIdle = std::function<void()>;
    // Keeps a source registered while it lives.
    class Registration {
    public:
        Registration() = default;
        explicit Registration(WaitIdle waitIdle);
        ~Registration();
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        void Release();
        int id_ = 0;
    };

    static void Enable(bool on);
    static bool enabled();
    // Waits for every registered source, in the order they registered (the HTTP client is the runtime's).
    static void SettleSources();
};

}  // namespace Engine
