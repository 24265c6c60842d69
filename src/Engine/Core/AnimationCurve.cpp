/*
 * Builds and edits a list of keys sorted by time, and evaluates it by binary search for the
 * segment around the asked time. Linear and EaseInOut only choose tangents; the constructor they
 * call does the filtering and sorting. Keys sharing a time can enter through the constructor or
 * MoveKey and form a jump, while AddKey refuses them.
 */
#include "Engine/Core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Engine/Core/Log.h"

namespace Engine {
namespace {

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// A NaN time would break the ordering every other call relies on.
bool UsableTime(float time, const char* where) {
    if (std::isfinite(time)) return true;
    Debug::LogWarning(Str("AnimationCurve::", where, ": key time ", time, " is not finite; ignored"));
    return false;
}

// Same-time endpoints would need an infinite slope, so they collapse to the start key.
bool UsableSpan(float t0, float t1, const char* where) {
    if (t0 != t1) return true;
    Debug::LogWarning(Str("AnimationCurve::", where, ": both keys at time ", t0, "; keeping only the first"));
    return false;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::erase_if(keys_, [](const Keyframe& k) { return !UsableTime(k.time, "AnimationCurve"); });
    // Stable, so keys sharing a time keep the order the author gave them.
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

// Giving both ends the line's own slope turns the cubic into a straight line: (0, 0) to (2, 10)
// has slope 5, and Evaluate(1) gives 5. The ends may come in either order, since the constructor
// sorts them.
AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (!UsableSpan(t0, t1, "Linear")) return AnimationCurve({{t0, v0, 0, 0}});
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

// Zero tangents make the curve leave and arrive flat. From 0 to 10, a quarter of the way along
// gives 1.5625 where a straight line gives 2.5.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (!UsableSpan(t0, t1, "EaseInOut")) return AnimationCurve({{t0, v0, 0, 0}});
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (std::isnan(time)) {
        Debug::LogWarning("AnimationCurve::Evaluate: time is NaN; answering the first key's value");
        return keys_.front().value;
    }
    if (time <= keys_.front().time) return keys_.front().value;
    // With both ends answered here, the search below cannot return begin() or end(), so next - 1
    // and next are both real keys.
    if (time >= keys_.back().time) return keys_.back().value;

    // First key strictly after time; the one before it starts the segment, so dt > 0.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k0 = *(next - 1);
    const Keyframe& k1 = *next;
    // A non-finite tangent makes a step: the segment holds its start value until the next key's
    // time, where the next segment takes over.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs 0..1, so each is scaled by dt. Without
    // that, the slope would change with the distance between keys.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

void AnimationCurve::MoveKey(int index, float time, float value) {
    if (index < 0 || index >= length()) {
        Debug::LogWarning(Str("AnimationCurve::MoveKey: index ", index, " is outside 0..", length() - 1,
                              "; curve unchanged"));
        return;
    }
    if (!UsableTime(time, "MoveKey")) return;
    // The old tangents are lost, and the sort may give the key another index, which the caller is
    // not told.
    keys_[index] = {time, value, 0, 0};
    std::stable_sort(keys_.begin(), keys_.end(), EarlierKey);
}

// Answers the new key's index, or -1 when the time is not finite or already taken; the curve is
// then unchanged.
int AnimationCurve::AddKey(float time, float value) {
    if (!UsableTime(time, "AddKey")) return -1;
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == time) return -1;
    // Taken before the insert, which invalidates `at`.
    const auto index = at - keys_.begin();
    keys_.insert(at, {time, value, 0, 0});
    return static_cast<int>(index);
}

}  // namespace Engine
