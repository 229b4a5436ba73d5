/*
 * Samples one bone's sorted keys at time t: times outside the keys are clamped to the end values,
 * then Segment picks the pair of keys around t and Fraction tells how far between them it lies.
 */
#include "animation/AnimationTrack.h"

#include <algorithm>

namespace {
// Index of the last key at or before t (keys sorted, at least two, t inside their span).
template <class Key>
size_t Segment(const std::vector<Key>& keys, float t) {
    // upper_bound finds the first key later than t, so the one before it is at or before t: with
    // keys at 0, 1 and 2 and t = 1 the result is index 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return static_cast<size_t>(it - keys.begin()) - 1;
}

template <class Key>
float Fraction(const Key& a, const Key& b, float t) {
    float span = b.time - a.time;
    return span > 0.0f ? (t - a.time) / span : 0.0f;
}
}  // namespace

Vec3 AnimationTrack::SamplePosition(float t) const {
    if (positions.empty()) return Vec3::zero();
    if (t <= positions.front().time) return positions.front().value;
    if (t >= positions.back().time) return positions.back().value;
    // The two returns above leave t strictly inside the span, so key i + 1 exists; a lone key is
    // answered by them.
    size_t i = Segment(positions, t);
    const PositionKey& a = positions[i];
    const PositionKey& b = positions[i + 1];
    return Vec3::LerpUnclamped(a.value, b.value, Fraction(a, b, t));
}

Quat AnimationTrack::SampleRotation(float t) const {
    if (rotations.empty()) return Quat::identity();
    if (t <= rotations.front().time) return rotations.front().value;
    if (t >= rotations.back().time) return rotations.back().value;
    size_t i = Segment(rotations, t);
    const RotationKey& a = rotations[i];
    const RotationKey& b = rotations[i + 1];
    return Quat::Slerp(a.value, b.value, Fraction(a, b, t));
}
