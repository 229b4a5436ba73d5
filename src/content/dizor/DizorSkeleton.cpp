#include "content/dizor/DizorSkeleton.h"

#include <unordered_map>

#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace DizorSkeleton {
namespace {
// The wrists look along the forearm (+z out of the fist, +y toward the thumb), so that a hand goal
// that looks at a target and an arm held in the hand both point where the fist points.
Quat WristRest() {
    return Quat::LookRotation(Vec3(0, -1, 0), Vec3(0, 0, 1));
}

std::vector<Bone> MakeBones() {
    std::vector<Bone> b;
    auto add = [&](const char* name, const char* parent, Vec3 offset, Quat rest = Quat::identity()) {
        int p = -1;
        for (size_t i = 0; parent && i < b.size(); ++i)
            if (b[i].name == parent) p = static_cast<int>(i);
        b.push_back(Bone{name, p, offset, rest});
    };
    add("Root_M", nullptr, {0, 0.98f, 0});
    add("Spine1_M", "Root_M", {0, 0.10f, 0});
    add("Chest_M", "Spine1_M", {0, 0.16f, 0});
    add("Neck_M", "Chest_M", {0, 0.21f, 0});
    add("Head_M", "Neck_M", {0, 0.08f, 0});
    add("HeadEnd_M", "Head_M", {0, 0.26f, 0});
    for (const char* side : {"R", "L"}) {
        const float s = side[0] == 'R' ? 1.0f : -1.0f;
        const std::string sh = std::string("Shoulder_") + side, el = std::string("Elbow_") + side,
                          wr = std::string("Wrist_") + side;
        add(sh.c_str(), "Chest_M", {0.205f * s, 0.17f, 0});
        add(el.c_str(), sh.c_str(), {0, -0.3f, 0});
        add(wr.c_str(), el.c_str(), {0, -0.27f, 0}, WristRest());
        add(side[0] == 'R' ? kRightHand : kLeftHand, wr.c_str(), {0, 0.01f * s, 0.075f});
    }
    for (const char* side : {"R", "L"}) {
        const float s = side[0] == 'R' ? 1.0f : -1.0f;
        const std::string hip = std::string("Hip_") + side, knee = std::string("Knee_") + side,
                          ankle = std::string("Ankle_") + side, toes = std::string("Toes_") + side;
        add(hip.c_str(), "Root_M", {0.10f * s, -0.05f, 0});
        add(knee.c_str(), hip.c_str(), {0, -0.43f, 0});
        add(ankle.c_str(), knee.c_str(), {0, -0.42f, 0});
        add(toes.c_str(), ankle.c_str(), {0, -0.045f, 0.11f});
    }
    return b;
}
}  // namespace

const std::vector<Bone>& Bones() {
    static const std::vector<Bone> bones = MakeBones();
    return bones;
}

int IndexOf(const std::string& name) {
    static const std::unordered_map<std::string, int> index = [] {
        std::unordered_map<std::string, int> m;
        for (size_t i = 0; i < Bones().size(); ++i)
            m[Bones()[i].name] = static_cast<int>(i);
        return m;
    }();
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

std::string PathOf(int bone) {
    const auto& bones = Bones();
    std::string path = bones[bone].name;
    for (int p = bones[bone].parent; p >= 0; p = bones[p].parent)
        path = bones[p].name + "/" + path;
    return path;
}

SceneObject& Build(SceneObject& parent) {
    std::vector<SceneObject*> made;
    for (const Bone& b : Bones()) {
        SceneObject& o = b.parent < 0 ? parent.CreateChild(b.name) : made[b.parent]->CreateChild(b.name);
        o.transform().SetLocalPosition(b.offset);
        o.transform().SetLocalRotation(b.rest);
        made.push_back(&o);
    }
    return *made.front();
}

WorldPose Evaluate(const std::vector<Quat>& localRotations, const Vec3& rootPosition) {
    const auto& bones = Bones();
    WorldPose w;
    w.position.resize(bones.size());
    w.rotation.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const Quat local = i < localRotations.size() ? localRotations[i] : bones[i].rest;
        if (bones[i].parent < 0) {
            w.position[i] = rootPosition;
            w.rotation[i] = local;
            continue;
        }
        const int p = bones[i].parent;
        w.position[i] = w.position[p] + w.rotation[p] * bones[i].offset;
        w.rotation[i] = (w.rotation[p] * local).Normalized();
    }
    return w;
}
}  // namespace DizorSkeleton
