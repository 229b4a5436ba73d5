/*
 * Holds a skeleton pose as Euler turns on top of each bone's rest rotation, and writes it to a
 * clip or straight onto scene objects. LocalRotations does the conversion that both Key and Apply
 * use. Clip blends whole poses between the given keys and calls Key at even time steps. Turns are
 * stored in the order of the body's bones, and the pose only points to that body, which must
 * therefore outlive it.
 */
#include "content/enemies/EnemyPose.h"

#include <algorithm>
#include <cmath>

#include "animation/AnimationClip.h"
#include "content/enemies/EnemyBody.h"
#include "content/enemies/EnemyBodyKit.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

EnemyPose::EnemyPose(const EnemyBody& b) : body(&b), turn(b.bones.size()), root(b.bones.front().offset) {}

Vec3& EnemyPose::Bone(const std::string& name) {
    const int i = body->BoneIndex(name);
    if (i < 0) {
        // Cleared on each miss, so additions to unknown names do not pile up.
        spare = Vec3::zero();
        return spare;
    }
    return turn[i];
}

std::vector<Quat> EnemyPose::LocalRotations() const {
    std::vector<Quat> r;
    r.reserve(turn.size());
    // The turn is applied within the rest frame, so a zero turn gives the rest rotation.
    for (size_t i = 0; i < turn.size(); ++i)
        r.push_back((body->bones[i].rest * Quat::Euler(turn[i].x, turn[i].y, turn[i].z)).Normalized());
    return r;
}

void EnemyPose::Key(AnimationClip& clip, float time) const {
    const std::vector<Quat> rot = LocalRotations();
    for (size_t i = 0; i < rot.size(); ++i) {
        const std::string path = EnemyBodyKit::BonePath(*body, static_cast<int>(i));
        clip.AddRotationKey(path, time, rot[i]);
        // Only the root gets a position key; the other bones keep the offsets they were built
        // with.
        if (i == 0) clip.AddPositionKey(path, time, root);
    }
}

void EnemyPose::Apply(SceneObject& rootBone) const {
    const std::vector<Quat> rot = LocalRotations();
    for (size_t i = 0; i < rot.size(); ++i) {
        SceneObject* bone = i == 0 ? &rootBone : rootBone.FindDeep(body->bones[i].name, true);
        if (!bone) continue;
        bone->transform().SetLocalRotation(rot[i]);
        if (i == 0) bone->transform().SetLocalPosition(root);
    }
}

// Angles are mixed as plain numbers, not along the shortest arc: halfway from 350 to 10 is 180.
// Both poses should belong to the same body.
EnemyPose EnemyPose::Lerp(const EnemyPose& a, const EnemyPose& b, float t) {
    EnemyPose p = a;
    for (size_t i = 0; i < p.turn.size(); ++i)
        p.turn[i] = a.turn[i] + (b.turn[i] - a.turn[i]) * t;
    p.root = a.root + (b.root - a.root) * t;
    return p;
}

std::shared_ptr<AnimationClip> EnemyPose::Clip(const std::string& name, bool loop,
                                               const std::vector<std::pair<float, EnemyPose>>& keys,
                                               float rate) {
    // Needs at least one key, with times in rising order.
    const float length = keys.back().first;
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    const int n = static_cast<int>(keys.size());
    auto at = [&](int i) -> const EnemyPose& {
        // A loop treats its first n - 1 keys as a ring: with 5 keys, -1 reads key 3 and 4 reads
        // key 0. The last key's pose is thus never read, only its time. Without a loop the end
        // keys repeat.
        if (loop && n > 1) return keys[((i % (n - 1)) + (n - 1)) % (n - 1)].second;
        return keys[std::clamp(i, 0, n - 1)].second;
    };
    // Rounded up: 0.33 seconds at 20 per second gives 7 steps, hence 8 keys, the last one at the
    // clip's end.
    const int samples = std::max(2, static_cast<int>(std::ceil(length * rate)));
    for (int s = 0; s <= samples; ++s) {
        const float time = length * static_cast<float>(s) / static_cast<float>(samples);
        int seg = 0;
        while (seg + 2 < n && keys[seg + 1].first <= time)
            ++seg;
        const float t0 = keys[seg].first, t1 = keys[std::min(seg + 1, n - 1)].first;
        // Equal times, as with a single key, give 0 instead of a division by zero.
        const float u = t1 > t0 ? std::clamp((time - t0) / (t1 - t0), 0.0f, 1.0f) : 0.0f;
        const EnemyPose &p0 = at(seg - 1), &p1 = at(seg), &p2 = at(seg + 1), &p3 = at(seg + 2);
        EnemyPose p = p1;
        for (size_t b = 0; b < p.turn.size(); ++b)
            p.turn[b] = Vec3::CatmullRom(p0.turn[b], p1.turn[b], p2.turn[b], p3.turn[b], u);
        p.root = Vec3::CatmullRom(p0.root, p1.root, p2.root, p3.root, u);
        p.Key(*clip, time);
    }
    return clip;
}
