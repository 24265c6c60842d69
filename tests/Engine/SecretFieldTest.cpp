// Fields bound with kSecret: they load and copy like any other field, and the state dump hides them.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"

using namespace Engine;

namespace {

class SecretHolder : public Behaviour {
    COMPONENT_TYPE(SecretHolder)
public:
    std::string m_name;
    std::string m_token;
    int m_pin = 0;
    void Bind(Fields& f) override {
        f("m_name", m_name);
        f("m_token", m_token, kSecret);
        f("m_pin", m_pin, kSecret);
    }
};

constexpr const char* kToken = "tok-5e1f0a9c77";
constexpr int kPin = 918273;

class SecretFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        Runtime::Start({});
        ComponentRegistry::Register<SecretHolder>();
        const Json holder = {
            {"type", "SecretHolder"}, {"m_name", "shown"}, {"m_token", kToken}, {"m_pin", kPin}};
        LoadResult r = SceneSerializer::LoadTemplate(
            Json{{"name", "Vault"}, {"components", Json::array({holder})}}.dump(), "Vault.prefab");
        ASSERT_TRUE(r.ok()) << r.error;
        vault = std::move(r.roots.front());
    }
    void TearDown() override { Runtime::ResetForTest(); }

    // The dumped fields of the first SecretHolder on the object at `path`.
    static Json DumpedHolder(const Json& dump, const std::string& path) {
        for (const Json& scene : dump["scenes"])
            for (const Json& o : scene["objects"])
                if (o["path"] == path)
                    for (const Json& c : o["components"])
                        if (c["type"] == "SecretHolder") return c;
        return nullptr;
    }

    std::unique_ptr<GameObject> vault;
};

TEST_F(SecretFieldTest, CopiesKeepTheValuesTheDumpHidesThem) {
    auto* loaded = vault->GetComponent<SecretHolder>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->m_token, kToken);
    EXPECT_EQ(loaded->m_pin, kPin);

    // A copy of the template, and a copy of that live copy, carry the real values.
    GameObject* copy = Instantiate(vault.get());
    ASSERT_NE(copy, nullptr);
    GameObject* again = Instantiate(copy);
    ASSERT_NE(again, nullptr);
    for (GameObject* o : {copy, again}) {
        auto* holder = o->GetComponent<SecretHolder>();
        ASSERT_NE(holder, nullptr) << o->name();
        EXPECT_EQ(holder->m_token, kToken) << o->name();
        EXPECT_EQ(holder->m_pin, kPin) << o->name();
    }
    // An unset secret is hidden too: the dump does not even tell whether one is set.
    GameObject* blank = GameObject::Create("Blank");
    blank->AddComponent<SecretHolder>()->m_name = "blank";

    const Json dump = SceneSerializer::Dump();
    const std::string text = dump.dump();
    EXPECT_EQ(text.find(kToken), std::string::npos) << "the token is in the dump";
    EXPECT_EQ(text.find(std::to_string(kPin)), std::string::npos) << "the pin is in the dump";
    for (const auto& [path, name] : {std::pair{copy->path(), "shown"}, std::pair{again->path(), "shown"},
                                     std::pair{std::string("Blank"), "blank"}}) {
        Json holder = DumpedHolder(dump, path);
        ASSERT_TRUE(holder.is_object()) << path << " is not in the dump";
        EXPECT_EQ(holder["m_name"], name) << path << ": a plain field is dumped as it is";
        EXPECT_EQ(holder["m_token"], std::string(kHiddenValue)) << path;
        EXPECT_EQ(holder["m_pin"], std::string(kHiddenValue)) << path;
    }
    // Dumping leaves the values in place.
    EXPECT_EQ(copy->GetComponent<SecretHolder>()->m_token, kToken);
}

}  // namespace
