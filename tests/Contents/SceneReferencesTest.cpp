// The game's scene files set every reference that their components mark as required, so the loader has
// nothing to report for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Contents/ContentsComponents.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/Fields.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"

namespace {
using namespace Engine;

void Collect(const GameObject& o, std::vector<std::string>& unset) {
    for (size_t i = 1; i < o.components().size(); ++i)
        for (const std::string& field : Fields::UnsetRequired(*o.components()[i]))
            unset.push_back(o.path() + ": " + o.components()[i]->TypeName() + "." + field);
    for (auto& child : o.children())
        Collect(*child, unset);
}

TEST(SceneReferencesTest, TheGameSceneSetsEveryRequiredReference) {
    Runtime::ResetForTest();
    RuntimeSettings settings;
    settings.resources = SALON_RESOURCES_DIR;
    Runtime::Start(settings);
    RegisterContentsComponents();
    auto text = Resources::ReadText("Scenes/Game", {".scene"});
    ASSERT_TRUE(text);
    testing::internal::CaptureStderr();
    LoadResult scene = SceneSerializer::LoadScene(*text, "Scenes/Game.scene");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(scene.ok()) << scene.error;
    std::vector<std::string> unset;
    for (auto& root : scene.roots)
        Collect(*root, unset);
    EXPECT_EQ(unset, std::vector<std::string>{});
    EXPECT_EQ(log.find("required reference"), std::string::npos) << log;
    scene.roots.clear();
    Runtime::ResetForTest();
}

}  // namespace
