/*
 * Poses an object tree from keyframed data. Sample looks up each target by path, evaluates its
 * curve or picks its sprite key, and writes the result into the transform or renderer.
 * MissingTargets walks the same tracks without writing anything, so a caller can report what
 * Sample passes over silently. Neither keeps state between calls.
 */
#include "Engine/Animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Transform.h"

namespace Engine {
namespace {

// A new property needs an entry and a larger array size here, a case in Apply and its name in the
// text of AnimatedPropertyNames, which is typed by hand.
constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 6> kProperties{{
    {"localPosition.x", AnimatedProperty::LocalPositionX},
    {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ},
    {"localAngle", AnimatedProperty::LocalAngle},
    {"localScale.x", AnimatedProperty::LocalScaleX},
    {"localScale.y", AnimatedProperty::LocalScaleY},
}};

// Changes one component and writes the rest back as read, so curves for x and y can share a
// target: position (1, 2, 3) with LocalPositionY at 5 becomes (1, 5, 3). The angle is in neither
// vector, hence its early return.
void Apply(Transform& t, AnimatedProperty property, float v) {
    Vector3 p = t.localPosition(), s = t.localScale();
    switch (property) {
        case AnimatedProperty::LocalPositionX:
            p.x = v;
            break;
        case AnimatedProperty::LocalPositionY:
            p.y = v;
            break;
        case AnimatedProperty::LocalPositionZ:
            p.z = v;
            break;
        case AnimatedProperty::LocalAngle:
            t.SetLocalAngle(v);
            return;
        case AnimatedProperty::LocalScaleX:
            s.x = v;
            break;
        case AnimatedProperty::LocalScaleY:
            s.y = v;
            break;
    }
    t.SetLocalPosition(p);
    t.SetLocalScale(s);
}

// The sprite shown at `time`: the last key at or before it, the first key before the track starts.
Sprite* SpriteAt(const std::vector<AnimationClip::SpriteKey>& keys, float time) {
    // Finds the first key later than time and steps back one. With keys at 0, 0.5 and 1, time 0.5
    // finds the key at 1 and returns the one at 0.5. The keys must be sorted and not empty.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const AnimationClip::SpriteKey& k) { return t < k.time; });
    return after == keys.begin() ? keys.front().sprite : std::prev(after)->sprite;
}

}  // namespace

std::optional<AnimatedProperty> AnimatedPropertyNamed(std::string_view name) {
    for (const auto& [text, property] : kProperties)
        if (text == name) return property;
    return std::nullopt;
}

const char* AnimatedPropertyNames() {
    return "localPosition.x, localPosition.y, localPosition.z, localAngle, localScale.x, localScale.y";
}

void AnimationClip::Sample(Transform& root, float time) const {
    // Curves apply in list order, so of two on the same property the later one wins.
    for (const Curve& c : curves)
        if (Transform* t = root.Find(c.path)) Apply(*t, c.property, c.curve.Evaluate(time));
    for (const SpriteTrack& track : sprites) {
        // SpriteAt reads the front key, which an empty track doesn't have.
        if (track.keys.empty()) continue;
        Transform* t = root.Find(track.path);
        if (!t) continue;
        if (auto* renderer = t->gameObject()->GetComponent<SpriteRenderer>())
            renderer->sprite = SpriteAt(track.keys, time);
    }
}

std::vector<std::string> AnimationClip::MissingTargets(const Transform& root) const {
    std::vector<std::string> missing;
    // Each line is kept once: a missing child with both an x and a y curve is reported a single
    // time.
    auto note = [&](std::string line) {
        if (std::find(missing.begin(), missing.end(), line) == missing.end())
            missing.push_back(std::move(line));
    };
    for (const Curve& c : curves)
        if (!root.Find(c.path)) note(Str("no child '", c.path, "'"));
    for (const SpriteTrack& track : sprites) {
        Transform* t = root.Find(track.path);
        if (!t)
            note(Str("no child '", track.path, "'"));
        else if (!t->gameObject()->GetComponent<SpriteRenderer>())
            note(Str("'", track.path.empty() ? root.gameObject()->name() : track.path,
                     "' has no SpriteRenderer"));
    }
    return missing;
}

}  // namespace Engine
