#include "Contents/ContentsComponents.h"

#include "Contents/C_Fader.h"
#include "Contents/Game/BGAnimations/C_Akvarium.h"
#include "Contents/Game/BGAnimations/C_CarStreet.h"
#include "Contents/Game/BGAnimations/C_Cloud.h"
#include "Contents/Game/BGAnimations/C_Fan.h"
#include "Contents/Game/BGAnimations/C_Time.h"
#include "Contents/Game/C_ButtonBGMuve.h"
#include "Contents/Game/C_Decor.h"
#include "Contents/Game/C_DecorInit.h"
#include "Contents/Game/C_InstrumentButton.h"
#include "Contents/Game/C_InstrumentController.h"
#include "Contents/Game/C_MuveBG.h"
#include "Contents/Game/C_Photo.h"
#include "Contents/Game/Instruments/C_Buble.h"
#include "Contents/Game/Instruments/C_BubleController.h"
#include "Contents/Game/Instruments/C_Combo.h"
#include "Contents/Game/Instruments/C_HairColor.h"
#include "Contents/Game/Instruments/C_HairExtensions.h"
#include "Contents/Game/Instruments/C_Hairdryer.h"
#include "Contents/Game/Instruments/C_InstrumentPicture.h"
#include "Contents/Game/Instruments/C_Plaice.h"
#include "Contents/Game/Instruments/C_Scissors.h"
#include "Contents/Game/Instruments/C_Shampoo.h"
#include "Contents/Game/Instruments/C_Shower.h"
#include "Contents/Game/Instruments/C_Towel.h"
#include "Contents/Mananger/C_GameMananger.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Mananger/C_Sprite.h"
#include "Contents/Meny/C_ArrowMeny.h"
#include "Contents/Meny/C_Icon.h"
#include "Contents/Meny/C_Meny.h"
#include "Contents/Other/C_Particle.h"
#include "Contents/Other/C_Variable.h"
#include "Contents/Player/C_Hair.h"
#include "Contents/Player/C_HairController.h"
#include "Contents/Player/C_Player.h"
#include "Contents/Player/CharacterArt.h"
#include "Contents/UI/C_BorderAuto.h"
#include "Contents/UI/C_Buttons.h"
#include "Contents/UI/C_ScreenFit.h"
#include "Contents/UI/C_UIController.h"
#include "Engine/Scene/ComponentRegistry.h"

void RegisterContentsComponents() {
    using Engine::ComponentRegistry;
    CharacterArt::DecodeOnDemand();
    ComponentRegistry::Register<C_GameMananger>();
    ComponentRegistry::Register<C_Variable>();
    ComponentRegistry::Register<C_Fader>();
    ComponentRegistry::Register<C_UIController>();
    ComponentRegistry::Register<C_ScreenFit>();
    ComponentRegistry::Register<C_Buttons>();
    ComponentRegistry::Register<C_BorderAuto>();
    ComponentRegistry::Register<C_Meny>();
    ComponentRegistry::Register<C_Icon>();
    ComponentRegistry::Register<C_ArrowMeny>();
    ComponentRegistry::Register<C_Saund>();
    ComponentRegistry::Register<C_Particle>();
    ComponentRegistry::Register<C_Player>();
    ComponentRegistry::Register<C_InstrumentController>();
    ComponentRegistry::Register<C_InstrumentButton>();
    ComponentRegistry::Register<C_MuveBG>();
    ComponentRegistry::Register<C_ButtonBGMuve>();
    ComponentRegistry::Register<C_Photo>();
    ComponentRegistry::Register<C_Decor>();
    ComponentRegistry::Register<C_DecorInit>();
    ComponentRegistry::Register<C_Shampoo>();
    ComponentRegistry::Register<C_Shower>();
    ComponentRegistry::Register<C_Buble>();
    ComponentRegistry::Register<C_BubleController>();
    ComponentRegistry::Register<C_Scissors>();
    ComponentRegistry::Register<C_Combo>();
    ComponentRegistry::Register<C_Towel>();
    ComponentRegistry::Register<C_InstrumentPicture>();
    ComponentRegistry::Register<C_Hairdryer>();
    ComponentRegistry::Register<C_Plaice>();
    ComponentRegistry::Register<C_HairExtensions>();
    ComponentRegistry::Register<C_HairColor>();
    ComponentRegistry::Register<C_Akvarium>();
    ComponentRegistry::Register<C_CarStreet>();
    ComponentRegistry::Register<C_Cloud>();
    ComponentRegistry::Register<C_Fan>();
    ComponentRegistry::Register<C_Time>();
    ComponentRegistry::Register<C_Sprite>();
    ComponentRegistry::Register<C_Hair>();
    ComponentRegistry::Register<C_HairController>();
}
