/*
 * Builds a humanoid skeleton from body proportions and works out where its bones end up. The
 * constructor lists the bones parent first, and index maps each name to its place in that list.
 * Build and Evaluate each run through the list once and rely on this order to find a parent's
 * result ready. HumanoidPose keeps its turns in the same order.
 */
#include "content/humanoid/HumanoidRig.h"

#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace {
// The wrists look along the forearm (+z out of the fist, +y toward the thumb), so that a hand goal
// that looks at a target and an arm held in the hand both point where the fist points.
Quat WristRest() {
    return Quat::LookRotation(Vec3(0, -1, 0), Vec3(0, 0, 1));
}
}  // namespace

// Each length has to be listed here; one left out would stay the same size while the body grew
// around it.
HumanoidProportions HumanoidProportions::Scaled(float s) const {
    HumanoidProportions p = *this;
    for (float* f :
         {&p.hipHeight,     &p.spine,        &p.chest,       &p.neck,     &p.head,      &p.headTop,
          &p.shoulderWidth, &p.shoulderRise, &p.upperArm,    &p.forearm,  &p.hipWidth,  &p.hipDrop,
          &p.thigh,         &p.shin,         &p.ankleToToes, &p.toesDrop, &p.soleDepth, &p.heelBack,
          &p.heelFront,     &p.toeDepth,     &p.toeTip})
        *f *= s;
    return p;
}

HumanoidRig::HumanoidRig() : HumanoidRig(HumanoidProportions()) {}

HumanoidRig::HumanoidRig(const Proportions& p) : lengths(p) {
    auto add = [&](const std::string& name, const char* parent, Vec3 offset, Quat rest = Quat::identity()) {
        // The parent must already be added: a name not found gives -1, which marks a root.
        const int parentIndex = parent ? IndexOf(parent) : -1;
        index[name] = static_cast<int>(bones.size());
        bones.push_back(Bone{name, parentIndex, offset, rest});
    };
    add(kRoot, nullptr, {0, p.hipHeight, 0});
    add("Spine1_M", kRoot, {0, p.spine, 0});
    add("Chest_M", "Spine1_M", {0, p.chest, 0});
    add("Neck_M", "Chest_M", {0, p.neck, 0});
    add("Head_M", "Neck_M", {0, p.head, 0});
    add(kHeadEnd, "Head_M", {0, p.headTop, 0});
    for (const char* side : {"R", "L"}) {
        const float s = side[0] == 'R' ? 1.0f : -1.0f;
        const std::string sh = std::string("Shoulder_") + side, el = std::string("Elbow_") + side,
                          wr = std::string("Wrist_") + side;
        add(sh, "Chest_M", {p.shoulderWidth * s, p.shoulderRise, 0});
        add(el, sh.c_str(), {0, -p.upperArm, 0});
        add(wr, el.c_str(), {0, -p.forearm, 0}, WristRest());
        // The hand slot sits in the fist, as far out as the forearm is long against Dizor's.
        const float hand = p.forearm / 0.27f;
        // In the wrist's turned frame z runs out of the fist: a forearm of 0.27 puts the slot
        // 0.075 out, one of 0.54 puts it 0.15 out. The small y shift is opposite on the two sides.
        add(side[0] == 'R' ? kRightHand : kLeftHand, wr.c_str(), {0, 0.01f * s * hand, 0.075f * hand});
    }
    for (const char* side : {"R", "L"}) {
        const float s = side[0] == 'R' ? 1.0f : -1.0f;
        const std::string hip = std::string("Hip_") + side, knee = std::string("Knee_") + side,
                          ankle = std::string("Ankle_") + side, toes = std::string("Toes_") + side;
        add(hip, kRoot, {p.hipWidth * s, -p.hipDrop, 0});
        add(knee, hip.c_str(), {0, -p.thigh, 0});
        add(ankle, knee.c_str(), {0, -p.shin, 0});
        add(toes, ankle.c_str(), {0, -p.toesDrop, p.ankleToToes});
    }
}

int HumanoidRig::IndexOf(const std::string& name) const {
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

std::string HumanoidRig::PathOf(int bone) const {
    // Walks up to the root and puts each parent in front, so the path starts with the root's own
    // name. HumanoidPose::Key files a clip's keys under these paths.
    std::string path = bones[bone].name;
    for (int p = bones[bone].parent; p >= 0; p = bones[p].parent)
        path = bones[p].name + "/" + path;
    return path;
}

SceneObject& HumanoidRig::Build(SceneObject& parent) const {
    std::vector<SceneObject*> made;
    for (const Bone& b : bones) {
        // The made list runs parallel to bones, so b.parent finds the object built for the parent
        // earlier in the loop.
        SceneObject& o = b.parent < 0 ? parent.CreateChild(b.name) : made[b.parent]->CreateChild(b.name);
        o.transform().SetLocalPosition(b.offset);
        o.transform().SetLocalRotation(b.rest);
        made.push_back(&o);
    }
    return *made.front();
}

HumanoidRig::WorldPose HumanoidRig::Evaluate(const std::vector<Quat>& localRotations,
                                             const Vec3& rootPosition) const {
    WorldPose w;
    w.position.resize(bones.size());
    w.rotation.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        // Bones past the end of the given list stay at rest.
        const Quat local = i < localRotations.size() ? localRotations[i] : bones[i].rest;
        if (bones[i].parent < 0) {
            // The given position takes the place of the root's own offset.
            w.position[i] = rootPosition;
            w.rotation[i] = local;
            continue;
        }
        const int p = bones[i].parent;
        // The offset turns with the parent, not with the bone itself: on an upright body, a hip
        // turned -90 about x brings the knee level with it, a thigh's length in front.
        w.position[i] = w.position[p] + w.rotation[p] * bones[i].offset;
        w.rotation[i] = (w.rotation[p] * local).Normalized();
    }
    return w;
}

std::vector<Quat> HumanoidRig::RestRotations() const {
    std::vector<Quat> r;
    for (const Bone& b : bones)
        r.push_back(b.rest);
    return r;
}

// HumanoidPose::Key writes no keys for these, so a clip made from poses leaves them as they sit on
// their parents.
bool HumanoidRig::IsHelper(const std::string& name) {
    return name == kHeadEnd || name == kRightHand || name == kLeftHand;
}
