/*
 * Owns the loaded scenes and drives the lifecycle of the behaviours in them. Objects enter through
 * AddRoot, AddRoots or AddChild, are registered in the phase lists by MakeLive, then woken and
 * enabled by ActivationChanged, which queues them for RunStarts; the update phases skip whatever
 * has not started. Removal runs in reverse: Kill makes the closing callbacks and sets flags,
 * Compact drops flagged entries from the lists, and only then are the objects freed. The lists
 * hold raw pointers, so that order must be kept.
 */
#include "Engine/Scene/World.h"

#include <algorithm>
#include <unordered_set>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

namespace Engine {
namespace {
std::unique_ptr<World>& Instance() {
    static std::unique_ptr<World> world;
    return world;
}

// Calls f for the components that are Behaviours. The size is read again on each pass, so one
// appended by a callback is visited too.
template <class F>
void ForEachBehaviour(GameObject* o, F&& f) {
    // Index loop: a callback may add components to the object.
    for (size_t i = 0; i < o->components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(o->components()[i].get())) f(b);
}
}  // namespace

World& World::Get() {
    auto& w = Instance();
    if (!w) w.reset(new World());
    return *w;
}

void World::Reset() {
    auto& w = Instance();
    if (!w) return;
    // Unload while the world is still reachable: OnDisable and OnDestroy may look things up.
    w->Unload(w->active_.get());
    // Emptying a unique_ptr clears its pointer before it deletes, so a callback run from the
    // destructor would make Get() build a second world. Unloading here first lets callbacks reach
    // this one.
    w->Unload(w->dontDestroy_.get());
    w.reset();
}

// Both scenes exist from construction on, so the other methods dereference them without null
// checks.
World::World()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      dontDestroy_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

World::~World() {
    Unload(active_.get());
    Unload(dontDestroy_.get());
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out{active_.get()};
    if (!dontDestroy_->roots().empty()) out.push_back(dontDestroy_.get());
    return out;
}

Scene* World::ReplaceActiveScene(std::string name, int buildIndex) {
    Unload(active_.get());
    // The old Scene is freed by this assignment, so pointers to it end here. Objects in
    // dontDestroy_ are not touched.
    active_ = std::make_unique<Scene>(std::move(name), buildIndex);
    return active_.get();
}

// Objects kept across loads live in their own scene, so unloading the active one never touches them.
void World::Unload(Scene* scene) {
    // The pointers are copied first because callbacks made by Kill may change roots_ during the
    // walk.
    std::vector<GameObject*> roots;
    for (auto& r : scene->roots_)
        roots.push_back(r.get());
    for (GameObject* r : roots)
        Kill(r);
    // Compact and the erase after it read dead_ and dying_ through raw pointers, so both must run
    // before roots_.clear() frees the objects.
    Compact();
    std::erase_if(toDestroy_, [](GameObject* o) { return o->dying_; });
    scene->roots_.clear();
}

GameObject* World::AddRoot(Scene* scene, std::unique_ptr<GameObject> root) {
    GameObject* o = root.get();
    o->parent_ = nullptr;
    o->scene_ = scene;
    // A root has no parent that could switch it off, hence true; AddChild passes its parent's
    // state instead.
    o->RecomputeActive(true);
    scene->roots_.push_back(std::move(root));
    MakeLive(o);
    return o;
}

void World::AddRoots(Scene* scene, std::vector<std::unique_ptr<GameObject>> roots) {
    std::vector<GameObject*> placed;
    for (auto& root : roots) {
        GameObject* o = root.get();
        o->parent_ = nullptr;
        o->scene_ = scene;
        o->RecomputeActive(true);
        scene->roots_.push_back(std::move(root));
        placed.push_back(o);
    }
    // One call for all roots, so an Awake in the first can already find objects in the last.
    MakeLive(placed);
}

GameObject* World::AddChild(GameObject* parent, std::unique_ptr<GameObject> child) {
    GameObject* o = child.get();
    o->parent_ = parent;
    // Only roots carry a scene pointer; a child leaves it null.
    o->scene_ = nullptr;
    o->RecomputeActive(parent->activeInHierarchy_);
    parent->children_.push_back(std::move(child));
    // Under a parent that is not live yet the child stays inert, and wakes when MakeLive walks the
    // parent's tree.
    if (parent->live_) MakeLive(o);
    return o;
}

void World::MakeLive(GameObject* root) {
    MakeLive(std::vector<GameObject*>{root});
}

void World::MakeLive(const std::vector<GameObject*>& roots) {
    for (GameObject* root : roots) {
        root->ForEachInTree([&](GameObject* o) {
            o->live_ = true;
            for (auto& c : o->components_) {
                uint8_t calls = 0;
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) calls = b->calls_;
                RegisterComponent(c.get(), calls);
            }
        });
    }
    // Lifecycle calls after every tree is registered, so Awake can find its neighbours.
    std::vector<GameObject*> active;
    // The active objects are listed before any callback runs, since an Awake may change the trees.
    // ActivationChanged checks each one again when its turn comes.
    for (GameObject* root : roots) {
        root->ForEachInTree([&](GameObject* o) {
            if (o->activeInHierarchy_) active.push_back(o);
        });
    }
    ActivationChanged(active, true);
}

// A behaviour enters one list for each phase bit in calls: with kUpdate and kLateUpdate set it is
// in two lists. Registration order is the call order within a phase.
void World::RegisterComponent(Component* component, uint8_t calls) {
    auto* b = dynamic_cast<Behaviour*>(component);
    if (!b) return;
    if (calls & Behaviour::kFixedUpdate) fixedUpdates_.push_back(b);
    if (calls & Behaviour::kUpdate) updates_.push_back(b);
    if (calls & Behaviour::kLateUpdate) lateUpdates_.push_back(b);
}

void World::ComponentAdded(Component* component, uint8_t calls) {
    RegisterComponent(component, calls);
    // Added to a running object: it wakes at once, as the rest of the object did.
    if (component->gameObject()->activeInHierarchy_) ActivationChanged({component->gameObject()}, true);
}

void World::ActivationChanged(const std::vector<GameObject*>& changed, bool nowActive) {
    for (GameObject* o : changed) {
        // An earlier callback may have changed this object: if the first object's Awake
        // deactivates the second, the second no longer matches nowActive and is skipped.
        if (o->dying_ || !o->live_ || o->activeInHierarchy_ != nowActive) continue;
        if (nowActive) {
            ForEachBehaviour(o, [&](Behaviour* b) {
                if (!o->activeInHierarchy_ || b->dead_) return;
                if (!b->awoken_) {
                    // Set before the call, so a nested activation change cannot run Awake twice.
                    b->awoken_ = true;
                    b->Awake();
                }
                // Tested afresh because Awake may have disabled the behaviour or deactivated its
                // object. A disabled behaviour on an active object still gets Awake, but not
                // OnEnable.
                if (o->activeInHierarchy_ && b->enabled_ && !b->enabledCalled_) CallEnable(b);
            });
        } else {
            ForEachBehaviour(o, [&](Behaviour* b) {
                if (b->enabledCalled_) CallDisable(b);
                StopAllRoutines(b);
            });
        }
    }
}

void World::BehaviourEnabledChanged(Behaviour* b) {
    if (b->dead_) return;
    if (b->enabled_) {
        if (!b->awoken_) {
            b->awoken_ = true;
            b->Awake();
        }
        if (b->enabled_ && !b->enabledCalled_ && b->gameObject()->activeInHierarchy_) CallEnable(b);
    } else if (b->enabledCalled_) {
        // Disabling a single behaviour leaves its routines running, whereas deactivating its
        // object stops them.
        CallDisable(b);
    }
}

void World::CallEnable(Behaviour* b) {
    b->enabledCalled_ = true;
    // queuedForStart_ keeps the entry unique: enabled, disabled and enabled again before
    // RunStarts, a behaviour is still in starts_ once.
    if (!b->started_ && !b->queuedForStart_) {
        b->queuedForStart_ = true;
        starts_.push_back(b);
    }
    b->OnEnable();
}

void World::CallDisable(Behaviour* b) {
    b->enabledCalled_ = false;
    b->OnDisable();
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->parent_) {
        Debug::LogWarning(Str("DontDestroyOnLoad works on root objects only: '", object->path(), "'"));
        return;
    }
    if (object->scene_ == dontDestroy_.get()) return;
    // Ownership moves between scenes without MakeLive, so no Awake or OnEnable is repeated; the
    // children go along with their root.
    auto owned = object->DetachSelf();
    if (!owned) return;
    object->scene_ = dontDestroy_.get();
    dontDestroy_->roots_.push_back(std::move(owned));
}

// Only queues the object; EndFrame does the work. Null, dying and already queued objects are
// ignored.
void World::Destroy(GameObject* object) {
    if (!object || object->dying_) return;
    if (std::find(toDestroy_.begin(), toDestroy_.end(), object) == toDestroy_.end())
        toDestroy_.push_back(object);
}

// Frees nothing: the caller must run Compact and then release the tree. OnDisable goes through the
// whole tree before the first OnDestroy, and dying_ is set ahead of an object's callbacks so that
// Destroy and StartRoutine turn it away.
void World::Kill(GameObject* root) {
    std::vector<GameObject*> tree;
    root->ForEachInTree([&](GameObject* o) { tree.push_back(o); });
    for (GameObject* o : tree) {
        bool wasActive = o->activeInHierarchy_ && o->live_;
        o->dying_ = true;
        ForEachBehaviour(o, [&](Behaviour* b) {
            if (wasActive && b->enabledCalled_) CallDisable(b);
            StopAllRoutines(b);
        });
    }
    for (GameObject* o : tree) {
        ForEachBehaviour(o, [&](Behaviour* b) {
            // A behaviour that never had Awake gets no OnDestroy either.
            if (b->awoken_ && !b->dead_) b->OnDestroy();
            StopAllRoutines(b);  // OnDestroy may have started one
            b->dead_ = true;
        });
    }
    needsCompaction_ = true;
}

// Erasing shifts later entries, so Kill and StopRoutineState only raise needsCompaction_ and leave
// the vectors alone. A routine state still being resumed is kept even when finished.
void World::Compact() {
    if (!needsCompaction_) return;
    auto dead = [](Behaviour* b) { return b->dead_; };
    std::erase_if(starts_, dead);
    std::erase_if(fixedUpdates_, dead);
    std::erase_if(updates_, dead);
    std::erase_if(lateUpdates_, dead);
    std::erase_if(routines_, [](auto& s) { return s->finished && !s->running; });
    needsCompaction_ = false;
}

void World::RunStarts() {
    if (starts_.empty()) return;
    std::vector<Behaviour*> pending;
    // Swapping leaves starts_ free to collect behaviours enabled by a Start call; those wait for
    // the next RunStarts. With A and B pending, B inactive and A enabling C, starts_ ends as B, C.
    pending.swap(starts_);
    std::vector<Behaviour*> waiting;
    for (Behaviour* b : pending) {
        if (b->dead_) continue;
        if (b->started_) {
            b->queuedForStart_ = false;
            continue;
        }
        if (!b->isActiveAndEnabled()) {
            // queuedForStart_ stays true here, so enabling it later adds no second entry.
            waiting.push_back(b);  // starts when it is next enabled and active
            continue;
        }
        b->started_ = true;
        b->queuedForStart_ = false;
        b->Start();
    }
    // Behaviours enabled during the Start calls queue after those still waiting.
    waiting.insert(waiting.end(), starts_.begin(), starts_.end());
    starts_.swap(waiting);
}

namespace {
inline bool Runs(Behaviour* b) {
    return b->enabled() && b->gameObject()->activeInHierarchy();
}
}  // namespace

void World::RunFixedUpdate() {
    // The count is taken once, so a behaviour registered during the pass first runs in the next
    // one. Indexing stays valid if the vector reallocates.
    for (size_t i = 0, n = fixedUpdates_.size(); i < n; ++i) {
        Behaviour* b = fixedUpdates_[i];
        if (!b->dead_ && b->started_ && Runs(b)) b->FixedUpdate();
    }
}

void World::RunUpdate() {
    for (size_t i = 0, n = updates_.size(); i < n; ++i) {
        Behaviour* b = updates_[i];
        // Checked right before each call, so a behaviour disabled by an earlier Update in this
        // pass is skipped.
        if (!b->dead_ && b->started_ && Runs(b)) b->Update();
    }
}

void World::RunLateUpdate() {
    for (size_t i = 0, n = lateUpdates_.size(); i < n; ++i) {
        Behaviour* b = lateUpdates_[i];
        if (!b->dead_ && b->started_ && Runs(b)) b->LateUpdate();
    }
}

RoutineHandle World::StartRoutine(Behaviour* host, Routine routine) {
    if (!host || !host->gameObject() || !host->gameObject()->activeInHierarchy() ||
        !host->gameObject()->isLive() || host->dead_ || host->gameObject()->dying_) {
        Debug::LogWarning(Str("StartRoutine refused: '",
                              host && host->gameObject() ? host->gameObject()->path() : "?",
                              "' is not active"));
        return {};
    }
    if (routine.done()) return {};
    auto owned = std::make_unique<RoutineState>();
    RoutineState* s = owned.get();
    s->id = nextRoutineId_++;
    s->host = host;
    s->leaf = routine.handle();
    // The promise needs its state before the first resume, and the handle must be read before
    // routine is moved into root.
    routine.handle().promise().state = s;
    s->root = std::move(routine);
    routines_.push_back(std::move(owned));
    ++host->liveRoutines_;
    // The first stretch runs inside this call. While running is set, a stop request is only noted,
    // because a frame must not be destroyed while it executes; it is carried out below.
    s->running = true;
    s->leaf.resume();
    s->running = false;
    RoutineHandle handle{s->id};
    if (s->finished || s->stopRequested) StopRoutineState(s);
    return handle;
}

void World::StopRoutineState(RoutineState* s) {
    if (s->running) {
        s->stopRequested = true;  // it stops when it next suspends
        return;
    }
    s->finished = true;
    // A state stopped earlier has no root handle, so stopping it again does not lower
    // liveRoutines_ twice.
    if (s->root.handle()) {
        --s->host->liveRoutines_;
        s->root = Routine{};  // destroys the frames, nested ones included
    }
    needsCompaction_ = true;
}

void World::StopRoutine(Behaviour* host, RoutineHandle handle) {
    if (!handle) return;
    for (auto& s : routines_) {
        if (s->id == handle.id) {
            // A handle passed with the wrong host is ignored.
            if (s->host == host && s->root.handle()) StopRoutineState(s.get());
            return;
        }
    }
}

void World::StopAllRoutines(Behaviour* host) {
    if (host->liveRoutines_ == 0) return;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState* s = routines_[i].get();
        if (s->host == host && s->root.handle()) StopRoutineState(s);
    }
}

size_t World::routineCount() const {
    // Finished states can stay in the list until Compact, so they are left out of the count.
    return std::count_if(routines_.begin(), routines_.end(), [](auto& s) { return !s->finished; });
}

void World::RunRoutines() {
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineState* s = routines_[i].get();
        if (s->finished || s->wakeFrame > Time::frameCount) continue;
        // A wakeTime of 0 means no timed wait. The tolerance absorbs rounding: at 1.9999995 a
        // routine due at 2.0 resumes, since the sum is 2.0000005.
        if (s->wakeTime > 0 && Time::timeAsDouble + 1e-6 < s->wakeTime) continue;
        s->running = true;
        s->leaf.resume();
        s->running = false;
        if (s->finished || s->stopRequested) StopRoutineState(s);
    }
    Compact();
}

void World::EndFrame() {
    // Callbacks may mark further objects; looping destroys those in the same frame.
    while (!toDestroy_.empty()) {
        std::vector<GameObject*> batch;
        batch.swap(toDestroy_);
        std::unordered_set<GameObject*> marked(batch.begin(), batch.end());
        std::vector<GameObject*> tops;
        for (GameObject* o : batch) {
            if (o->dying_) continue;
            bool underMarked = false;
            for (GameObject* p = o->parent_; p && !underMarked; p = p->parent_)
                underMarked = marked.count(p) > 0;
            // Only the topmost marked objects are killed. If a parent and its child are both
            // marked, the parent's tree covers the child, which would otherwise be detached after
            // being freed.
            if (!underMarked) tops.push_back(o);
        }
        for (GameObject* o : tops)
            Kill(o);
        Compact();
        // An OnDisable may have marked an object inside a tree being killed; its entry must go
        // before the tree is freed.
        std::erase_if(toDestroy_, [](GameObject* o) { return o->dying_; });
        for (GameObject* o : tops)
            o->DetachSelf();  // the owner's unique_ptr goes out of scope here
    }
    Compact();
}

}  // namespace Engine
