#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "math/Quat.h"
#include "math/Vec3.h"

class AnimationClip;
class SceneObject;
struct EnemyBody;

// One pose of an enemy's skeleton: each bone turned from its rest by Euler angles (degrees, the
// engine's rule: a positive x turns forward downward, so a hanging leg swings back) and the root
// bone's position. Clips are a few such key poses eased through (EnemyPose::Clip).
struct EnemyPose {
    explicit EnemyPose(const EnemyBody& body);

    const EnemyBody* body;
    std::vector<Vec3> turn;
    Vec3 root;

    // The turn of a bone by name; a name the body lacks lands in a slot nobody reads.
    Vec3& Bone(const std::string& name);
    EnemyPose& Turn(const std::string& name, const Vec3& degrees) {
        Bone(name) = degrees;
        return *this;
    }
    EnemyPose& Add(const std::string& name, const Vec3& degrees) {
        Bone(name) += degrees;
        return *this;
    }
    EnemyPose& Lift(float y) {
        root.y += y;
        return *this;
    }

    std::vector<Quat> LocalRotations() const;
    void Key(AnimationClip& clip, float time) const;
    // Puts the bones below `rootBone` (itself included) into this pose.
    void Apply(SceneObject& rootBone) const;

    static EnemyPose Lerp(const EnemyPose& a, const EnemyPose& b, float t);

    // A clip through key poses at the given seconds, eased through each key (Catmull-Rom, the
    // first and last keys of a loop joined), sampled at `rate` keys per second. A looping clip's
    // last key is its first again.
    static std::shared_ptr<AnimationClip> Clip(const std::string& name, bool loop,
                                               const std::vector<std::pair<float, EnemyPose>>& keys,
                                               float rate = 20.0f);

private:
    Vec3 spare;
};
