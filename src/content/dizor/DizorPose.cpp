/*
 * Binds the humanoid pose to Dizor's rig, replacing whichever rig a converted pose came with.
 */
#include "content/dizor/DizorPose.h"

#include "content/dizor/DizorSkeleton.h"

DizorPose::DizorPose() : HumanoidPose(DizorSkeleton::Rig()) {}

DizorPose::DizorPose(const HumanoidPose& pose) : HumanoidPose(pose) {
    rig = &DizorSkeleton::Rig();
}

DizorPose DizorPose::Standing() {
    return HumanoidPose::Standing(DizorSkeleton::Rig());
}
