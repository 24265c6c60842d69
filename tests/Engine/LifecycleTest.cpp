// Lifecycle order, activation and enabling, as behaviours rely on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {
// Calls land here in the order they happen, across all recorders. Tests clear it between phases,
// so each expectation lists just the calls since the last clear.
std::vector<std::string> g_log;

// Each override appends its id and its own name, which lets a test compare the exact order of
// calls over several objects with one vector comparison.
class Recorder : public Behaviour {
    COMPONENT_TYPE(Recorder)
public:
    // The id is read at the moment of each call, so "?" in the log marks a call that came before
    // the test had set the id.
    std::string id = "?";
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Only Update: the loop must not call it for the other phases.
class UpdateOnly : public Behaviour {
    COMPONENT_TYPE(UpdateOnly)
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        g_log.clear();
    }
    void TearDown() override { Runtime::ResetForTest(); }
    Recorder* Add(GameObject* o, const std::string& id) {
        auto* r = o->AddComponent<Recorder>();
        r->id = id;
        return r;
    }
    // A tree built outside the scene, so ids can be set before it comes alive.
    static std::unique_ptr<GameObject> Detached(const std::string& name) {
        return std::make_unique<GameObject>(name);
    }
};
}  // namespace

TEST_F(LifecycleTest, FirstFramesRunInEngineOrder) {
    auto root = Detached("root");
    root->AddComponent<Recorder>()->id = "a";
    World::Get().AddRoot(World::Get().activeScene(), std::move(root));
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_log.clear();
    Runtime::Step(0.02);  // exactly one fixed step
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_log.clear();
    Runtime::Step(0.01);  // no fixed step this frame
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, AwakeSeesTheWholeTreeAndRunsParentsFirst) {
    auto root = Detached("root");
    root->AddComponent<Recorder>()->id = "parent";
    auto child = std::make_unique<GameObject>("child");
    child->AddComponent<Recorder>()->id = "child";
    auto grandChild = std::make_unique<GameObject>("grandchild");
    grandChild->AddComponent<Recorder>()->id = "grandchild";
    // The child is not in the world yet, so attaching the grandchild to it wakes neither of them.
    World::Get().AddChild(child.get(), std::move(grandChild));
    World::Get().AddRoot(World::Get().activeScene(), std::move(root));
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent.Awake", "parent.OnEnable"}));
    g_log.clear();
    // The unique_ptr was moved into the world, so the root has to be looked up again.
    GameObject* r = GameObject::Find("root");
    ASSERT_NE(r, nullptr);
    // Attaching to a live root wakes the whole subtree inside this call. An object gets both Awake
    // and OnEnable before its child gets Awake.
    World::Get().AddChild(r, std::move(child));
    EXPECT_EQ(GameObject::Find("root/child/grandchild")->path(), "root/child/grandchild");
    EXPECT_EQ(g_log, (std::vector<std::string>{"child.Awake", "child.OnEnable", "grandchild.Awake",
                                               "grandchild.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnlyWhenSwitchedOn) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    Add(child, "c");
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    Runtime::Step(0.02);
    EXPECT_TRUE(g_log.empty()) << "no Start or Update on an inactive object";

    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_log.clear();
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"})) << "Awake only once";
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeitherEnablesNorUpdates) {
    auto root = Detached("o");
    auto* r = root->AddComponent<Recorder>();
    r->id = "r";
    r->SetEnabled(false);
    World::Get().AddRoot(World::Get().activeScene(), std::move(root));
    Runtime::Step(0.02);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake"}));
    g_log.clear();
    r->SetEnabled(true);
    Runtime::Step(0.01);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
    g_log.clear();
    r->SetEnabled(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentAddedToRunningObjectWakesAtOnce) {
    GameObject* o = GameObject::Create("o");
    Add(o, "late");  // the id is set after AddComponent returns, so the calls log the default id
    EXPECT_EQ(g_log, (std::vector<std::string>{"?.Awake", "?.OnEnable"}));
    g_log.clear();
    Runtime::Step(0.01);
    EXPECT_EQ(g_log, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyOverriddenPhasesAreCalled) {
    GameObject* o = GameObject::Create("o");
    auto* u = o->AddComponent<UpdateOnly>();
    EXPECT_EQ(Behaviour::CallsOf<UpdateOnly>(), Behaviour::kUpdate);
    EXPECT_EQ(Behaviour::CallsOf<Recorder>(),
              Behaviour::kFixedUpdate | Behaviour::kUpdate | Behaviour::kLateUpdate);
    for (int i = 0; i < 3; ++i)
        Runtime::Step(1.0 / 60);
    EXPECT_EQ(u->updates, 3);
}

TEST_F(LifecycleTest, DestroyRunsAtFrameEndWithDisableAndDestroy) {
    GameObject* o = GameObject::Create("o");
    Add(o, "d");
    GameObject* child = GameObject::Create("kid");
    child->transform()->SetParent(o->transform());
    Add(child, "k");
    Runtime::Step(0.02);
    g_log.clear();
    Destroy(child);  // also under a destroyed parent: freed once
    Destroy(o);
    EXPECT_NE(GameObject::Find("o"), nullptr) << "still there until the frame ends";
    World::Get().EndFrame();
    EXPECT_EQ(GameObject::Find("o"), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"d.OnDisable", "k.OnDisable", "d.OnDestroy", "k.OnDestroy"}));
    g_log.clear();
    Runtime::Step(0.02);
    EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, SetActiveFromInsideCallbacksIsSafe) {
    // A behaviour that switches its own object off in Update, and one that switches another on in OnDisable.
    struct SelfOff : Behaviour {
        const char* TypeName() const override { return "SelfOff"; }
        GameObject* other = nullptr;
        void Update() override { gameObject()->SetActive(false); }
        void OnDisable() override {
            if (other) other->SetActive(true);
        }
    };
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->SetActive(false);
    Add(b, "b");
    a->AddComponent<SelfOff>()->other = b;
    Runtime::Step(0.02);
    EXPECT_FALSE(a->activeInHierarchy());
    EXPECT_TRUE(b->activeInHierarchy());
    // b woke during Update; its Start comes before its first Update next frame.
    g_log.clear();
    Runtime::Step(0.01);
    EXPECT_EQ(g_log, (std::vector<std::string>{"b.Start", "b.Update", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, FindAnswersActiveObjectsByNameOrPath) {
    GameObject* salon = GameObject::Create("Salon");
    GameObject* table = GameObject::Create("Table");
    table->transform()->SetParent(salon->transform());
    GameObject* tray = GameObject::Create("Tray");
    tray->transform()->SetParent(table->transform());
    tray->SetTag("Hair");
    EXPECT_EQ(GameObject::Find("Salon/Table/Tray"), tray);
    EXPECT_EQ(GameObject::Find("/Salon/Table"), table);
    EXPECT_EQ(GameObject::Find("Tray"), tray);
    EXPECT_EQ(GameObject::Find("/Table"), nullptr) << "a leading slash means a root";
    EXPECT_EQ(GameObject::FindWithTag("Hair"), tray);
    EXPECT_EQ(tray->path(), "Salon/Table/Tray");
    // Switching the table off hides the tray below it from path and tag lookups, though the tray's
    // own switch is untouched.
    table->SetActive(false);
    EXPECT_EQ(GameObject::Find("Salon/Table/Tray"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Hair").size(), 0u);
    // The path given to Transform::Find is relative and starts below the salon.
    EXPECT_EQ(salon->transform()->Find("Table/Tray"), tray->transform())
        << "Transform::Find sees inactive ones";
}

TEST_F(LifecycleTest, ResetEndsEveryObjectWhileLookupsStillWork) {
    struct LooksAround : Behaviour {
        const char* TypeName() const override { return "LooksAround"; }
        // The lookup runs while the world is being torn down, so "found" proves that the other
        // object is still registered at that moment.
        void OnDestroy() override { g_log.push_back(GameObject::Find("other") ? "found" : "gone"); }
    };
    GameObject::Create("o")->AddComponent<LooksAround>();
    GameObject* kept = GameObject::Create("other");
    // The mark keeps an object over scene changes, but Reset must end it as well.
    DontDestroyOnLoad(kept);
    World::Reset();
    EXPECT_EQ(g_log, (std::vector<std::string>{"found"}));
    EXPECT_EQ(GameObject::Find("other"), nullptr) << "a fresh world after Reset";
}
