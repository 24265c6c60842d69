// References a component cannot do without: declared in its binding, reported by the loader once per
// component when a scene or template file leaves them empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Scene/World.h"

using namespace Engine;

namespace {

class RequiredProbe : public Behaviour {
    COMPONENT_TYPE(RequiredProbe)
public:
    Transform* mt_part = nullptr;
    std::vector<Transform*> mt_parts;
    RequiredProbe* mc_peer = nullptr;
    GameObject* go_optional = nullptr;  // not required: never reported
    int m_count = 0;

    void Bind(Fields& f) override {
        f("mt_part", mt_part, kRequired);
        f("mt_parts", mt_parts, kRequired);
        f("mc_peer", mc_peer, kRequired);
        f("go_optional", go_optional);
        f("m_count", m_count);
    }
};

size_t Count(const std::string& haystack, const std::string& needle) {
    size_t n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

// Salon/Holder carries the probe with `fields`; Salon/Part and Salon/Peer are what it may point at.
std::string SceneText(const std::string& fields) {
    return R"({"objects": [{"name": "Salon", "children": [
        {"name": "Part"},
        {"name": "Peer", "components": [{"type": "RequiredProbe", "mt_part": "Salon/Part",
                                         "mc_peer": "Salon/Peer"}]},
        {"name": "Holder", "components": [{"type": "RequiredProbe")" +
           (fields.empty() ? "" : ", " + fields) + "}]}]}]}";
}
const std::string kAllSet = R"("mt_part": "Salon/Part", "mt_parts": ["Salon/Part"], "mc_peer": "Salon/Peer")";

class RequiredReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        ComponentRegistry::Register<RequiredProbe>();
    }
    void TearDown() override { Runtime::ResetForTest(); }
    // The log of loading `text` as `file`.
    static std::string LoadLog(const std::string& text, const std::string& file = "x.scene") {
        testing::internal::CaptureStderr();
        LoadResult r = SceneSerializer::LoadScene(text, file);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(r.ok()) << r.error;
        return log;
    }
};

TEST_F(RequiredReferenceTest, OneLinePerComponentNamingTheObjectTheClassAndTheFields) {
    struct Case {
        const char* what;
        std::string fields;
        std::string line;  // empty: nothing reported
    } cases[] = {
        {"all set", kAllSet, ""},
        {"one unset", R"("mt_parts": [], "mc_peer": "Salon/Peer")",
         "x.scene: 'Salon/Holder': RequiredProbe: required reference mt_part is not set; that part is "
         "skipped"},
        {"explicit null", R"("mt_part": null, "mc_peer": "Salon/Peer")",
         "x.scene: 'Salon/Holder': RequiredProbe: required reference mt_part is not set"},
        {"a list entry",
         R"("mt_part": "Salon/Part", "mt_parts": ["Salon/Part", null], "mc_peer": "Salon/Peer")",
         "x.scene: 'Salon/Holder': RequiredProbe: required reference mt_parts[1] is not set"},
        {"several", R"("mt_parts": [null])",
         "x.scene: 'Salon/Holder': RequiredProbe: required references mt_part, mt_parts[0], mc_peer are not "
         "set; those parts are skipped"},
        {"nothing given", "", "x.scene: 'Salon/Holder': RequiredProbe: required references mt_part, mc_peer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Debug::ForgetWarnings();
        const std::string log = LoadLog(SceneText(c.fields));
        EXPECT_EQ(Count(log, "required reference"), c.line.empty() ? 0u : 1u) << log;
        if (!c.line.empty()) {
            EXPECT_EQ(Count(log, c.line), 1u) << log;
        }
        EXPECT_EQ(Count(log, "go_optional"), 0u) << "a reference without the mark is never reported\n" << log;
    }
}

TEST_F(RequiredReferenceTest, LoadingTheSameFileAgainReportsNothingNew) {
    const std::string text = SceneText(R"("mt_part": "Salon/Part", "mt_parts": [])");
    EXPECT_EQ(Count(LoadLog(text), "required reference mc_peer is not set"), 1u);
    EXPECT_EQ(Count(LoadLog(text), "required reference"), 0u);
    // Another file with the same object is another problem.
    EXPECT_EQ(Count(LoadLog(text, "y.scene"), "y.scene: 'Salon/Holder': RequiredProbe"), 1u);
}

TEST_F(RequiredReferenceTest, AnUnresolvedPathIsReportedAsMissingAndAsUnset) {
    const std::string log = LoadLog(SceneText(R"("mt_part": "Salon/Nope", "mc_peer": "Salon/Peer")"));
    EXPECT_EQ(Count(log, "no object at 'Salon/Nope'"), 1u) << log;
    EXPECT_EQ(Count(log, "'Salon/Holder': RequiredProbe: required reference mt_part is not set"), 1u) << log;
}

TEST_F(RequiredReferenceTest, TemplatesAreReportedAtLoadAndTheirCopiesAreNot) {
    testing::internal::CaptureStderr();
    LoadResult r = SceneSerializer::LoadTemplate(
        R"({"name": "Cart", "components": [{"type": "RequiredProbe", "mc_peer": "Cart"}],
            "children": [{"name": "Wheel"}]})",
        "Cart.prefab");
    ASSERT_TRUE(r.ok()) << r.error;
    World::Get().ReplaceActiveScene("Test", 0);
    GameObject* copy = Instantiate(r.roots[0].get());
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Count(log, "required reference"), 1u) << log;
    EXPECT_EQ(Count(log, "Cart.prefab: 'Cart': RequiredProbe: required reference mt_part is not set"), 1u)
        << log;
    EXPECT_EQ(copy->GetComponent<RequiredProbe>()->mc_peer, copy->GetComponent<RequiredProbe>())
        << "the copy's own reference points into the copy";
}

TEST_F(RequiredReferenceTest, AFailedLoadReportsNothing) {
    testing::internal::CaptureStderr();
    LoadResult r = SceneSerializer::LoadScene(SceneText(R"("m_count": "many")"), "x.scene");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(Count(log, "required reference"), 0u) << log;
}

TEST_F(RequiredReferenceTest, TheCheckReadsTheFieldsAndChangesNothing) {
    GameObject* o = GameObject::Create("Hand");
    auto* probe = o->AddComponent<RequiredProbe>();
    probe->mt_parts = {o->transform(), nullptr, nullptr};
    probe->mc_peer = probe;
    probe->m_count = 3;
    EXPECT_EQ(Fields::UnsetRequired(*probe),
              (std::vector<std::string>{"mt_part", "mt_parts[1]", "mt_parts[2]"}));
    EXPECT_EQ(probe->mt_parts.size(), 3u);
    EXPECT_EQ(probe->mt_parts[0], o->transform());
    EXPECT_EQ(probe->mc_peer, probe);
    EXPECT_EQ(probe->m_count, 3);
    probe->mt_part = o->transform();
    probe->mt_parts = {};
    EXPECT_TRUE(Fields::UnsetRequired(*probe).empty());
}

}  // namespace
