#include "SDK/SdkComponents.h"

#include "Engine/Scene/ComponentRegistry.h"
#include "SDK/Ads/AdUnits/AdUnitsData.h"
#include "SDK/MirtCenter.h"
#include "SDK/MirtNotification.h"
#include "SDK/MirtPreloader.h"
#include "SDK/Platforms/Notification.h"
#include "SDK/UMTD.h"
#include "SDK/Views/Base/AButton.h"
#include "SDK/Views/Base/Button.h"
#include "SDK/Views/Base/ButtonTextLine.h"
#include "SDK/Views/Base/LanguagesButton.h"
#include "SDK/Views/Base/ParentControlButton.h"
#include "SDK/Views/Fader.h"
#include "SDK/Views/MirtViews.h"
#include "SDK/Views/Screens/AdUnits/ButtonGameListItem.h"
#include "SDK/Views/Screens/AdUnits/GameTopListItem.h"
#include "SDK/Views/Screens/AdUnits/ViewBanner.h"
#include "SDK/Views/Screens/AdUnits/ViewBannerFon.h"
#include "SDK/Views/Screens/AdUnits/ViewGameList.h"
#include "SDK/Views/Screens/AdUnits/ViewGameTop.h"
#include "SDK/Views/Screens/AdUnits/ViewInterstitial.h"
#include "SDK/Views/Screens/AdUnits/ViewReward.h"
#include "SDK/Views/Screens/Settings/ButtonSettingSwitch.h"
#include "SDK/Views/Screens/Settings/SubViewSettingLegal.h"
#include "SDK/Views/Screens/Settings/SubViewSettingMain.h"
#include "SDK/Views/Screens/Settings/SubViewSettingSupport.h"
#include "SDK/Views/Screens/Settings/ViewSettings.h"
#include "SDK/Views/Screens/ViewAppQuitTry.h"
#include "SDK/Views/Screens/ViewLanguages.h"
#include "SDK/Views/Screens/ViewLegal.h"
#include "SDK/Views/Screens/ViewParentControl.h"
#include "SDK/Views/Screens/ViewRateApp.h"
#include "SDK/Views/Scroll.h"
#include "SDK/Views/ViewResources.h"
#include "SDK/Views/ViewsFullScreens.h"
#include "SDK/VuviZaz.h"

namespace Mirt {

void RegisterSdkComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<MirtPreloader>();
    ComponentRegistry::Register<MirtCenter>();
    ComponentRegistry::Register<VuviZaz>();
    ComponentRegistry::Register<UMTD>();
    ComponentRegistry::Register<SDK::Ads::AdUnitsData>();
    ComponentRegistry::Register<SDK::Ads::AdUnitsAndroid>();
    ComponentRegistry::Register<SDK::Ads::AdUnitsDummyAndroid>();
    ComponentRegistry::Register<SDK::Ads::AdUnitsiOS>();
    ComponentRegistry::Register<SDK::Ads::AdUnitsDummyiOS>();
    ComponentRegistry::Register<MirtNotification>();
    ComponentRegistry::Register<SDK::Platforms::Notification>();
    ComponentRegistry::Register<SDK::UI::MirtViews>();
    ComponentRegistry::Register<SDK::UI::ViewResources>();
    ComponentRegistry::Register<SDK::UI::ViewsFullScreens>();
    ComponentRegistry::Register<SDK::UI::Fader>();
    ComponentRegistry::Register<SDK::UI::AButton>();
    ComponentRegistry::Register<SDK::UI::Button>();
    ComponentRegistry::Register<SDK::UI::ButtonTextLine>();
    ComponentRegistry::Register<SDK::UI::Scroll>();
    ComponentRegistry::Register<SDK::UI::ParentControlButton>();
    ComponentRegistry::Register<SDK::UI::ViewParentControl>();
    ComponentRegistry::Register<SDK::UI::ViewAppQuitTry>();
    ComponentRegistry::Register<SDK::UI::ViewRateApp>();
    ComponentRegistry::Register<SDK::UI::ButtonSettingSwitch>();
    ComponentRegistry::Register<SDK::UI::SubViewSettingMain>();
    ComponentRegistry::Register<SDK::UI::SubViewSettingLegal>();
    ComponentRegistry::Register<SDK::UI::SubViewSettingSupport>();
    ComponentRegistry::Register<SDK::UI::ViewSettings>();
    ComponentRegistry::Register<SDK::UI::LanguagesButton>();
    ComponentRegistry::Register<SDK::UI::ViewLanguages>();
    ComponentRegistry::Register<SDK::UI::ViewLegal>();
    ComponentRegistry::Register<SDK::UI::ViewGameTop>();
    ComponentRegistry::Register<SDK::UI::ViewBannerFon>();
    ComponentRegistry::Register<SDK::UI::ViewBanner>();
    ComponentRegistry::Register<SDK::UI::ViewInterstitial>();
    ComponentRegistry::Register<SDK::UI::ViewReward>();
    ComponentRegistry::Register<SDK::UI::ButtonGameListItem>();
    ComponentRegistry::Register<SDK::UI::GameTopListItem>();
    ComponentRegistry::Register<SDK::UI::ViewGameList>();
}

}  // namespace Mirt
