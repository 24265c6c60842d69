// The runtime as the app, the tests and the benchmarks start it: what Start makes known, what one Step runs,
// and what ResetForTest forgets.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Assets/Sprite.h"
#include "Engine/Assets/Texture2D.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/PointerEvents.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/SceneSerializer.h"
#include "Engine/Storage/PlayerPrefs.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {
std::vector<std::string> g_log;

class Probe : public Behaviour {
    COMPONENT_TYPE(Probe)
public:
    void OnMouseDown() override { g_log.push_back("down"); }
    void OnTriggerEnter2D(Collider2D*) override { g_log.push_back("enter"); }
    void Update() override { g_log.push_back("update"); }
};

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::ResetForTest();
        g_log.clear();
    }
    void TearDown() override { Runtime::ResetForTest(); }
};

TEST_F(RuntimeTest, SceneFilesCanNameEveryEngineComponentAfterStart) {
    Runtime::Start({});
    const char* names[] = {
        "Camera",      "SpriteRenderer", "SpriteMask",       "ParticleSystem",    "TextMesh",
        "TextBlock",   "BoxCollider2D",  "CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D",
        "Rigidbody2D", "BoxCollider",    "AudioSource",      "Animator"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string text = std::string(R"({"name": "o", "components": [{"type": ")") + name + R"("}]})";
        LoadResult r = SceneSerializer::LoadTemplate(text, "Probe.prefab");
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.roots.size(), 1u);
        EXPECT_EQ(r.roots[0]->components().size(), 2u) << "the Transform and the named component";
    }
}

// A press on a collider that a kinematic body overlaps, on a screen drawn in memory: the first frame samples
// the press, runs the contact, the press callback, the update and the drawing.
TEST_F(RuntimeTest, OneStepSamplesInputRunsContactsPointerCallbacksAndDraws) {
    RuntimeSettings settings;
    settings.width = 64;
    settings.height = 64;
    settings.drawing = RuntimeSettings::Drawing::Headless;
    ASSERT_TRUE(Runtime::Start(settings));
    GameObject* camera = GameObject::Create("Camera");
    camera->transform()->SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    GameObject* target = GameObject::Create("Target");
    target->AddComponent<BoxCollider2D>()->size = {1, 1};
    target->AddComponent<Probe>();
    auto* picture = target->AddComponent<SpriteRenderer>();
    picture->sprite =
        Sprite::Create(Texture2D::Create(2, 2, std::vector<uint8_t>(16, 255)), {0, 0, 2, 2}, {0.5f, 0.5f}, 1);
    picture->color = Color(1, 0, 0);
    GameObject* body = GameObject::Create("Body");
    body->AddComponent<BoxCollider2D>()->isTrigger = true;
    body->AddComponent<Rigidbody2D>();

    Input::FeedPointer(true, {32, 32});
    EXPECT_EQ(Runtime::Step(0.02), 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(g_log, (std::vector<std::string>{"enter", "down", "update"}));
    EXPECT_EQ(PointerEvents::pressed(), target);
    const Color drawn = Graphics::ReadPixels().At(32, 32);
    EXPECT_GT(drawn.r, 0.9f);
    EXPECT_LT(drawn.g, 0.1f);

    // Frames without a picture leave the last one as it was.
    Runtime::SetDrawing(false);
    picture->color = Color(0, 1, 0);
    Runtime::Step(0.02);
    EXPECT_GT(Graphics::ReadPixels().At(32, 32).r, 0.9f);
    Runtime::SetDrawing(true);
    Runtime::Step(0.02);
    EXPECT_GT(Graphics::ReadPixels().At(32, 32).g, 0.9f);
}

TEST_F(RuntimeTest, ResetForTestForgetsTheRun) {
    const fs::path dir = fs::temp_directory_path() / ("salon-runtime-test-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    RuntimeSettings settings;
    settings.dataDir = dir;
    ASSERT_TRUE(Runtime::Start(settings));
    PlayerPrefs::SetInt("kept", 1);
    const SystemLanguage detected = Application::systemLanguage();
    Application::SetSystemLanguageOverride(detected == SystemLanguage::German ? SystemLanguage::French
                                                                              : SystemLanguage::German);
    Application::SetTargetFrameRate(30);
    Application::Quit();
    GameObject::Create("Left over")->AddComponent<Probe>();
    Input::FeedPointer(true, {10, 10});
    Runtime::Step(0.1);
    ASSERT_TRUE(Input::GetMouseButton(0));

    Runtime::ResetForTest();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::systemLanguage(), detected);
    EXPECT_EQ(Application::targetFrameRate, -1);
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Time::time, 0.0f);
    EXPECT_EQ(GameObject::Find("Left over"), nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("kept")) << "the store is closed";
    EXPECT_FALSE(Graphics::ready());
    g_log.clear();
    Runtime::Start({});
    Runtime::Step(0.1);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "no press carried over";
    EXPECT_TRUE(g_log.empty()) << "no behaviour of the last run updates";

    // The store was saved when the runtime stopped.
    Runtime::ResetForTest();
    settings.dataDir = dir;
    ASSERT_TRUE(Runtime::Start(settings));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    Runtime::ResetForTest();
    fs::remove_all(dir);
}

}  // namespace
