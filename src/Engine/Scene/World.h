#pragma once
// The loaded scenes and everything the frame loop drives in them: lifecycle calls, the per-phase lists
// of behaviours and the routines.
//
// Ownership and lifecycle. Scenes own their root objects, objects own their children and components. Objects
// built outside a scene (templates, trees being loaded) are not live: no lifecycle calls happen until
// AddRoot, AddRoots or AddChild places them, and a whole scene is placed before its first Awake. Awake runs
// once per behaviour when its object is first active in the hierarchy (also for a disabled behaviour),
// OnEnable when active and enabled, Start before the first FixedUpdate or Update after that (objects woken
// during a frame start in the next pass), parents before children. A component added to a running object
// wakes inside AddComponent. Destroy takes effect at the end of the frame (OnDisable, then OnDestroy,
// children included). The loop visits only the phases a class overrides (Behaviour::CallsOf<T>), so empty
// Update methods cost nothing.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Routine.h"
#include "Engine/Scene/Scene.h"

namespace Engine {

class World {
public:
    static World& Get();
    // Destroys every scene and routine; the next use starts from nothing (tests, quitting).
    static void Reset();

    Scene* activeScene() const { return active_.get(); }
    Scene* dontDestroyScene() const { return dontDestroy_.get(); }
    std::vector<Scene*> loadedScenes() const;
    // Unloads the active scene (keeping objects marked to survive) and starts an empty one.
    Scene* ReplaceActiveScene(std::string name, int buildIndex);

    // Places a root object, built outside any scene, into a scene; it comes alive there: Awake,
    // OnEnable for what is active, Start before its first update.
    GameObject* AddRoot(Scene* scene, std::unique_ptr<GameObject> root);
    // The same for a whole scene's roots: all are in place before the first Awake.
    void AddRoots(Scene* scene, std::vector<std::unique_ptr<GameObject>> roots);
    // Places an object built outside any scene under a live parent.
    GameObject* AddChild(GameObject* parent, std::unique_ptr<GameObject> child);
    void DontDestroyOnLoad(GameObject* object);
    // Destroys the object at the end of the frame.
    void Destroy(GameObject* object);

    // Frame phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunRoutines();
    void EndFrame();  // destroys what was marked, tidies the lists

    // Routines (called through Behaviour).
    RoutineHandle StartRoutine(Behaviour* host, Routine routine);
    void StopRoutine(Behaviour* host, RoutineHandle handle);
    void StopAllRoutines(Behaviour* host);
    size_t routineCount() const;

    // Lifecycle hooks used by GameObject and Behaviour.
    void MakeLive(GameObject* root);
    void MakeLive(const std::vector<GameObject*>& roots);
    void ActivationChanged(const std::vector<GameObject*>& changed, bool nowActive);
    void ComponentAdded(Component* component, uint8_t calls);
    void BehaviourEnabledChanged(Behaviour* behaviour);

    ~World();

private:
    World();
    void Unload(Scene* scene);
    void Kill(GameObject* root);  // lifecycle end of a tree about to be freed
    void StopRoutineState(RoutineState* state);
    void Compact();
    void RegisterComponent(Component* component, uint8_t calls);
    void CallEnable(Behaviour* b);
    void CallDisable(Behaviour* b);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> dontDestroy_;
    std::vector<Behaviour*> starts_, fixedUpdates_, updates_, lateUpdates_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<GameObject*> toDestroy_;
    uint64_t nextRoutineId_ = 1;
    bool needsCompaction_ = false;
};

}  // namespace Engine
