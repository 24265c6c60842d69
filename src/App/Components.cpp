#include "App/Components.h"

#include "App/Demo/CurveMover.h"
#include "App/Demo/Spinner.h"
#include "App/Demo/TapReaction.h"
#include "Contents/ContentsComponents.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "SDK/SdkComponents.h"

namespace App {

void RegisterComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Spinner>();
    ComponentRegistry::Register<CurveMover>();
    ComponentRegistry::Register<TapReaction>();
    Mirt::RegisterSdkComponents();
    RegisterContentsComponents();
}

}  // namespace App
