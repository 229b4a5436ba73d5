/*
 * Sets up the get-up clips and the lying and seated poses as hand-written joint angles. Each
 * get-up is a list of timed key poses that runs from a lying pose to DizorPose::Standing(), and
 * DizorClipTools::Keyed makes the clip from it. While the body lies, sits up or kneels, its root
 * is written by hand; once the feet carry him, OnGround works the root out from the leg angles, so
 * it must come after the angles are set.
 */
#include "content/dizor/DizorClipTools.h"
#include "content/dizor/DizorClips.h"
#include "content/dizor/DizorSkeleton.h"

namespace DizorClips {
namespace {
// Where the hips of a body lying on the ground are: the rag doll's root bone sits this high above it.
constexpr float kLyingHipHeight = 0.105f;

// Shifts the body along the ground so that the feet are centred on (0, z).
void PlantFeet(DizorPose& p, float z) {
    // The pose is evaluated with its current root, so the ankle positions already include it and
    // the correction is a plain difference. An ankle midpoint at z = -0.1 with a target of 0 moves
    // the root forward by 0.1.
    const DizorSkeleton::WorldPose w = DizorSkeleton::Evaluate(p.LocalRotations(), p.root);
    const Vec3 mid =
        (w.position[DizorSkeleton::IndexOf("Ankle_R")] + w.position[DizorSkeleton::IndexOf("Ankle_L")]) *
        0.5f;
    p.root.x -= mid.x;
    p.root.z += z - mid.z;
}

// The feet on the real ground, which lies kLyingHipHeight below Dizor's origin during a get-up.
void OnGround(DizorPose& p, float footZ) {
    // PlantFeet changes x and z and leaves the height to Ground, so the two do not undo each
    // other.
    PlantFeet(p, footZ);
    p.Ground(-kLyingHipHeight);
}
}  // namespace

DizorPose LyingOnBack() {
    DizorPose p;
    p.Hips(-90.0f, 0);
    p.Head(-6.0f);
    p.Leg('R', 2.0f, 5.0f, 6.0f, -18.0f);
    p.Leg('L', 2.0f, 5.0f, 6.0f, -18.0f);
    p.Arm('R', 4.0f, 16.0f, 14.0f);
    p.Arm('L', 4.0f, 16.0f, 14.0f);
    // Sitting up draws the feet in and the hips rise over them, so he stands up a little past where
    // his hips lay: the hips start behind his origin, and he ends with his feet on it.
    p.root = Vec3(0, 0, -0.3f);
    return p;
}

DizorPose LyingOnFront() {
    DizorPose p;
    p.Hips(90.0f, 0);
    p.Head(-30.0f, 20.0f);
    p.Leg('R', 0.0f, 6.0f, 8.0f, -65.0f);
    p.Leg('L', 0.0f, 6.0f, 8.0f, -65.0f);
    p.Arm('R', 30.0f, 50.0f, 100.0f);
    p.Arm('L', 30.0f, 50.0f, 100.0f);
    p.root = Vec3(0, 0, -0.05f);
    return p;
}

Clip GetUpFromBack() {
    DizorPose propped;
    propped.Hips(-84.0f, 0);
    propped.Spine(42.0f);
    propped.Head(24.0f);
    propped.Arm('R', -30.0f, 22.0f, 70.0f);
    propped.Arm('L', -30.0f, 22.0f, 70.0f);
    propped.Leg('R', 45.0f, 6.0f, 80.0f, -10.0f);
    propped.Leg('L', 30.0f, 6.0f, 50.0f, -10.0f);
    // The root matches LyingOnBack and the sitting key, so the hips stay put on the ground for the
    // first 0.8 of the clip while the torso comes up.
    propped.root = Vec3(0, 0.0f, -0.3f);

    DizorPose sitting;
    sitting.Hips(-50.0f, 0);
    sitting.Spine(40.0f);
    sitting.Head(8.0f);
    sitting.Arm('R', -48.0f, 16.0f, 6.0f);
    sitting.Arm('L', -48.0f, 16.0f, 6.0f);
    sitting.Leg('R', 95.0f, 8.0f, 128.0f, -17.0f);
    sitting.Leg('L', 95.0f, 8.0f, 128.0f, -17.0f);
    sitting.root = Vec3(0, 0.0f, -0.3f);

    DizorPose crouch;
    crouch.Hips(36.0f, 0);
    crouch.Spine(26.0f);
    crouch.Head(-18.0f);
    crouch.Arm('R', 72.0f, 12.0f, 14.0f);
    crouch.Arm('L', 72.0f, 12.0f, 14.0f);
    crouch.Leg('R', 116.0f, 10.0f, 135.0f, 55.0f);
    crouch.Leg('L', 116.0f, 10.0f, 135.0f, 55.0f);
    OnGround(crouch, 0.0f);

    DizorPose rising;
    rising.Hips(16.0f, 0);
    rising.Spine(12.0f);
    rising.Head(-6.0f);
    rising.Arm('R', 28.0f, 12.0f, 30.0f);
    rising.Arm('L', 28.0f, 12.0f, 30.0f);
    rising.Leg('R', 46.0f, 5.0f, 70.0f, 40.0f);
    rising.Leg('L', 46.0f, 5.0f, 70.0f, 40.0f);
    OnGround(rising, 0.0f);

    return DizorClipTools::Keyed("GetUpFB", false,
                                 {{0.0f, LyingOnBack()},
                                  {0.4f, propped},
                                  {0.8f, sitting},
                                  {1.25f, crouch},
                                  {1.65f, rising},
                                  {2.05f, DizorPose::Standing()}});
}

Clip GetUpFromFront() {
    DizorPose pushUp;
    pushUp.Hips(78.0f, 0);
    pushUp.Spine(-36.0f);
    pushUp.Head(-18.0f);
    pushUp.Arm('R', 80.0f, 16.0f, 12.0f);
    pushUp.Arm('L', 80.0f, 16.0f, 12.0f);
    pushUp.Leg('R', 0.0f, 6.0f, 12.0f, -65.0f);
    pushUp.Leg('L', 0.0f, 6.0f, 12.0f, -65.0f);
    pushUp.root = Vec3(0, 0.02f, -0.05f);

    DizorPose allFours;
    allFours.Hips(62.0f, 0);
    allFours.Spine(24.0f);
    allFours.Head(-24.0f);
    allFours.Arm('R', 84.0f, 8.0f, 6.0f);
    allFours.Arm('L', 84.0f, 8.0f, 6.0f);
    allFours.Leg('R', 62.0f, 6.0f, 92.0f, -60.0f);
    allFours.Leg('L', 62.0f, 6.0f, 92.0f, -60.0f);
    // Heights count from an origin 0.105 above the ground, so 0.36 puts the hips 0.465 above it.
    // The z of -0.05 is shared by the keys from LyingOnFront to kneel, which keeps him from
    // sliding.
    allFours.root = Vec3(0, 0.36f, -0.05f);

    DizorPose kneel;
    kneel.Hips(48.0f, 0);
    kneel.Spine(22.0f);
    kneel.Head(-16.0f);
    kneel.Arm('R', 60.0f, 14.0f, 20.0f);
    kneel.Arm('L', 60.0f, 14.0f, 20.0f);
    // The right hip bends to 125 and the left to 50: the right foot comes forward under him while
    // the left knee stays behind.
    kneel.Leg('R', 125.0f, 8.0f, 118.0f, 20.0f);
    kneel.Leg('L', 50.0f, 6.0f, 100.0f, -55.0f);
    kneel.root = Vec3(0, 0.42f, -0.05f);

    DizorPose rising;
    rising.Hips(20.0f, 0);
    rising.Spine(14.0f);
    rising.Head(-6.0f);
    rising.Arm('R', 30.0f, 12.0f, 30.0f);
    rising.Arm('L', 30.0f, 12.0f, 30.0f);
    rising.Leg('R', 50.0f, 5.0f, 62.0f, 28.0f);
    rising.Leg('L', 40.0f, 5.0f, 66.0f, 36.0f);
    OnGround(rising, 0.0f);

    return DizorClipTools::Keyed("GetUpFF", false,
                                 {{0.0f, LyingOnFront()},
                                  {0.4f, pushUp},
                                  {0.85f, allFours},
                                  {1.3f, kneel},
                                  {1.7f, rising},
                                  {2.05f, DizorPose::Standing()}});
}

DizorPose Seated() {
    DizorPose p;
    p.Hips(-6.0f, 0);
    p.Spine(10.0f);
    p.Head(-4.0f);
    p.Leg('R', 80.0f, 12.0f, 78.0f, 0.0f);
    p.Leg('L', 80.0f, 12.0f, 78.0f, 0.0f);
    p.Arm('R', 52.0f, 8.0f, 40.0f);
    p.Arm('L', 52.0f, 8.0f, 40.0f);
    // The seat bears the weight here, so the hips get a fixed height of 0.11 above it and the feet
    // are not grounded.
    p.root = Vec3(0, 0.11f, 0);
    return p;
}
}  // namespace DizorClips
