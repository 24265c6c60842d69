#include "Contents/ContentsComponents.h"

#include "Contents/Game/BGAnimations/C_Akvarium.h"
#include "Contents/Game/BGAnimations/C_CarStreet.h"
#include "Contents/Game/BGAnimations/C_Cloud.h"
#include "Contents/Game/BGAnimations/C_Fan.h"
#include "Contents/Game/BGAnimations/C_Time.h"
#include "Contents/Mananger/C_Saund.h"
#include "Contents/Other/C_Particle.h"
#include "Contents/Player/C_Player.h"
#include "Engine/Scene/ComponentRegistry.h"

void RegisterContentsComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<C_Saund>();
    ComponentRegistry::Register<C_Particle>();
    ComponentRegistry::Register<C_Player>();
    ComponentRegistry::Register<C_Akvarium>();
    ComponentRegistry::Register<C_CarStreet>();
    ComponentRegistry::Register<C_Cloud>();
    ComponentRegistry::Register<C_Fan>();
    ComponentRegistry::Register<C_Time>();
}
