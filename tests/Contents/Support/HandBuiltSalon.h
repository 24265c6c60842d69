#pragma once
// A salon built by hand for one test: a fresh world and clock, a small screen seen by a main camera at
// the origin, the built Resources, sound that follows frame time, and the app's frame hooks for input,
// trigger contacts and pointer callbacks. Every game part's current instance starts empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Contents/Game/C_InstrumentController.h"
#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/C_Sprite.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/C_HairController.h"
#include "Contents/Player/C_Player.h"
#include "Engine/Assets/Resources.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/PointerEvents.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Runtime/Runtime.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Scene/World.h"

namespace ContentsTesting {

// A child object placed at a local position, woken at once under a live parent.
inline Engine::GameObject* Child(Engine::GameObject* parent, const std::string& name,
                                 Engine::Vector3 position = {}) {
    Engine::GameObject* o = Engine::World::Get().AddChild(parent, std::make_unique<Engine::GameObject>(name));
    o->transform()->SetLocalPosition(position);
    return o;
}

// The clip a source is playing now, or "".
inline std::string Playing(const Engine::AudioSource* source) {
    return source->isPlaying() && source->clip() ? source->clip()->path() : "";
}

// How often `part` occurs in `text` (log lines in captured output).
inline size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class HandBuiltSalon : public ::testing::Test {
protected:
    // The screen's size in pixels and the seed of the random draws.
    void Open(int width, int height, uint32_t seed) {
        using namespace Engine;
        Runtime::ResetForTest();
        RuntimeSettings settings;
        settings.resources = SALON_RESOURCES_DIR;
        settings.width = width;
        settings.height = height;
        settings.audio = AudioMode::Bookkeeping;
        Runtime::Start(settings);
        ASSERT_EQ(Audio::mode(), AudioMode::Bookkeeping);
        Random::InitState(seed);
        ResetShared();
        C_Saund::m_isSound = true;
        GameObject* camera = GameObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetLocalPosition({0, 0, -10});
        camera_ = camera->AddComponent<Camera>();
    }

    void TearDown() override {
        Engine::Runtime::ResetForTest();
        ResetShared();
    }

    static void ResetShared() {
        C_Variable::mc_this = nullptr;
        C_Saund::mc_this = nullptr;
        C_Player::mc_this = nullptr;
        C_Sprite::mc_this = nullptr;
        C_HairController::mc_this = nullptr;
        C_InstrumentController::mc_this = nullptr;
        C_BubleController::mc_this = nullptr;
    }

    // One frame of 1/60 s with the primary pointer at a world point, pressed or not; answers the fixed
    // steps it ran.
    static int Frame(bool pressed, Engine::Vector2 world) {
        const Engine::Vector3 pixel = Engine::Camera::main()->WorldToScreenPoint(world);
        Engine::Input::FeedPointer(pressed, {pixel.x, pixel.y});
        return Engine::Runtime::Step(1.0 / 60.0);
    }

    Engine::Camera* camera_ = nullptr;
};

}  // namespace ContentsTesting
