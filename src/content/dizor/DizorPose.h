#pragma once

#include "content/humanoid/HumanoidPose.h"

// One pose of Dizor's skeleton (DizorSkeleton), written with the humanoid pose's anatomical terms.
struct DizorPose : HumanoidPose {
    DizorPose();
    // The pose of another humanoid pose on Dizor's rig (the same bones, so the same angles).
    DizorPose(const HumanoidPose& pose);  // NOLINT: Lerp and Mirrored give Dizor's poses back

    DizorPose Mirrored() const { return HumanoidPose::Mirrored(); }
    static DizorPose Standing();
    static DizorPose Lerp(const DizorPose& a, const DizorPose& b, float t) {
        return HumanoidPose::Lerp(a, b, t);
    }
};
