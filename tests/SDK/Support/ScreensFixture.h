#pragma once
// A whole SDK run for tests of the service screens: the game scene in front with the fader gone, taps and
// drags at screen points through the view camera, the parental gate solved like an adult would, and the
// URLs the screens open collected in a file.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Input/Input.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"
#include "SDK/Views/Base/ParentControlButton.h"
#include "SDK/Views/Fader.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/Settings/ViewSettings.h"
#include "SDK/Views/Screens/ViewLanguages.h"
#include "SDK/Views/Screens/ViewLegal.h"
#include "SDK/Views/Screens/ViewParentControl.h"
#include "SDK/Views/ViewsFullScreens.h"
#include "SdkFixture.h"

namespace SdkTesting {

class ScreensFixture : public SdkFixture {
protected:
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;

    void SetUp() override {
        SdkFixture::SetUp();
        urlLog = dir / "urls.log";
        setenv("SALON_URL_LOG", urlLog.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SALON_URL_LOG");
        SdkFixture::TearDown();
    }

    // The SDK started, the game scene in front and the fader gone, so that taps reach the views.
    void Start(int width, int height, bool render = false) {
        using namespace Mirt::SDK::UI;
        if (render) {
            ASSERT_TRUE(Engine::Graphics::InitHeadless(width, height));
        } else {
            Engine::Screen::SetSize(width, height);
        }
        LoadStartScene();
        ASSERT_TRUE(StepUntil([] {
            return ActiveBuildIndex() == 1 && ViewSettings::This() && ViewLanguages::This() &&
                   ViewLegal::This() && Fader::This();
        }));
        Fader::This()->StartingFrom50({});
        ASSERT_TRUE(FaderGone());
        settings = dynamic_cast<ViewSettings*>(ViewSettings::This());
        languages = dynamic_cast<ViewLanguages*>(ViewLanguages::This());
        legal = dynamic_cast<ViewLegal*>(ViewLegal::This());
        gate = dynamic_cast<ViewParentControl*>(ViewParentControl::This());
        host = dynamic_cast<ViewsFullScreens*>(ViewsFullScreens::This());
        ASSERT_TRUE(settings && languages && legal && gate && host);
    }
    bool FaderGone() {
        return StepUntil([] {
            return !static_cast<Mirt::SDK::UI::Fader*>(Mirt::SDK::UI::Fader::This())->mh_obj->activeSelf();
        });
    }

    // The platform layer notices the new shape and reports it; the views follow on the dispatcher.
    void Turn(bool portrait) {
        using Mirt::SDK::UI::MirtViews;
        if (portrait)
            Engine::Screen::SetSize(720, 1280);
        else
            Engine::Screen::SetSize(1280, 720);
        ASSERT_TRUE(StepUntil([portrait] { return MirtViews::isScreenPortrait() == portrait; }));
    }

    static Vector2 Pixel(Vector3 world) {
        Vector3 s = Mirt::SDK::UI::MirtViews::This()->camera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    static Vector3 Centre(const Engine::BoxCollider2D* box) {
        Vector3 p = box->transform()->position();
        return {p.x + box->offset.x, p.y + box->offset.y, p.z};
    }
    // Press on one frame, release on the next, at a point of the screen.
    void TapAt(Vector2 at) {
        Engine::Input::FeedPointer(true, at);
        Step(1.0f / 30);
        Engine::Input::FeedPointer(false, at);
        Step(1.0f / 30);
    }
    void Tap(const Engine::BoxCollider2D* box) {
        ASSERT_NE(box, nullptr);
        TapAt(Pixel(Centre(box)));
    }
    void Tap(const Mirt::SDK::UI::AButton* button) {
        ASSERT_NE(button, nullptr);
        Tap(button->boxCollider());
    }
    // Presses at `from`, moves in `steps` frames by `by` world units in all, releases there.
    void Drag(Vector3 from, Vector2 by, int steps = 6) {
        Engine::Input::FeedPointer(true, Pixel(from));
        Step(1.0f / 60);
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            Engine::Input::FeedPointer(true, Pixel({from.x + by.x * k, from.y + by.y * k, from.z}));
            Step(1.0f / 60);
        }
        Engine::Input::FeedPointer(false, Pixel({from.x + by.x, from.y + by.y, from.z}));
        Step(1.0f / 60);
    }
    // Runs frames until the screen's routines and fades are done.
    void Settle(int frames = 40) { Steps(frames, 1.0f / 30); }

    // Taps the right answer once the gate has slid in.
    void PassGate() {
        ASSERT_TRUE(gate->gameObject()->activeSelf());
        ASSERT_TRUE(StepUntil([this] { return !gate->m_routine; }, 20, 1.0f / 30));
        for (Mirt::SDK::UI::ParentControlButton* b : gate->ml_butParentControl)
            if (b->number() == gate->m_rndAnswer) {
                Tap(b->boxCollider());
                return;
            }
        FAIL() << "no button carries the sum";
    }

    std::string OpenedUrls() const {
        std::ifstream in(urlLog);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    fs::path urlLog;
    Mirt::SDK::UI::ViewSettings* settings = nullptr;
    Mirt::SDK::UI::ViewLanguages* languages = nullptr;
    Mirt::SDK::UI::ViewLegal* legal = nullptr;
    Mirt::SDK::UI::ViewParentControl* gate = nullptr;
    Mirt::SDK::UI::ViewsFullScreens* host = nullptr;
};

}  // namespace SdkTesting
