#include "Engine/Runtime/Runtime.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RunClock.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Loop/Lockstep.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/CircleCollider2D.h"
#include "Engine/Physics/EdgeCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PointerEvents.h"
#include "Engine/Physics/PolygonCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/RenderPass.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Scene/World.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextBlock.h"
#include "Engine/Text/TextLanguage.h"
#include "Engine/Text/TextMesh.h"

namespace Engine {
namespace {

bool g_drawing = true;

void InstallHooks() {
    FrameHooks& hooks = FrameLoop::Get().hooks();
    hooks.sampleInput = [] {
        Input::Sample(Time::unscaledDeltaTime);
        if (Lockstep::enabled()) {
            Lockstep::SettleSources();
            HttpClient::Get().Settle();
        }
        HttpClient::Get().Poll();
    };
    hooks.afterFixedStep = [] { Physics2D::Step(); };
    hooks.pointerCallbacks = [] { PointerEvents::Dispatch(); };
    hooks.render = [] {
        if (g_drawing) RenderPass::RenderAll();
    };
}

}  // namespace

void Runtime::RegisterEngineComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<SpriteMask>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<TextMesh>();
    ComponentRegistry::Register<TextBlock>();
    ComponentRegistry::Register<BoxCollider2D>();
    ComponentRegistry::Register<CircleCollider2D>();
    ComponentRegistry::Register<PolygonCollider2D>();
    ComponentRegistry::Register<EdgeCollider2D>();
    ComponentRegistry::Register<Rigidbody2D>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<AudioSource>();
    ComponentRegistry::Register<Animator>();
}

bool Runtime::Start(const RuntimeSettings& settings) {
    RegisterEngineComponents();
    if (!settings.resources.empty()) Resources::SetRoot(settings.resources);
    bool ok = true;
    if (!settings.dataDir.empty()) {
        Application::SetPersistentDataPath(settings.dataDir);
        // On failure the store keeps working in memory and has said why.
        if (!PlayerPrefs::Open(settings.dataDir)) ok = false;
    }
    // A sound output that cannot open falls back on its own (and says so).
    if (settings.audio) Audio::Open(*settings.audio);
    switch (settings.drawing) {
        case RuntimeSettings::Drawing::Headless:
            // Also sets the screen size.
            if (!Graphics::InitHeadless(settings.width, settings.height)) ok = false;
            break;
        case RuntimeSettings::Drawing::Window:
        case RuntimeSettings::Drawing::None:
            Screen::SetSize(settings.width, settings.height);
            break;
    }
    g_drawing = true;
    FrameLoop::Get().ResetClock();
    InstallHooks();
    return ok;
}

int Runtime::Step(double seconds) {
    return FrameLoop::Get().Step(seconds);
}

void Runtime::SetDrawing(bool on) {
    g_drawing = on;
}

bool Runtime::drawing() {
    return g_drawing;
}

void Runtime::Stop() {
    // The scenes go first: their objects may still hold requests, textures and sounds.
    FrameLoop::Get().hooks() = {};
    World::Reset();
    HttpClient::Get().Shutdown();
    PlayerPrefs::Close();
    Graphics::Shutdown();
    Audio::Shutdown();
}

void Runtime::ResetForTest() {
    Stop();
    Input::Reset();
    PointerEvents::Reset();
    FrameLoop::Get().ResetClock();
    Resources::Clear();
    Application::ResetState();
    TextLanguage::Reset();
    SceneManager::SetChangeListener({});
    HttpClient::SetCaFile("");
    Lockstep::Enable(false);
    RunClock::FollowFrames(false);
    Debug::SetLevel(LogLevel::Info);
    Debug::ForgetWarnings();
    g_drawing = true;
}

}  // namespace Engine
