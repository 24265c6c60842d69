#pragma once
// Marks an object (and the colliders under it) as a body, so its colliders report trigger contacts.
// There is no solver: bodies never move on their own, whatever their type.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Fields.h"

namespace Engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D final : public Component {
    COMPONENT_TYPE(Rigidbody2D)
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Kinematic;
    // A body that is not simulated takes its colliders out of contacts and queries.
    bool simulated = true;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void Bind(Fields& f) override {
        f("bodyType", bodyType);
        f("simulated", simulated);
    }
};

}  // namespace Engine
