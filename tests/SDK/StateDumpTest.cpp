// What the state dump shows of the SDK after a real start-up: the central object is a copy of its template,
// which must keep the account id and token for the requests, while the dump never shows them.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Assets/Resources.h"
#include "Engine/Scene/SceneSerializer.h"
#include "SDK/Ads/DevInfo.h"
#include "SDK/MirtCenter.h"
#include "SDK/Net/NetBase.h"
#include "SDK/VuviZaz.h"
#include "Support/SdkFixture.h"

namespace {
using namespace SdkTesting;

class StateDumpTest : public SdkFixture {};

TEST_F(StateDumpTest, AfterStartUpTheDumpHidesTheAccountIdAndToken) {
    Engine::GameObject* prefab = Engine::Resources::LoadTemplate("Mirt/mirtCenter");
    ASSERT_NE(prefab, nullptr);
    const auto* shipped = prefab->GetComponent<Mirt::VuviZaz>();
    ASSERT_NE(shipped, nullptr);
    const std::string id = shipped->m_vuviZazAccountId, token = shipped->m_vuviZazToken;
    ASSERT_FALSE(id.empty());
    ASSERT_FALSE(token.empty());

    LoadStartScene();
    ASSERT_TRUE(StepUntil([] { return ActiveBuildIndex() == 1; }));
    ASSERT_NE(Mirt::MirtCenter::This(), nullptr);

    // The live copy kept both, and the service was asked with them.
    auto* live = dynamic_cast<Mirt::VuviZaz*>(Mirt::VuviZaz::mi_this);
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->m_vuviZazAccountId, id);
    EXPECT_EQ(live->m_vuviZazToken, token);
    EXPECT_EQ(Mirt::SDK::Net::NetBase::_AUTH_TOKEN, Mirt::SDK::Net::NetBase::MakeAuthToken(id, token));
    auto inits = service.Requests("/api/init");
    ASSERT_FALSE(inits.empty());
    EXPECT_EQ(inits[0].query.value("id", ""), id);

    const auto* dev = Mirt::SDK::Ads::DevInfo::This();
    ASSERT_NE(dev, nullptr);
    ASSERT_TRUE(StepUntil([dev] { return !dev->CLIENT_ID().empty(); }));

    const Engine::Json dump = Engine::SceneSerializer::Dump();
    const std::string text = dump.dump();
    EXPECT_EQ(text.find(id), std::string::npos) << "the account id is in the dump";
    EXPECT_EQ(text.find(token), std::string::npos) << "the account token is in the dump";
    // Nor does the device's client id, which is kept as privately as they are.
    EXPECT_EQ(text.find(dev->CLIENT_ID()), std::string::npos) << "the client id is in the dump";

    int facades = 0;
    for (const Engine::Json& scene : dump["scenes"])
        for (const Engine::Json& object : scene["objects"])
            for (const Engine::Json& c : object["components"]) {
                if (c["type"] != "VuviZaz") continue;
                ++facades;
                EXPECT_EQ(c["m_vuviZazAccountId"], std::string(Engine::kHiddenValue));
                EXPECT_EQ(c["m_vuviZazToken"], std::string(Engine::kHiddenValue));
                EXPECT_EQ(c["m_GooglePlay_PackageName"], shipped->m_GooglePlay_PackageName)
                    << "plain settings are dumped as they are";
            }
    EXPECT_EQ(facades, 1);
}

}  // namespace
