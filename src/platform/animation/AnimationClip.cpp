/*
 * Builds animation clips and answers what happens between two play times. Keys and events are kept
 * in time order as they are added, whatever order they come in. Root motion is first moved out of
 * a bone's track; playback then asks for its change over a step and for the events crossed in it.
 * Those two queries take running times that are not wrapped, so that they can count the loops
 * passed.
 */
#include "animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace {
// A play head stuck on a huge time step still finishes; nobody sees more loops than this per frame.
constexpr int kMaxLoopsPerStep = 64;

template <class Key, class V>
void InsertSorted(std::vector<Key>& keys, float time, const V& value) {
    // The search finds the first later key, so one with an equal time goes in after those already
    // there.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    keys.insert(it, Key{time, value});
}
}  // namespace

AnimationTrack& AnimationClip::Track(const std::string& bone) {
    for (AnimationTrack& t : tracks)
        if (t.bone == bone) return t;
    tracks.push_back(AnimationTrack{bone, {}, {}});
    return tracks.back();
}

const AnimationTrack* AnimationClip::FindTrack(const std::string& bone) const {
    for (const AnimationTrack& t : tracks)
        if (t.bone == bone) return &t;
    return nullptr;
}

void AnimationClip::AddPositionKey(const std::string& bone, float time, const Vec3& value) {
    InsertSorted(Track(bone).positions, time, value);
}

void AnimationClip::AddRotationKey(const std::string& bone, float time, const Quat& value) {
    InsertSorted(Track(bone).rotations, time, value.Normalized());
}

void AnimationClip::AddEvent(float time, std::string functionName) {
    // The flag records that no integer was given, which tells this event from one given 0.
    AddEvent(AnimationEvent{std::move(functionName), 0, false, time, 1.0f});
}

void AnimationClip::AddEvent(float time, std::string functionName, int intParameter) {
    AddEvent(AnimationEvent{std::move(functionName), intParameter, true, time, 1.0f});
}

void AnimationClip::AddEvent(AnimationEvent e) {
    auto it = std::upper_bound(events.begin(), events.end(), e.time,
                               [](float t, const AnimationEvent& k) { return t < k.time; });
    events.insert(it, std::move(e));
}

// Moves the bone's sideways and forward travel into the root track and leaves its height alone.
// Keys at x = 2 and 5 become root offsets 0 and 3, while the bone stays at 2. Run it once per
// bone: a second run would find the bone still and overwrite the offsets with zeros.
void AnimationClip::ExtractRootMotion(const std::string& bone) {
    AnimationTrack* track = nullptr;
    for (AnimationTrack& t : tracks)
        if (t.bone == bone) track = &t;
    if (!track || track->positions.empty()) return;
    const Vec3 start = track->positions.front().value;
    rootMotion.positions.clear();
    for (PositionKey& k : track->positions) {
        rootMotion.positions.push_back({k.time, Vec3(k.value.x - start.x, 0.0f, k.value.z - start.z)});
        k.value = Vec3(start.x, k.value.y, start.z);
    }
}

float AnimationClip::LocalTime(float t) const {
    if (length <= 0.0f) return 0.0f;
    if (!loop) return Mathf::Clamp(t, 0.0f, length);
    // With a length of 2, a time of 5 gives 1 and -0.5 gives 1.5, since the floor rounds down for
    // negative times too.
    float wrapped = t - std::floor(t / length) * length;
    // For a tiny negative time rounding can give the full length, which would lie outside the
    // loop.
    return wrapped >= length ? 0.0f : wrapped;
}

void AnimationClip::SegmentDelta(float a, float b, Vec3& pos, Quat& rot) const {
    Quat ra = rootMotion.HasRotations() ? rootMotion.SampleRotation(a) : Quat::identity();
    Quat inv = Quat::Inverse(ra);
    // The travel is expressed in the root's own frame at the segment's start, so it does not
    // depend on which way the clip faced there.
    Vec3 dp = rootMotion.HasPositions() ? inv * (rootMotion.SamplePosition(b) - rootMotion.SamplePosition(a))
                                        : Vec3::zero();
    Quat dr =
        rootMotion.HasRotations() ? (inv * rootMotion.SampleRotation(b)).Normalized() : Quat::identity();
    // Uses the rotation gathered so far, so it must come before that rotation takes in this
    // segment; this is what lets segments be chained across loops.
    pos += rot * dp;
    rot = (rot * dr).Normalized();
}

void AnimationClip::RootMotionDelta(float from, float to, Vec3& deltaPosition, Quat& deltaRotation) const {
    deltaPosition = Vec3::zero();
    deltaRotation = Quat::identity();
    // Standing still or playing backwards gives no motion.
    if (!HasRootMotion() || length <= 0.0f || to <= from) return;
    if (!loop) {
        SegmentDelta(Mathf::Clamp(from, 0.0f, length), Mathf::Clamp(to, 0.0f, length), deltaPosition,
                     deltaRotation);
        return;
    }
    // The step is cut at each loop end. With a length of 1, going from 0.75 to 2.25 adds up 0.75
    // to 1, 0 to 1 and 0 to 0.25; sampling just the two ends would lose the travel of the loops
    // between.
    float cycle = std::floor(from / length);
    float a = from - cycle * length;
    // Travel beyond the 64th loop of one step is dropped.
    for (int i = 0; i < kMaxLoopsPerStep; ++i) {
        float cycleEnd = (cycle + 1.0f) * length;
        if (to <= cycleEnd) {
            SegmentDelta(a, to - cycle * length, deltaPosition, deltaRotation);
            return;
        }
        SegmentDelta(a, length, deltaPosition, deltaRotation);
        cycle += 1.0f;
        a = 0.0f;
    }
}

// An event exactly at the start is left out unless asked for, and one at the end is raised, so
// steps that follow on from each other raise it once. The callback runs while the events are being
// walked, so it must not add any to this clip.
void AnimationClip::ForEachEventCrossed(float from, float to, bool includeFrom,
                                        const std::function<void(const AnimationEvent&)>& raise) const {
    if (events.empty() || to < from) return;
    if (!loop || length <= 0.0f) {
        // Past the end both limits equal the length, so a finished clip does not raise its last
        // event again.
        float a = Mathf::Clamp(from, 0.0f, length), b = Mathf::Clamp(to, 0.0f, length);
        for (const AnimationEvent& e : events)
            if ((e.time > a || (includeFrom && e.time == a)) && e.time <= b) raise(e);
        return;
    }
    float cycle = std::floor(from / length);
    for (int i = 0; i < kMaxLoopsPerStep && cycle * length <= to; ++i, cycle += 1.0f) {
        for (const AnimationEvent& e : events) {
            // Events are compared in running time: with a length of 1, a step from 0.75 to 1.25
            // passes over an event at 0.2 in the first loop and raises it at 1.2.
            float at = cycle * length + e.time;
            bool after = at > from || (includeFrom && at == from);
            if (after && at <= to) raise(e);
        }
    }
}
