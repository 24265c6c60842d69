#include "App/Components.h"

#include "App/Demo/CurveMover.h"
#include "App/Demo/Spinner.h"
#include "Engine/Scene/ComponentRegistry.h"

namespace App {

void RegisterComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<Spinner>();
    ComponentRegistry::Register<CurveMover>();
}

}  // namespace App
