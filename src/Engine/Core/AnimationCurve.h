#pragma once
// Keyframed curve evaluated like the editor's curves: cubic Hermite between neighbouring keys, clamped
// to the first or last value outside the key range.
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    // Gives key i the new time and value with flat tangents; keys stay sorted by time.
    void MoveKey(int index, float time, float value);
    int AddKey(float time, float value);
    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace Engine
