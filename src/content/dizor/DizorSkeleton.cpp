/*
 * Forwards each call to one shared HumanoidRig, made on the first call to Rig(). Its address stays
 * fixed for the whole program, so a DizorPose can point to it.
 */
#include "content/dizor/DizorSkeleton.h"

namespace DizorSkeleton {
const HumanoidRig& Rig() {
    static const HumanoidRig rig;
    return rig;
}

const std::vector<Bone>& Bones() {
    return Rig().Bones();
}

int IndexOf(const std::string& name) {
    return Rig().IndexOf(name);
}

std::string PathOf(int bone) {
    return Rig().PathOf(bone);
}

SceneObject& Build(SceneObject& parent) {
    return Rig().Build(parent);
}

WorldPose Evaluate(const std::vector<Quat>& localRotations, const Vec3& rootPosition) {
    return Rig().Evaluate(localRotations, rootPosition);
}
}  // namespace DizorSkeleton
