// Scene and template files, template copies, scene changes and resources by path.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Assets/Resources.h"
#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/TextAsset.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/World.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// ---- Test-only components -------------------------------------------------------------------------------

enum class Mood { Calm = 0, Busy = 1, Sleepy = 5 };

// Small component whose id tells otherwise equal objects apart. It is also the component type that
// the reference fields of the probe and the links look up on the object a path names.
class SceneFileMarker : public Behaviour {
    COMPONENT_TYPE(SceneFileMarker)
public:
    int m_id = 0;
    // The quoted text is the JSON key and the member is where the value lands, so renaming either
    // side of a binding means changing the scene texts and the expected error messages with it.
    void Bind(Fields& f) override { f("m_id", m_id); }
};

// One field of every kind a scene file can set.
class SceneFileProbe : public Behaviour {
    COMPONENT_TYPE(SceneFileProbe)
public:
    int m_count = 0;
    // A narrow type on purpose: 255 must load, while 300 and -1 must be refused with the range 0
    // to 255 in the message instead of wrapping round.
    uint8_t m_small = 0;
    float m_speed = 0;
    bool m_on = false;
    std::string m_label;
    // A file gives the enumerator's number, not its name. Sleepy is 5 although it stands third, so
    // a loader that took the number for a position would be noticed.
    Mood m_mood = Mood::Calm;
    Vector2 m_size;
    Vector3 m_at;
    Color m_tint;
    Color m_hex;
    Color m_hexAlpha;
    // Keys are written as [time, value] or [time, value, in, out]; the short form leaves both
    // tangents at 0.
    AnimationCurve ac_curve;
    std::vector<int> m_list;
    std::vector<Vector2> m_points;
    std::vector<std::string> m_words;
    // Reference fields are plain pointers filled from object paths. They start as null and stay
    // null when the path leads to no object, which costs only a warning.
    GameObject* go_target = nullptr;
    Transform* tr_target = nullptr;
    SceneFileMarker* m_marker = nullptr;
    std::vector<SceneFileMarker*> m_markers;
    // Meant for paths with a leading '/', which are looked up among the loaded scenes and not in
    // the document being read.
    GameObject* go_outside = nullptr;

    // Each key bound here can end up as the last part of a reported JSON pointer, for example
    // ".../components/0/m_speed". A key in the file that is not bound here is warned about and
    // ignored.
    void Bind(Fields& f) override {
        f("m_count", m_count);
        f("m_small", m_small);
        f("m_speed", m_speed);
        f("m_on", m_on);
        f("m_label", m_label);
        f("m_mood", m_mood);
        f("m_size", m_size);
        f("m_at", m_at);
        f("m_tint", m_tint);
        f("m_hex", m_hex);
        f("m_hexAlpha", m_hexAlpha);
        f("ac_curve", ac_curve);
        f("m_list", m_list);
        f("m_points", m_points);
        f("m_words", m_words);
        f("go_target", go_target);
        f("tr_target", tr_target);
        f("m_marker", m_marker);
        f("m_markers", m_markers);
        f("go_outside", go_outside);
    }
};

// References a template's copy must carry over.
class SceneFileLinks : public Behaviour {
    COMPONENT_TYPE(SceneFileLinks)
public:
    GameObject* go_self = nullptr;
    GameObject* go_wheel = nullptr;
    Transform* tr_wheel = nullptr;
    SceneFileMarker* m_wheelMarker = nullptr;
    GameObject* go_outside = nullptr;
    // Mixes objects inside and outside the copied tree, so copying must decide for each element
    // whether to redirect the pointer or keep it.
    std::vector<GameObject*> m_all;
    void Bind(Fields& f) override {
        f("go_self", go_self);
        f("go_wheel", go_wheel);
        f("tr_wheel", tr_wheel);
        f("m_wheelMarker", m_wheelMarker);
        f("go_outside", go_outside);
        f("m_all", m_all);
    }
};

class SceneFileAssets : public Behaviour {
    COMPONENT_TYPE(SceneFileAssets)
public:
    // Asset fields are written in JSON as a resource path without extension, such as
    // "Texts/hello", and end up pointing at the same object that Resources::Load answers for that
    // path.
    TextAsset* m_text = nullptr;
    Sprite* m_icon = nullptr;
    void Bind(Fields& f) override {
        f("m_text", m_text);
        f("m_icon", m_icon);
    }
};

// One log shared by every counter in the process, so the order of calls across different objects
// can be compared. The fixture empties it before each test, and tests clear it again just before
// the step they want to observe.
std::vector<std::string> g_events;

// Counts its lifecycle calls and logs them as "name.Call".
class SceneFileCounter : public Behaviour {
    COMPONENT_TYPE(SceneFileCounter)
public:
    std::string m_name = "?";
    int awakes = 0, enables = 0, starts = 0, updates = 0, disables = 0, destroys = 0;
    // Taken inside Awake, so it shows where the object stood at that moment; reading the transform
    // after Instantiate would not reveal a copy that woke first and was moved later.
    Vector3 awakePosition;
    void Bind(Fields& f) override { f("m_name", m_name); }
    void Awake() override {
        ++awakes;
        awakePosition = transform()->position();
        g_events.push_back(m_name + ".Awake");
    }
    void OnEnable() override {
        ++enables;
        g_events.push_back(m_name + ".OnEnable");
    }
    void Start() override {
        ++starts;
        g_events.push_back(m_name + ".Start");
    }
    // Frames are counted but not logged, so stepping the loop does not fill the event log with
    // entries no test looks for.
    void Update() override { ++updates; }
    void OnDisable() override {
        ++disables;
        g_events.push_back(m_name + ".OnDisable");
    }
    void OnDestroy() override {
        ++destroys;
        g_events.push_back(m_name + ".OnDestroy");
    }
};

// A component type the registry does not know is a load error, so this has to run before any scene
// or template text is read. It runs for each test, hence repeatedly for the same types within one
// process.
void RegisterTestComponents() {
    ComponentRegistry::Register<SceneFileMarker>();
    ComponentRegistry::Register<SceneFileProbe>();
    ComponentRegistry::Register<SceneFileLinks>();
    ComponentRegistry::Register<SceneFileAssets>();
    ComponentRegistry::Register<SceneFileCounter>();
}

bool Contains(const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
}

// Position of an event in the log, or -1.
int EventAt(const std::string& event) {
    // Finds the first occurrence only. The index serves for ordering: a smaller index means an
    // earlier call, and -1 sorts before every real event, so tests check for presence before they
    // compare.
    auto it = std::find(g_events.begin(), g_events.end(), event);
    return it == g_events.end() ? -1 : static_cast<int>(it - g_events.begin());
}

class CleanWorld : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        RegisterTestComponents();
        g_events.clear();
    }
    void TearDown() override { Runtime::ResetForTest(); }
};

// A Resources folder of its own under the system's temp folder, removed afterwards.
class ResourceFolder : public CleanWorld {
protected:
    void SetUp() override {
        CleanWorld::SetUp();
        // Process id plus counter make the name unique, for example "salon-scenefile-4711-2" for
        // the second such test in process 4711. Test processes running side by side therefore do
        // not share a folder.
        static int counter = 0;
        base_ = fs::temp_directory_path() /
                ("salon-scenefile-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Process ids are reused, so a folder left by an aborted earlier run could carry the same
        // name; its files would upset tests that list a folder or expect a file to be missing.
        fs::remove_all(base_);
        root_ = base_ / "Resources";
        fs::create_directories(root_);
        // The old root must be read before SetRoot replaces it, because TearDown puts it back for
        // tests that follow.
        previousRoot_ = Resources::root();
        Resources::SetRoot(root_);
        previousBuildList_ = SceneManager::buildList();
    }
    void TearDown() override {
        // The world and the cache are emptied first, while the temporary folder is still the root;
        // only then are the previous root and build list restored and the files deleted.
        CleanWorld::TearDown();
        Resources::SetRoot(previousRoot_);
        SceneManager::SetBuildList(previousBuildList_);
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail a test that has already passed.
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    // Writes a file below the Resources root, creating its folders and replacing an existing file.
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // text can be loaded straight away. Binary mode keeps line ends as given.
    void Write(const std::string& relative, const std::string& text) {
        fs::path p = root_ / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A w x h image whose top row is `top` and every other row `rest`.
    void WritePng(const std::string& relative, int w, int h, Color top = {1, 0, 0, 1},
                  Color rest = {0, 0, 1, 1}) {
        fs::path p = root_ / relative;
        fs::create_directories(p.parent_path());
        // SDL's RGBA32 is an alias that stands for the bytes r, g, b, a in memory order on both
        // little and big endian machines, which is what allows the channels to be written as px[0]
        // to px[3].
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr) << SDL_GetError();
        for (int y = 0; y < h; ++y) {
            Color c = y == 0 ? top : rest;
            for (int x = 0; x < w; ++x) {
                // Rows are pitch bytes apart, which may be more than w * 4 because SDL can pad
                // them, so the row offset must not be computed from the width.
                auto* px = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                // The cast cuts off the fraction, which does not matter for the channel values 0
                // and 1 used here: they become exactly 0 and 255.
                px[0] = static_cast<uint8_t>(c.r * 255);
                px[1] = static_cast<uint8_t>(c.g * 255);
                px[2] = static_cast<uint8_t>(c.b * 255);
                px[3] = static_cast<uint8_t>(c.a * 255);
            }
        }
        int saved = IMG_SavePNG(s, p.c_str());
        // Freed before the check, because a failing ASSERT returns at once and would leave the
        // surface behind.
        SDL_FreeSurface(s);
        ASSERT_EQ(saved, 0) << IMG_GetError();
    }

    // root_ is the Resources folder inside base_. A file put directly into base_ is thus real but
    // outside the resource root, which the test for refused paths relies on.
    fs::path base_, root_;

private:
    fs::path previousRoot_;
    std::vector<std::string> previousBuildList_;
};

// ---- Scene files ----------------------------------------------------------------------------------------

class SceneFileTest : public CleanWorld {
protected:
    // Loads and places the roots in the active scene, as a scene change does.
    std::vector<GameObject*> LoadLive(const std::string& text) {
        LoadResult r = SceneSerializer::LoadScene(text, "x.scene");
        EXPECT_TRUE(r.ok()) << r.error;
        std::vector<GameObject*> roots;
        // The raw pointers are collected before the owning pointers are moved into the world;
        // afterwards r.roots no longer gives access to the objects.
        for (auto& o : r.roots)
            roots.push_back(o.get());
        World::Get().AddRoots(World::Get().activeScene(), std::move(r.roots));
        return roots;
    }
};

// The references are chosen to be awkward: "Root" points at its own descendants, into an inactive
// branch, and at "Other", which comes later in the list. They can therefore be resolved only once
// the whole tree exists. A component reference names just the object; the field's type says which
// component to take.
const char* kEveryField = R"({"objects": [
  {"name": "Root", "tag": "Player", "position": [1, 2, 3], "rotation": 45, "scale": [2, -1],
   "components": [{"type": "SceneFileProbe",
     "m_count": -7, "m_small": 255, "m_speed": 2.5, "m_on": true, "m_label": "salon", "m_mood": 5,
     "m_size": [0.5, 0.25], "m_at": [1, 2], "m_tint": [0.1, 0.2, 0.3, 0.4], "m_hex": "#FF8000",
     "m_hexAlpha": "#00000080", "ac_curve": [[0, 0], [1, 2, 0.5, -0.5]],
     "m_list": [3, 1, 2], "m_points": [[0, 1], [2, 3]], "m_words": ["a", "b"],
     "go_target": "Root/Shelf/Bottle", "tr_target": "Root/Shelf", "m_marker": "Root/Shelf/Bottle",
     "m_markers": ["Root/Shelf/Bottle", "Other"], "go_outside": "/Outside/Deep"}],
   "children": [
     {"name": "Shelf", "active": false, "children": [
       {"name": "Bottle", "components": [{"type": "SceneFileMarker", "m_id": 7}]}]},
     {"name": "Lamp", "rotation": -30}]},
  {"name": "Other", "components": [{"type": "SceneFileMarker", "m_id": 9, "enabled": false}]}
]})";

TEST_F(SceneFileTest, EveryFieldKindLoads) {
    // The object behind "/Outside/Deep" must be in the world before the text is loaded, since the
    // path is resolved during loading.
    GameObject* deep = GameObject::Create("Outside");
    auto* deepChild = GameObject::Create("Deep");
    deepChild->transform()->SetParent(deep->transform(), false);

    auto roots = LoadLive(kEveryField);
    ASSERT_EQ(roots.size(), 2u);
    GameObject* root = roots[0];
    EXPECT_EQ(root->name(), "Root");
    EXPECT_EQ(root->tag(), "Player");
    EXPECT_EQ(root->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_FLOAT_EQ(root->transform()->localAngle(), 45);
    EXPECT_EQ(root->transform()->localScale(), (Vector3{2, -1, 1})) << "[x, y] scale keeps z at 1";
    ASSERT_EQ(root->children().size(), 2u);
    GameObject* shelf = root->children()[0].get();
    GameObject* bottle = shelf->children()[0].get();
    EXPECT_FALSE(shelf->activeSelf());
    // Bottle has no "active" key, so its own flag stays true; it is inactive in the hierarchy only
    // because its parent Shelf is. The two flags must not be merged by the loader.
    EXPECT_FALSE(bottle->activeInHierarchy());
    EXPECT_TRUE(bottle->activeSelf());
    EXPECT_FLOAT_EQ(root->children()[1]->transform()->localAngle(), -30);

    auto* p = root->GetComponent<SceneFileProbe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_count, -7);
    EXPECT_EQ(p->m_small, 255);
    EXPECT_FLOAT_EQ(p->m_speed, 2.5f);
    EXPECT_TRUE(p->m_on);
    EXPECT_EQ(p->m_label, "salon");
    EXPECT_EQ(p->m_mood, Mood::Sleepy);
    EXPECT_EQ(p->m_size, (Vector2{0.5f, 0.25f}));
    // The file gives only [1, 2] for this Vector3, and the missing z becomes 0. A scale differs:
    // there the missing z becomes 1.
    EXPECT_EQ(p->m_at, (Vector3{1, 2, 0}));
    EXPECT_EQ(p->m_tint, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    // "#FF8000" is 255, 128, 0, and each part is divided by 255; without a fourth pair the alpha
    // is 1. In "#00000080" the last pair is the alpha, 128 / 255.
    EXPECT_EQ(p->m_hex, (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(p->m_hexAlpha, (Color{0, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(p->ac_curve.keys(), (std::vector<Keyframe>{{0, 0, 0, 0}, {1, 2, 0.5f, -0.5f}}));
    EXPECT_EQ(p->m_list, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(p->m_points, (std::vector<Vector2>{{0, 1}, {2, 3}}));
    EXPECT_EQ(p->m_words, (std::vector<std::string>{"a", "b"}));

    // References by path, inactive objects included, resolved to the objects of this document.
    auto* bottleMarker = bottle->GetComponent<SceneFileMarker>();
    auto* otherMarker = roots[1]->GetComponent<SceneFileMarker>();
    EXPECT_EQ(p->go_target, bottle);
    EXPECT_EQ(p->tr_target, shelf->transform());
    EXPECT_EQ(p->m_marker, bottleMarker);
    // The list keeps the order of the file, and its two paths lead into two different root objects
    // of the same document.
    EXPECT_EQ(p->m_markers, (std::vector<SceneFileMarker*>{bottleMarker, otherMarker}));
    EXPECT_EQ(p->go_outside, deepChild) << "a leading '/' names an object of a loaded scene";
    EXPECT_EQ(bottleMarker->m_id, 7);
    EXPECT_FALSE(otherMarker->enabled());
    EXPECT_EQ(otherMarker->m_id, 9);
}

TEST_F(SceneFileTest, UnknownKeysAndMissingObjectsOnlyWarn) {
    // Warnings go to stderr, so the capture has to be open around the load. Unlike a value of the
    // wrong kind, an unknown key or an unresolved path leaves the load successful.
    testing::internal::CaptureStderr();
    LoadResult r = SceneSerializer::LoadScene(R"({"objects": [{"name": "A", "colour": "red",
        "components": [{"type": "SceneFileProbe", "m_unknown": 1, "go_target": "A/Nope"}]}]})",
                                              "x.scene");
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.roots.size(), 1u);
    EXPECT_EQ(r.roots[0]->GetComponent<SceneFileProbe>()->go_target, nullptr);
    EXPECT_TRUE(Contains(log, "x.scene: /objects/0/colour: unknown key ignored")) << log;
    EXPECT_TRUE(Contains(log, "x.scene: /objects/0/components/0/m_unknown: SceneFileProbe has no such field"))
        << log;
    EXPECT_TRUE(Contains(log, "x.scene: /objects/0/components/0/go_target: no object at 'A/Nope'")) << log;
}

// One bad document and the complete message it must give. The name becomes part of the test's
// name, so it must be unique within the list and made of letters and digits.
struct ErrorCase {
    const char* name;
    std::string text;
    std::string error;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, which
// keeps the whole JSON text out of the test listing.
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// Object A with children B and C; C carries `component` and a marker; B gets `bKeys`.
std::string Deep(const std::string& component, const std::string& bKeys = "") {
    // bKeys is pasted directly after B's name, so a non-empty value must begin with a comma, as in
    // ", \"position\": \"here\"". The extra marker makes "A/C" a valid marker target while "A/B"
    // has none, which the cases about references to the wrong component type need.
    return R"({"objects": [{"name": "A", "children": [{"name": "B")" + bKeys +
           R"(}, {"name": "C", "components": [)" + component + R"(, {"type": "SceneFileMarker"}]}]}]})";
}
// Wraps one or more fields in a probe on C. The fields come without a leading comma, since the
// type entry before them already ends with one.
std::string Probe(const std::string& fields) {
    return Deep(R"({"type": "SceneFileProbe", )" + fields + "}");
}
// JSON pointer to the component that Deep inserts: object A is 0, C is A's child 1, and the
// component is the first in C's list. It must stay above the case table, which is built from it
// during static initialisation in order of definition.
const std::string kAt = "x.scene: /objects/0/children/1/components/0";

class SceneFileErrorTest : public SceneFileTest, public ::testing::WithParamInterface<ErrorCase> {};

// Compares the whole message and not just a part of it, so file name, pointer and wording are all
// fixed. One bad value anywhere must also leave no roots at all, not a partly built tree.
TEST_P(SceneFileErrorTest, NamesTheFileAndTheJsonPointer) {
    const ErrorCase& c = GetParam();
    LoadResult r = SceneSerializer::LoadScene(c.text, "x.scene");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, c.error);
    EXPECT_TRUE(r.roots.empty());
}

// Pointers go down to the offending element and count from 0: in "m_points": [[0, 1], [2, "x"]]
// the text is entry 1 of point 1, giving /m_points/1/1. Messages name the kind of JSON value
// found, except for range errors, which quote the number itself, such as 3000000000 against the
// int limit 2147483647.
const ErrorCase kErrorCases[] = {
    {"NotJson", R"({"objects": [)", "x.scene: /: not valid JSON"},
    {"NoObjectList", R"({"things": []})", "x.scene: /objects: a scene needs a list \"objects\""},
    {"NodeNotAnObject", R"({"objects": [{"name": "A", "children": [5]}]})",
     "x.scene: /objects/0/children/0: expected an object node"},
    {"NameNotText", R"({"objects": [{"name": 3}]})", "x.scene: /objects/0/name: expected a text, got number"},
    {"PositionNotAList", Deep(R"({"type": "SceneFileMarker"})", R"(, "position": "here")"),
     "x.scene: /objects/0/children/0/position: expected [x, y, z], got string"},
    {"UnknownComponent", Deep(R"({"type": "NoSuchThing"})"),
     kAt + "/type: unknown component type \"NoSuchThing\""},
    {"ComponentWithoutType", Deep(R"({"m_id": 1})"), kAt + ": a component needs \"type\""},
    {"EnabledNotBool", Deep(R"({"type": "SceneFileMarker", "enabled": "yes"})"),
     kAt + "/enabled: expected true or false, got string"},
    {"NumberGotText", Probe(R"("m_speed": "fast")"), kAt + "/m_speed: expected a number, got string"},
    {"WholeNumberGotFraction", Probe(R"("m_count": 1.5)"),
     kAt + "/m_count: expected a whole number, got number"},
    {"WholeNumberTooLarge", Probe(R"("m_small": 300)"),
     kAt + "/m_small: expected a whole number from 0 to 255, got 300"},
    {"WholeNumberNegative", Probe(R"("m_small": -1)"),
     kAt + "/m_small: expected a whole number from 0 to 255, got -1"},
    {"IntBeyondRange", Probe(R"("m_count": 3000000000)"),
     kAt + "/m_count: expected a whole number from -2147483648 to 2147483647, got 3000000000"},
    {"BoolGotNumber", Probe(R"("m_on": 1)"), kAt + "/m_on: expected true or false, got number"},
    {"TextGotNumber", Probe(R"("m_label": 5)"), kAt + "/m_label: expected a text, got number"},
    {"EnumGotName", Probe(R"("m_mood": "Busy")"),
     kAt + "/m_mood: expected an enumeration number, got string"},
    {"VectorWrongLength", Probe(R"("m_size": [1])"), kAt + "/m_size: expected [x, y], got array"},
    {"VectorElement", Probe(R"("m_size": [1, "2"])"), kAt + "/m_size/1: expected a number, got string"},
    {"ListOfVectorsElement", Probe(R"("m_points": [[0, 1], [2, "x"]])"),
     kAt + "/m_points/1/1: expected a number, got string"},
    {"ListElement", Probe(R"("m_list": [1, "two"])"), kAt + "/m_list/1: expected a whole number, got string"},
    {"ColorElement", Probe(R"("m_tint": [1, 0, null])"), kAt + "/m_tint/2: expected a number, got null"},
    {"ColorHex", Probe(R"("m_hex": "#12ZZ56")"),
     kAt + "/m_hex: expected \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12ZZ56\""},
    {"CurveKeyShape", Probe(R"("ac_curve": [[0, 0, 0]])"),
     kAt + "/ac_curve/0: expected [time, value] or [time, value, in, out]"},
    {"CurveKeyEntry", Probe(R"("ac_curve": [[0, 0], [1, "x"]])"),
     kAt + "/ac_curve/1/1: expected a number, got string"},
    {"ReferenceGotNumber", Probe(R"("go_target": 5)"),
     kAt + "/go_target: expected an object path or null, got number"},
    {"ReferenceGotObject", Probe(R"("go_target": {"$local": "x"})"),
     kAt + "/go_target: expected an object path or null, got object"},
    {"ComponentReferenceWrongType", Probe(R"("m_marker": "A/B")"),
     kAt + "/m_marker: object 'A/B' has no SceneFileMarker"},
    {"ComponentReferenceInListWrongType", Probe(R"("m_markers": ["A/C", "A/B"])"),
     kAt + "/m_markers/1: object 'A/B' has no SceneFileMarker"},
};

// The generator turns each case's name into the test suffix, so a failure reads as "ColorHex"
// instead of a bare index.
INSTANTIATE_TEST_SUITE_P(SceneFileErrors, SceneFileErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A template document is a single object node without an "objects" list. Reference paths still
// begin with the root's own name, as in "Cart/Wheel", but error pointers start at that node, so
// they read /components/0 with no /objects/0 before it.
TEST_F(SceneFileTest, TemplateRootIsTheDocument) {
    LoadResult r = SceneSerializer::LoadTemplate(R"({"name": "Cart", "components": [{"type": "SceneFileLinks",
        "go_self": "Cart", "go_wheel": "Cart/Wheel"}], "children": [{"name": "Wheel"}]})",
                                                 "Cart.prefab");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.roots.size(), 1u);
    auto* links = r.roots[0]->GetComponent<SceneFileLinks>();
    EXPECT_EQ(links->go_self, r.roots[0].get());
    EXPECT_EQ(links->go_wheel, r.roots[0]->children()[0].get());
    // Loading alone does not put the tree into the world; the result keeps owning it.
    EXPECT_FALSE(r.roots[0]->isLive());

    LoadResult bad =
        SceneSerializer::LoadTemplate(R"({"name": "Cart", "components": [{"type": "SceneFileMarker",
        "m_id": "one"}]})",
                                      "Cart.prefab");
    EXPECT_EQ(bad.error, "Cart.prefab: /components/0/m_id: expected a whole number, got string");
}

// ---- Instantiate ----------------------------------------------------------------------------------------

// Cart -> Wheel (marker 1), Wheel (marker 2), Spare (inactive); the links are set after loading so that
// they can name the second of two same-named wheels, which no path can.
class InstantiateTest : public CleanWorld {
protected:
    void SetUp() override {
        CleanWorld::SetUp();
        anchor = GameObject::Create("Anchor");
        LoadResult r = SceneSerializer::LoadTemplate(R"({"name": "Cart",
            "components": [{"type": "SceneFileLinks"}, {"type": "SceneFileCounter", "m_name": "cart"}],
            "children": [
              {"name": "Wheel", "components": [{"type": "SceneFileMarker", "m_id": 1}]},
              {"name": "Wheel", "position": [1, 0, 0],
               "components": [{"type": "SceneFileMarker", "m_id": 2, "enabled": false}]},
              {"name": "Spare", "active": false, "components": [{"type": "SceneFileCounter", "m_name": "spare"}]}]})",
                                                     "Cart.prefab");
        ASSERT_TRUE(r.ok()) << r.error;
        // Ownership goes to the fixture, so the template lives outside the world and the tests can
        // tell its own state from that of its copies.
        cart = std::move(r.roots.front());
        GameObject* second = cart->children()[1].get();
        auto* links = cart->GetComponent<SceneFileLinks>();
        links->go_self = cart.get();
        links->go_wheel = second;
        links->tr_wheel = second->transform();
        links->m_wheelMarker = second->GetComponent<SceneFileMarker>();
        links->go_outside = anchor;
        // Both wheels and the anchor in one list: in a copy the first two must be replaced by the
        // copy's wheels, and the third must remain the very same object.
        links->m_all = {cart->children()[0].get(), second, anchor};
    }
    // Internal references of `copy` must point into `copy`; the outside one stays.
    void ExpectLinksInto(GameObject* copy) {
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(copy->children().size(), 3u);
        GameObject* first = copy->children()[0].get();
        GameObject* second = copy->children()[1].get();
        // Both wheels share a name, so a copy that matched references by name or path would pick
        // the first one. Comparing with the child at index 1 catches that.
        EXPECT_EQ(first->name(), "Wheel");
        EXPECT_EQ(second->name(), "Wheel");
        auto* links = copy->GetComponent<SceneFileLinks>();
        ASSERT_NE(links, nullptr);
        EXPECT_EQ(links->go_self, copy);
        EXPECT_EQ(links->go_wheel, second);
        EXPECT_EQ(links->tr_wheel, second->transform());
        EXPECT_EQ(links->m_wheelMarker, second->GetComponent<SceneFileMarker>());
        EXPECT_EQ(links->go_outside, anchor);
        EXPECT_EQ(links->m_all, (std::vector<GameObject*>{first, second, anchor}));
        // Id 2, the disabled flag and the offset all belong to the second wheel only, which
        // confirms that the children kept their order and their own settings.
        EXPECT_EQ(second->GetComponent<SceneFileMarker>()->m_id, 2);
        EXPECT_FALSE(second->GetComponent<SceneFileMarker>()->enabled());
        EXPECT_EQ(second->transform()->localPosition(), (Vector3{1, 0, 0}));
    }

    GameObject* anchor = nullptr;
    // The fixture object is destroyed after TearDown, so the template is freed only once the
    // world, with the copies made from it, has been reset.
    std::unique_ptr<GameObject> cart;
};

TEST_F(InstantiateTest, CopyReferencesPointIntoTheCopy) {
    GameObject* copy = Instantiate(cart.get(), {0, 0, 0}, Quaternion::identity());
    ExpectLinksInto(copy);
    EXPECT_EQ(copy->name(), "Cart(Clone)");
    EXPECT_TRUE(copy->isLive());
    EXPECT_EQ(copy->scene(), World::Get().activeScene());
    // The template keeps its own references.
    auto* original = cart->GetComponent<SceneFileLinks>();
    EXPECT_EQ(original->go_wheel, cart->children()[1].get());
    EXPECT_EQ(original->go_self, cart.get());

    // A copy of a live copy works the same way and stays independent of it.
    GameObject* again = Instantiate(copy);
    ExpectLinksInto(again);
    EXPECT_EQ(again->name(), "Cart(Clone)(Clone)");
    // Only the second copy's first wheel is changed. The first copy still reads 1, so the
    // component values are held separately and not shared between copies.
    again->children()[0]->GetComponent<SceneFileMarker>()->m_id = 99;
    EXPECT_EQ(copy->children()[0]->GetComponent<SceneFileMarker>()->m_id, 1);
}

TEST_F(InstantiateTest, CopyWakesOnceWhereItWasPlaced) {
    auto* templateCounter = cart->GetComponent<SceneFileCounter>();
    GameObject* copy = Instantiate(cart.get(), {1, 2, 3}, Quaternion::Euler(0, 0, 45));
    ASSERT_NE(copy, nullptr);
    auto* counter = copy->GetComponent<SceneFileCounter>();
    auto* spare = copy->children()[2]->GetComponent<SceneFileCounter>();
    EXPECT_EQ(copy->transform()->position(), (Vector3{1, 2, 3}));
    EXPECT_NEAR(copy->transform()->angle(), 45, 1e-4);
    EXPECT_EQ(counter->awakePosition, (Vector3{1, 2, 3})) << "Awake must see the final place";
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_EQ(counter->enables, 1);
    EXPECT_EQ(counter->starts, 0);
    EXPECT_EQ(spare->awakes, 0) << "an inactive child does not wake";
    EXPECT_EQ(templateCounter->awakes, 0) << "the template never wakes";

    Runtime::Step(1.0 / 60);
    Runtime::Step(1.0 / 60);
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_EQ(counter->enables, 1);
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->updates, 2);
    EXPECT_EQ(templateCounter->awakes, 0);
    EXPECT_EQ(templateCounter->updates, 0);
}

TEST_F(InstantiateTest, UnderAParentTheGivenPlaceIsTheWorldPlace) {
    Transform* parent = GameObject::Create("Rack")->transform();
    // The parent is moved, turned and scaled so that world and local values differ. The requested
    // place lies 2 world units from the parent, which is 1 local unit at scale 2, and the
    // requested angle of 135 leaves 135 - 90 = 45 as the local angle.
    parent->SetLocalPosition({10, 0, 1});
    parent->SetLocalAngle(90);
    parent->SetLocalScale({2, 2, 1});
    GameObject* copy = Instantiate(cart.get(), {10, 2, 1}, Quaternion::Euler(0, 0, 135), parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->parent(), parent);
    ASSERT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->GetChild(0), copy->transform());
    Vector3 at = copy->transform()->position();
    EXPECT_NEAR(at.x, 10, 1e-4);
    EXPECT_NEAR(at.y, 2, 1e-4);
    EXPECT_NEAR(at.z, 1, 1e-4);
    EXPECT_NEAR(copy->transform()->angle(), 135, 1e-4);
    EXPECT_NEAR(copy->transform()->localAngle(), 45, 1e-4);
    auto* counter = copy->GetComponent<SceneFileCounter>();
    // Awake must already see the world place under the parent; waking the copy before it was
    // attached or converted to local values would record something else.
    EXPECT_NEAR(counter->awakePosition.x, 10, 1e-4);
    EXPECT_NEAR(counter->awakePosition.y, 2, 1e-4);
    EXPECT_EQ(counter->awakes, 1);
    ExpectLinksInto(copy);
}

TEST_F(InstantiateTest, NullOriginalAnswersNull) {
    testing::internal::CaptureStderr();
    // Both forms are called, with and without a place, since each has to cope with a null original
    // and answer null instead of creating an object.
    EXPECT_EQ(Instantiate(nullptr), nullptr);
    EXPECT_EQ(Instantiate(nullptr, {0, 0, 0}, Quaternion::identity()), nullptr);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(log, "Instantiate: the original is null")) << log;
}

// ---- Scene changes --------------------------------------------------------------------------------------

const char* kFirstScene = R"({"objects": [
  {"name": "Keeper", "components": [{"type": "SceneFileCounter", "m_name": "keeper"},
                                    {"type": "SceneFileMarker", "m_id": 1}]},
  {"name": "Board", "components": [{"type": "SceneFileCounter", "m_name": "board"}],
   "children": [{"name": "Tile", "components": [{"type": "SceneFileCounter", "m_name": "tile"}]}]},
  {"name": "Idle", "components": [{"type": "SceneFileCounter", "m_name": "idle", "enabled": false}]},
  {"name": "Hidden", "active": false, "components": [{"type": "SceneFileCounter", "m_name": "hidden"}]}
]})";

// Its two references both name roots of the first scene. "/Keeper" can be found only if that
// object was kept across the change, while "/Board" goes away with its scene.
const char* kSecondScene = R"({"objects": [
  {"name": "Salon", "components": [{"type": "SceneFileCounter", "m_name": "salon"},
                                   {"type": "SceneFileProbe", "go_outside": "/Keeper", "go_target": "/Board"}]}
]})";

class SceneManagerTest : public ResourceFolder {
protected:
    void SetUp() override {
        // The base SetUp must come first, because Write needs root_ and the previous build list
        // must be saved before a new one is set.
        ResourceFolder::SetUp();
        Write("Scenes/First.scene", kFirstScene);
        Write("Scenes/Second.scene", kSecondScene);
        // The position in this list is the build index: 0 is First and 1 is Second. Entries are
        // resource paths without the ".scene" extension.
        SceneManager::SetBuildList({"Scenes/First", "Scenes/Second"});
    }
    static std::vector<std::string> RootNames() {
        std::vector<std::string> out;
        for (auto& r : SceneManager::GetActiveScene()->roots())
            out.push_back(r->name());
        return out;
    }
};

TEST_F(SceneManagerTest, LoadSceneNowReplacesTheActiveScene) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Keeper", "Board", "Idle", "Hidden"}));
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Salon"}));
    EXPECT_EQ(GameObject::Find("Board"), nullptr);
    // The old scene must be unloaded, not left loaded beside the new one.
    EXPECT_EQ(World::Get().loadedScenes().size(), 1u);
}

TEST_F(SceneManagerTest, OldObjectsAreDisabledAndDestroyedBeforeTheNewSceneWakes) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    Runtime::Step(1.0 / 60);
    g_events.clear();
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    const int salonAwake = EventAt("salon.Awake");
    ASSERT_GE(salonAwake, 0);
    for (const char* name : {"keeper", "board", "tile"}) {
        int disable = EventAt(std::string(name) + ".OnDisable");
        int destroy = EventAt(std::string(name) + ".OnDestroy");
        EXPECT_GE(disable, 0) << name;
        EXPECT_GT(destroy, disable) << name;
        EXPECT_LT(destroy, salonAwake) << name;
    }
    // Disabled behaviour: it woke, so it is destroyed, but was never enabled.
    EXPECT_EQ(EventAt("idle.OnDisable"), -1);
    EXPECT_GE(EventAt("idle.OnDestroy"), 0);
    // Never active: no calls at all.
    EXPECT_EQ(EventAt("hidden.OnDisable"), -1);
    EXPECT_EQ(EventAt("hidden.OnDestroy"), -1);
}

TEST_F(SceneManagerTest, DontDestroyOnLoadObjectsSurviveWithTheirState) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    GameObject* keeper = GameObject::Find("Keeper");
    ASSERT_NE(keeper, nullptr);
    DontDestroyOnLoad(keeper);
    keeper->GetComponent<SceneFileMarker>()->m_id = 42;
    keeper->transform()->SetLocalPosition({3, 4, 0});
    Runtime::Step(1.0 / 60);
    auto* counter = keeper->GetComponent<SceneFileCounter>();

    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(keeper->scene(), World::Get().dontDestroyScene());
    EXPECT_EQ(keeper->GetComponent<SceneFileMarker>()->m_id, 42);
    EXPECT_EQ(keeper->transform()->position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(counter->awakes, 1);
    EXPECT_EQ(counter->enables, 1);
    EXPECT_EQ(counter->starts, 1);
    EXPECT_EQ(counter->disables, 0);
    EXPECT_EQ(counter->destroys, 0);
    // The new scene may refer to the survivor.
    GameObject* salon = GameObject::Find("Salon");
    ASSERT_NE(salon, nullptr);
    EXPECT_EQ(salon->GetComponent<SceneFileProbe>()->go_outside, keeper);
    Runtime::Step(1.0 / 60);
    EXPECT_EQ(counter->updates, 2);
}

// Since a bad file leaves the old scene untouched, the new text has to be read while Board still
// exists. The lookup must pass over the outgoing scene all the same, or go_target would point at
// an object destroyed moments later.
TEST_F(SceneManagerTest, SlashReferencesNeverPointIntoTheSceneBeingReplaced) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    std::string log = testing::internal::GetCapturedStderr();
    auto* probe = GameObject::Find("Salon")->GetComponent<SceneFileProbe>();
    EXPECT_EQ(probe->go_target, nullptr) << "'/Board' was in the scene that has just gone";
    EXPECT_TRUE(Contains(log, "no object at '/Board'")) << log;
}

// One load that must fail: which build index to ask for, what the second scene's file holds, and a
// piece of the message that must be logged.
struct BadLoad {
    const char* name;
    int index;
    const char* secondScene;  // null: the file is missing
    const char* logged;
};
void PrintTo(const BadLoad& c, std::ostream* os) {
    *os << c.name;
}

class SceneManagerBadLoadTest : public SceneManagerTest, public ::testing::WithParamInterface<BadLoad> {};

TEST_P(SceneManagerBadLoadTest, KeepsTheCurrentSceneAndLogs) {
    const BadLoad& c = GetParam();
    // SetUp has already written a valid second scene, so each case overwrites or removes it. The
    // first scene's file is left alone because the test needs it as the scene to keep.
    if (c.secondScene)
        Write("Scenes/Second.scene", c.secondScene);
    else
        fs::remove(root_ / "Scenes/Second.scene");
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    // The addresses are remembered so that keeping the scene can be told from reloading it: a
    // rebuilt scene would have the same names but new objects.
    Scene* before = SceneManager::GetActiveScene();
    GameObject* board = GameObject::Find("Board");
    g_events.clear();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SceneManager::LoadSceneNow(c.index));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(log, "[error]")) << log;
    EXPECT_TRUE(Contains(log, c.logged)) << log;
    EXPECT_EQ(SceneManager::GetActiveScene(), before);
    EXPECT_EQ(GameObject::Find("Board"), board);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Keeper", "Board", "Idle", "Hidden"}));
    EXPECT_TRUE(g_events.empty()) << "no lifecycle call for a load that did not happen";
}

// The two index cases use a valid second scene, so the index is the only thing that can fail. With
// two scenes the valid indices are 0 and 1, which makes 5 and -1 test both ends.
INSTANTIATE_TEST_SUITE_P(
    SceneManagerBadLoads, SceneManagerBadLoadTest,
    ::testing::Values(
        BadLoad{"NotJson", 1, "{\"objects\": [", "LoadScene: Scenes/Second.scene: /: not valid JSON"},
        BadLoad{
            "WrongField", 1,
            R"({"objects": [{"name": "S", "components": [{"type": "SceneFileProbe", "m_speed": "x"}]}]})",
            "LoadScene: Scenes/Second.scene: /objects/0/components/0/m_speed: expected a number, got string"},
        BadLoad{"MissingFile", 1, nullptr, "scene file \"Scenes/Second.scene\" not found"},
        BadLoad{"IndexOutsideList", 5, kSecondScene, "build index 5 is outside the build list (2 scenes)"},
        BadLoad{"NegativeIndex", -1, kSecondScene, "build index -1 is outside"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneManagerTest, LoadSceneIsAppliedAtTheStartOfTheNextFrame) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    Runtime::Step(1.0 / 60);
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First") << "queued, not applied at once";
    EXPECT_NE(GameObject::Find("Board"), nullptr);
    g_events.clear();
    Runtime::Step(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    auto* salon = GameObject::Find("Salon")->GetComponent<SceneFileCounter>();
    EXPECT_EQ(salon->starts, 1) << "the new scene runs its first frame in the frame that loaded it";
    EXPECT_EQ(salon->updates, 1);

    SceneManager::LoadScene("First");  // by name
    Runtime::Step(1.0 / 60);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");

    testing::internal::CaptureStderr();
    SceneManager::LoadScene("Nowhere");
    Runtime::Step(1.0 / 60);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(log, "\"Nowhere\" is not in the build list")) << log;
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
}

TEST_F(SceneManagerTest, BuildListIsReadFromBuildSettings) {
    // The order is the reverse of the one set in SetUp, so index 0 leading to Second shows that
    // the file's list has replaced the earlier one.
    Write("BuildSettings.json", R"({"scenes": ["Scenes/Second", "Scenes/First"]})");
    ASSERT_TRUE(SceneManager::LoadBuildList());
    EXPECT_EQ(SceneManager::buildList(), (std::vector<std::string>{"Scenes/Second", "Scenes/First"}));
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");

    // Broken JSON, a text in place of the list, and a list whose second entry is a number. The
    // last one begins with a good entry, so it would expose a loader that changes the list before
    // it has checked all of it.
    for (const char* bad : {"{", R"({"scenes": "Scenes/First"})", R"({"scenes": ["Scenes/First", 3]})"}) {
        Write("BuildSettings.json", bad);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(SceneManager::LoadBuildList()) << bad;
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Contains(log, "BuildSettings.json")) << log;
        EXPECT_EQ(SceneManager::buildList(), (std::vector<std::string>{"Scenes/Second", "Scenes/First"}))
            << "a bad file keeps the list";
    }
}

// ---- Resources ------------------------------------------------------------------------------------------

class ResourcesTest : public ResourceFolder {};

// The extension is left out of the path, and both .txt and .json files load as text assets. Asking
// twice must answer the same pointer, so callers can compare assets by address.
TEST_F(ResourcesTest, TextAssetsLoadOnceByPathWithoutExtension) {
    Write("Texts/hello.txt", "Hello, salon\n");
    Write("Texts/table.json", "{\"a\": 1}");
    TextAsset* hello = Resources::Load<TextAsset>("Texts/hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text(), "Hello, salon\n");
    EXPECT_EQ(hello->path(), "Texts/hello");
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/hello"), hello);
    TextAsset* table = Resources::Load<TextAsset>("Texts/table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(), "{\"a\": 1}");
}

// A sidecar text and the values the sprite must end up with. The numbers are those after any
// "scale" has been applied, not those written in the sidecar.
struct SpriteCase {
    const char* name;
    const char* sidecar;  // null: no sidecar
    float pixelsPerUnit;
    Vector2 pivot;
    std::array<float, 4> border;
    Rect rect;
    // True when the sidecar is refused. The load still succeeds then, with default settings and a
    // log line that names the sidecar file.
    bool warns;
};
void PrintTo(const SpriteCase& c, std::ostream* os) {
    *os << c.name;
}

class ResourcesSpriteTest : public ResourcesTest, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(ResourcesSpriteTest, ImportSettingsComeFromTheSidecar) {
    const SpriteCase& c = GetParam();
    // The image is 8 x 4 pixels in every case; kWhole and the case with a rectangle that does not
    // fit depend on that size.
    WritePng("Art/box.png", 8, 4);
    if (c.sidecar) Write("Art/box.sprite", c.sidecar);
    testing::internal::CaptureStderr();
    Sprite* s = Resources::Load<Sprite>("Art/box");
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(s, nullptr) << log;
    EXPECT_EQ(s->path(), "Art/box");
    EXPECT_FLOAT_EQ(s->pixelsPerUnit(), c.pixelsPerUnit);
    EXPECT_EQ(s->pivot(), c.pivot);
    EXPECT_EQ(s->border(), c.border);
    EXPECT_EQ(s->rect(), c.rect);
    // World size is the rectangle divided by the pixels per unit. In the "Scaled" case that is 4 /
    // 20 = 0.2, the same as 2 / 10 from the unscaled numbers in the sidecar.
    EXPECT_FLOAT_EQ(s->size().x, c.rect.width / c.pixelsPerUnit);
    EXPECT_FLOAT_EQ(s->size().y, c.rect.height / c.pixelsPerUnit);
    EXPECT_EQ(Contains(log, "box.sprite"), c.warns) << log;
    ASSERT_NE(s->texture(), nullptr);
    // The sprite and a direct texture load must share one cached texture, so the image is not held
    // in memory twice.
    EXPECT_EQ(s->texture(), Resources::Load<Texture2D>("Art/box"));
    EXPECT_EQ(Resources::Load<Sprite>("Art/box"), s);
}

// The rectangle a sprite gets when its sidecar gives none or is refused: the full 8 x 4 image.
const Rect kWhole{0, 0, 8, 4};
const std::array<float, 4> kNoBorder{0, 0, 0, 0};

// A refused sidecar is dropped as a whole: "RectOutside" asks for a width of 9 in an image 8 wide,
// and its valid 10 pixels per unit falls back to 100 as well. A negative border is milder: it is
// raised to 0 without a warning and the other three values are kept.
INSTANTIATE_TEST_SUITE_P(
    ResourcesSprites, ResourcesSpriteTest,
    ::testing::Values(
        SpriteCase{"NoSidecar", nullptr, 100, {0.5f, 0.5f}, kNoBorder, kWhole, false},
        SpriteCase{"Full",
                   R"({"pixelsPerUnit": 16, "pivot": [0, 1], "border": [1, 2, 3, 0]})",
                   16,
                   {0, 1},
                   {1, 2, 3, 0},
                   kWhole,
                   false},
        SpriteCase{"Rect", R"({"rect": [2, 1, 4, 2]})", 100, {0.5f, 0.5f}, kNoBorder, {2, 1, 4, 2}, false},
        // Rendered at twice the drawing's size: the drawing's numbers double, the world size stays.
        SpriteCase{"Scaled",
                   R"({"scale": 2, "pixelsPerUnit": 10, "border": [1, 0, 1, 0], "rect": [1, 0, 2, 2]})",
                   20,
                   {0.5f, 0.5f},
                   {2, 0, 2, 0},
                   {2, 0, 4, 4},
                   false},
        SpriteCase{"BadScale", R"({"scale": 0})", 100, {0.5f, 0.5f}, kNoBorder, kWhole, true},
        SpriteCase{"NegativeBorderClamped",
                   R"({"border": [-1, 2, 3, 4]})",
                   100,
                   {0.5f, 0.5f},
                   {0, 2, 3, 4},
                   kWhole,
                   false},
        // A bad sidecar keeps every default, also the settings before the bad one.
        SpriteCase{"BadPivot",
                   R"({"pixelsPerUnit": 50, "pivot": "middle"})",
                   100,
                   {0.5f, 0.5f},
                   kNoBorder,
                   kWhole,
                   true},
        SpriteCase{"BadPixelsPerUnit", R"({"pixelsPerUnit": 0})", 100, {0.5f, 0.5f}, kNoBorder, kWhole, true},
        SpriteCase{"RectOutside",
                   R"({"pixelsPerUnit": 10, "rect": [0, 0, 9, 4]})",
                   100,
                   {0.5f, 0.5f},
                   kNoBorder,
                   kWhole,
                   true},
        SpriteCase{"NotJson", "{pixelsPerUnit", 100, {0.5f, 0.5f}, kNoBorder, kWhole, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, TextureRowsCountFromTheBottom) {
    // Width and height differ, so swapping them would be noticed. WritePng puts red in image row
    // 0, which has to come out as y = 1 in this texture of height 2, with blue below it at y = 0.
    WritePng("Art/stripe.png", 3, 2, {1, 0, 0, 1}, {0, 0, 1, 1});
    Texture2D* t = Resources::Load<Texture2D>("Art/stripe");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->GetPixel(0, 1), (Color{1, 0, 0, 1})) << "the image's top row is y = height - 1";
    EXPECT_EQ(t->GetPixel(2, 0), (Color{0, 0, 1, 1}));
}

TEST_F(ResourcesTest, LoadAllAnswersAFolderInNameOrder) {
    // Written out of order, so an answer in order of creation would fail. Files in subfolders
    // count as part of the folder, whereas "Other" must not appear.
    for (const char* name : {"Art/b.png", "Art/a.png", "Art/c.png", "Art/sub/d.png", "Other/e.png"})
        WritePng(name, 2, 2);
    // The sidecar must be applied by LoadAll as well, yet must not turn up as an asset itself:
    // neither the sprite list nor the text list contains a second "Art/a".
    Write("Art/a.sprite", R"({"pixelsPerUnit": 2})");
    Write("Art/notes.txt", "notes");
    auto paths = [](const auto& assets) {
        std::vector<std::string> out;
        for (auto* a : assets)
            out.push_back(a->path());
        return out;
    };
    const std::vector<std::string> sprites{"Art/a", "Art/b", "Art/c", "Art/sub/d"};
    EXPECT_EQ(paths(Resources::LoadAll<Sprite>("Art")), sprites);
    EXPECT_EQ(paths(Resources::LoadAll<Sprite>("Art/")), sprites);
    EXPECT_FLOAT_EQ(Resources::LoadAll<Sprite>("Art").front()->pixelsPerUnit(), 2);
    EXPECT_EQ(paths(Resources::LoadAll<TextAsset>("Art")), (std::vector<std::string>{"Art/notes"}));
    EXPECT_TRUE(Resources::LoadAll<Sprite>("Nowhere").empty());
}

TEST_F(ResourcesTest, MissingResourcesAnswerNullWithALogLine) {
    // Each Load has a different return type, so the null test is wrapped in a function and all
    // four kinds can go through the same loop.
    const std::vector<std::pair<const char*, std::function<bool()>>> loads = {
        {"text", [] { return Resources::Load<TextAsset>("Texts/none") == nullptr; }},
        {"sprite", [] { return Resources::Load<Sprite>("Art/none") == nullptr; }},
        {"texture", [] { return Resources::Load<Texture2D>("Art/none") == nullptr; }},
        {"template", [] { return Resources::Load<GameObject>("Prefabs/none") == nullptr; }},
    };
    for (auto& [kind, load] : loads) {
        testing::internal::CaptureStderr();
        bool missing = load();
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(missing) << kind;
        EXPECT_TRUE(Contains(log, "resource not found")) << kind << ": " << log;
    }
}

TEST_F(ResourcesTest, PathsLeavingTheFolderAreRefused) {
    // The file really exists outside the resource root, so a null answer here cannot be explained
    // by a missing file; the log line has to say that the path was refused.
    std::ofstream(base_ / "secret.txt") << "outside";
    Write("Texts/hello.txt", "inside");
    ASSERT_NE(Resources::Load<TextAsset>("Texts/hello"), nullptr);
    const std::string absolute = (base_ / "secret").string();
    // Going up directly, going up from a subfolder, an absolute path, and a backslash as
    // separator. "Texts/.." would only lead back to the root itself and is refused too, so a step
    // upwards is rejected wherever it ends.
    for (const std::string& path : {std::string("../secret"), std::string("Texts/../../secret"), absolute,
                                    std::string("..\\secret"), std::string("Texts/..")}) {
        testing::internal::CaptureStderr();
        TextAsset* a = Resources::Load<TextAsset>(path);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(a, nullptr) << path;
        EXPECT_TRUE(Contains(log, "refused resource path")) << path << ": " << log;
    }
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("..").empty());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(log, "refused resource folder")) << log;
}

TEST_F(ResourcesTest, TemplatesLoadAsObjectTreesOutsideEveryScene) {
    Write("Texts/hello.txt", "hi");
    WritePng("Art/icon.png", 4, 4);
    Write("Prefabs/Cart.prefab", R"({"name": "Cart",
        "components": [{"type": "SceneFileAssets", "m_text": "Texts/hello", "m_icon": "Art/icon"}],
        "children": [{"name": "Wheel", "components": [{"type": "SceneFileMarker", "m_id": 3}]}]})");
    // The template is cached like other assets and handed out as a plain pointer. Since every
    // caller gets the same tree, it must stay outside all scenes, and Instantiate is the way to
    // get an object into one.
    GameObject* cart = Resources::Load<GameObject>("Prefabs/Cart");
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Cart"), cart);
    EXPECT_EQ(cart->name(), "Cart");
    EXPECT_FALSE(cart->isLive());
    EXPECT_EQ(cart->scene(), nullptr);
    EXPECT_TRUE(SceneManager::GetActiveScene()->roots().empty());
    ASSERT_NE(cart->transform()->Find("Wheel"), nullptr);
    EXPECT_EQ(cart->transform()->Find("Wheel")->gameObject()->GetComponent<SceneFileMarker>()->m_id, 3);
    auto* assets = cart->GetComponent<SceneFileAssets>();
    // Asset fields must hold the cached objects themselves, not private duplicates, so the
    // addresses are compared.
    EXPECT_EQ(assets->m_text, Resources::Load<TextAsset>("Texts/hello"));
    EXPECT_EQ(assets->m_icon, Resources::Load<Sprite>("Art/icon"));

    GameObject* copy = Instantiate(cart);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Cart(Clone)");
    EXPECT_EQ(copy->GetComponent<SceneFileAssets>()->m_text, assets->m_text) << "copies share the assets";
    EXPECT_EQ(copy->GetComponent<SceneFileAssets>()->m_icon, assets->m_icon);
    // Exactly one root: the copy has entered the active scene and the template has not.
    EXPECT_EQ(SceneManager::GetActiveScene()->roots().size(), 1u);
}

TEST_F(ResourcesTest, BadAssetReferencesAndBadTemplates) {
    // Here the path has the right kind of value but no such resource exists, so the template loads
    // with an empty field. The second half gives a number where a path belongs, which fails the
    // whole template, just as a wrong value does in a scene file.
    Write("Prefabs/Lost.prefab",
          R"({"name": "Lost", "components": [{"type": "SceneFileAssets", "m_text": "Texts/none"}]})");
    testing::internal::CaptureStderr();
    GameObject* lost = Resources::Load<GameObject>("Prefabs/Lost");
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(lost, nullptr) << "a missing asset leaves the field empty";
    EXPECT_EQ(lost->GetComponent<SceneFileAssets>()->m_text, nullptr);
    EXPECT_TRUE(Contains(log, "Texts/none")) << log;

    Write("Prefabs/Broken.prefab",
          R"({"name": "Broken", "components": [{"type": "SceneFileAssets", "m_text": 5}]})");
    testing::internal::CaptureStderr();
    EXPECT_EQ(Resources::Load<GameObject>("Prefabs/Broken"), nullptr);
    log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Contains(
        log, "Prefabs/Broken.prefab: /components/0/m_text: expected a resource path or null, got number"))
        << log;
}

}  // namespace
