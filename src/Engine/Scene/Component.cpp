#include "Engine/Scene/Component.h"

#include "Engine/Core/Log.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/World.h"

namespace Engine {

const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}
bool Component::WarnOnce(std::string_view problem, std::string_view message) const {
    return Debug::WarnOnce(
        Str(TypeName(), "|", gameObject_ ? gameObject_->path() : std::string("?"), "|", problem), message);
}

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    GameObject* o = gameObject();
    // The flag is already stored when the world is told. On an object that is not live or not
    // active, only the flag changes.
    if (o && o->isLive() && o->activeInHierarchy()) World::Get().BehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy() && gameObject()->isLive();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return World::Get().StartRoutine(this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineHandle handle) {
    World::Get().StopRoutine(this, handle);
}
void Behaviour::StopAllRoutines() {
    World::Get().StopAllRoutines(this);
}

}  // namespace Engine
