#pragma once

#include <functional>
#include <string>
#include <vector>

#include "animation/AnimationEvent.h"
#include "animation/AnimationTrack.h"

// Keys for a set of bones over `length` seconds, moments reported as events, and how far the
// whole character travels (root motion). Clips are shared by every animator that plays them.
class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float seconds, bool looping)
        : name(std::move(clipName)), length(seconds), loop(looping) {}

    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    // Sorted by time.
    std::vector<AnimationEvent> events;
    // Displacement and turn of the character's root over the clip, in the character's own space.
    AnimationTrack rootMotion;

    // The track of `bone`, added when it has none yet.
    AnimationTrack& Track(const std::string& bone);
    const AnimationTrack* FindTrack(const std::string& bone) const;
    // Keys are kept sorted by time whatever order they come in.
    void AddPositionKey(const std::string& bone, float time, const Vec3& value);
    void AddRotationKey(const std::string& bone, float time, const Quat& value);
    void AddEvent(float time, std::string functionName);
    void AddEvent(float time, std::string functionName, int intParameter);

    // Moves the horizontal travel of `bone` into the root-motion curve, leaving the bone bobbing
    // in place: a walk authored as a moving hip becomes a walk that moves the character.
    void ExtractRootMotion(const std::string& bone);
    bool HasRootMotion() const { return rootMotion.HasPositions() || rootMotion.HasRotations(); }

    // Play-head seconds (growing without bound for a looping clip) to seconds into the clip.
    float LocalTime(float t) const;
    // Root travel from play-head time `from` to `to` (to >= from), expressed in the character's frame
    // at `from`; a looping clip adds one whole cycle's travel for every loop passed.
    void RootMotionDelta(float from, float to, Vec3& deltaPosition, Quat& deltaRotation) const;
    // Every event the play head passes moving from `from` to `to` (play-head seconds), once per pass,
    // in order. An event exactly at `from` counts only when `includeFrom` (a state just entered).
    void ForEachEventCrossed(float from, float to, bool includeFrom,
                             const std::function<void(const AnimationEvent&)>& raise) const;

private:
    void AddEvent(AnimationEvent e);
    void SegmentDelta(float a, float b, Vec3& pos, Quat& rot) const;
};
