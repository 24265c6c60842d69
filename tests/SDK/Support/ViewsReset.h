#pragma once
// A fresh world for tests of the SDK's views: the runtime started on the built Resources with the SDK's
// components known, and the views' single instances forgotten (they live for a run; every case starts
// without them, also when cases share a process).
#include "Engine/Runtime/Runtime.h"
#include "SDK/SdkComponents.h"
#include "SDK/Views/Fader.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/Settings/SubViewSettingLegal.h"
#include "SDK/Views/Screens/Settings/SubViewSettingMain.h"
#include "SDK/Views/Screens/Settings/SubViewSettingSupport.h"
#include "SDK/Views/Screens/Settings/ViewSettings.h"
#include "SDK/Views/Screens/ViewLanguages.h"
#include "SDK/Views/Screens/ViewLegal.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/Views/ViewsFullScreens.h"

namespace SdkTesting {

inline void ResetViews() {
    Engine::Runtime::ResetForTest();
    Engine::RuntimeSettings settings;
    settings.resources = SALON_RESOURCES_DIR;
    Engine::Runtime::Start(settings);
    Mirt::RegisterSdkComponents();
    using namespace Mirt::SDK::UI;
    MirtViews::mi_this = nullptr;
    MirtViews::me_screenOrientation = MirtViews::_AUTO_ROTATION;
    ViewResources::mi_this = nullptr;
    ViewsFullScreens::mi_this = nullptr;
    Fader::mi_this = nullptr;
    ViewSettings::mi_this = nullptr;
    SubViewSettingMain::mi_this = nullptr;
    SubViewSettingLegal::mi_this = nullptr;
    SubViewSettingSupport::mi_this = nullptr;
    ViewLanguages::mi_this = nullptr;
    ViewLegal::mi_this = nullptr;
}

}  // namespace SdkTesting
