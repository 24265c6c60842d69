#pragma once
// Keyframed changes to an object tree over time: float curves on the transforms of children named by
// path ("" is the animated object itself) and sprite swaps on their SpriteRenderers. Curves set absolute
// values, so an animated object usually sits under a parent that places it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/AnimationCurve.h"

namespace Engine {

class Sprite;
class Transform;

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalAngle,
    LocalScaleX,
    LocalScaleY
};

// "localPosition.x", "localAngle", ... as controller files write them.
std::optional<AnimatedProperty> AnimatedPropertyNamed(std::string_view name);
// Every property name, for error messages.
const char* AnimatedPropertyNames();

struct AnimationClip {
    struct Curve {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPositionX;
        AnimationCurve curve;
    };
    struct SpriteKey {
        float time = 0;
        Sprite* sprite = nullptr;
    };
    struct SpriteTrack {
        std::string path;
        std::vector<SpriteKey> keys;  // sorted by time
    };

    float length = 0;  // seconds
    std::vector<Curve> curves;
    std::vector<SpriteTrack> sprites;

    // Applies the clip at `time` under `root`. Paths are looked up on every call, so objects added or
    // removed between frames are never written through a stale pointer; missing targets are skipped.
    void Sample(Transform& root, float time) const;
    // What Sample would skip under `root`, one line each ("no child 'Body/Head'").
    std::vector<std::string> MissingTargets(const Transform& root) const;
};

}  // namespace Engine
