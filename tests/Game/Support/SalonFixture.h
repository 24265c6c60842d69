#pragma once
// The game scene with a character seated and the table open: picks instruments by tapping their tray icons
// (panning the table with its arrows to reach their page), strokes and holds the finger at world points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Contents/Game/C_ButtonBGMuve.h"
#include "Contents/Game/C_InstrumentButton.h"
#include "Contents/Game/C_InstrumentController.h"
#include "Contents/Game/C_MuveBG.h"
#include "Contents/Meny/C_Icon.h"
#include "Contents/Player/C_Hair.h"
#include "Contents/Player/C_HairController.h"
#include "Engine/Physics/Bounds.h"
#include "Engine/Physics/Collider2D.h"
#include "GameFixture.h"

namespace GameTesting {

class SalonFixture : public GameFixture {
protected:
    // Launched, character `id` seated, its entrance over and the table arrived on page 0.
    void Visit(int id, int width = 1280, int height = 720, bool render = false) {
        ASSERT_NO_FATAL_FAILURE(LaunchToMenu(width, height, render));
        Seconds(2.0f);  // the icons slide in
        ASSERT_NO_FATAL_FAILURE(Seat(id));
    }
    void Seat(int id) {
        Tap(menu->c_icon.at(id));
        ASSERT_TRUE(FramesUntil([this] { return manager->mg_game->activeSelf(); }));
        ASSERT_TRUE(GateOpens());
        ASSERT_TRUE(FramesUntil(TableOpen)) << "the table never opened";
        Seconds(0.5f);
        seated = id;
    }
    static bool TableOpen() { return C_Variable::mc_this && C_Variable::mc_this->m_muveTable; }
    static int Page() { return C_Variable::mc_this->m_idMuveTable; }

    static C_InstrumentController* Tray() { return C_InstrumentController::mc_this; }
    static C_InstrumentButton* Icon(int id) {
        for (C_InstrumentButton* b : Tray()->c_instrumentButton)
            if (b && b->m_idInstrumet == id) return b;
        return nullptr;
    }
    // The working objects switched on.
    static std::vector<int> Working() {
        std::vector<int> on;
        for (size_t i = 0; i < Tray()->mg_instrument.size(); ++i)
            if (Tray()->mg_instrument[i]->activeSelf()) on.push_back(static_cast<int>(i));
        return on;
    }
    // Pans with the arrows until the table shows `page`.
    void GoToPage(int page) {
        C_MuveBG* pan = C_MuveBG::mc_this;
        ASSERT_NE(pan, nullptr);
        for (int guard = 0; Page() != page && guard < 8; ++guard) {
            C_ButtonBGMuve* arrow = Page() > page ? pan->c_buttonBGMuveRight : pan->c_buttonBGMuveLeft;
            ASSERT_TRUE(FramesUntil([arrow] { return arrow->_activ; }));
            Seconds(1.1f);  // the arrow slides in
            ASSERT_TRUE(FramesUntil(TableOpen));
            Tap(arrow);
            ASSERT_TRUE(FramesUntil(TableOpen));
        }
        ASSERT_EQ(Page(), page);
    }
    // Taps the tray icon of instrument `id`, panning to its page first.
    void Pick(int id, int page) {
        ASSERT_NO_FATAL_FAILURE(GoToPage(page));
        C_InstrumentButton* icon = Icon(id);
        ASSERT_NE(icon, nullptr) << "no tray icon for instrument " << id;
        Tap(icon);
    }

    // The finger pressed at `from`, held while it moves to `to` over `frames` frames, then lifted.
    static void Stroke(Engine::Vector2 from, Engine::Vector2 to, int frames = 30, bool lift = true) {
        for (int i = 0; i <= frames; ++i) {
            const float t = static_cast<float>(i) / frames;
            Engine::Input::FeedPointer(true, Pixel(Engine::Vector3(from + (to - from) * t)));
            Frame();
        }
        if (lift) Lift(to);
    }
    static void Lift(Engine::Vector2 at) {
        Engine::Input::FeedPointer(false, Pixel(Engine::Vector3(at)));
        Frame();
    }

    std::vector<C_Hair*>& Strands() const { return *C_HairController::mc_this->f_Hairs(seated); }
    // The middle of a strand's lock on screen.
    static Engine::Vector2 Middle(const C_Hair* h) {
        const Engine::Bounds b = h->GetComponent<Engine::Collider2D>()->bounds();
        return {b.center.x, b.center.y};
    }
    // The strand highest on the head: nothing of the table or the chair covers it.
    C_Hair* TopStrand() const {
        C_Hair* top = nullptr;
        for (C_Hair* h : Strands())
            if (h && (!top || Middle(h).y > Middle(top).y)) top = h;
        return top;
    }

    int seated = 0;
};

}  // namespace GameTesting
