/*
 * Builds Dizor's action and arm-holding clips by handing a few key poses, each with its time, to
 * Keyed. The one-shot clips (Damage, Take, Throw) start and end standing, while the looping ones
 * end on the pose they began with, so the loop closes without a jump. Strike and release events
 * sit at the same times as the poses they belong to, so moving such a key means moving its event
 * too.
 */
#include <cmath>

#include "content/dizor/DizorClipTools.h"
#include "content/dizor/DizorClips.h"

namespace DizorClips {
namespace {
using namespace DizorClipTools;

// Fists up by the chin, knees soft: between kicks.
DizorPose Guard() {
    DizorPose p;
    p.Hips(4.0f, 0);
    p.Spine(6.0f);
    p.Head(-6.0f);
    p.Arm('R', 48.0f, 14.0f, 118.0f, -20.0f);
    p.Arm('L', 55.0f, 12.0f, 122.0f, -20.0f);
    p.Leg('R', 14.0f, 5.0f, 22.0f, 4.0f);
    p.Leg('L', 14.0f, 5.0f, 22.0f, 4.0f);
    p.Ground();
    return p;
}

enum class KickKind { Front, Round, High };

// The kicking leg chambered (knee high), extended at the hit, and chambered again.
void KickPoses(std::vector<std::pair<float, DizorPose>>& keys, float t0, char side, KickKind kind) {
    // The leg that stands. Leg and Arm take the side themselves, so only the hip and spine turns
    // need the sign `s` to mirror a left kick.
    const char other = side == 'R' ? 'L' : 'R';
    const float s = side == 'R' ? 1.0f : -1.0f;
    DizorPose chamber = Guard(), strike = Guard(), back = Guard();
    const float abduct = kind == KickKind::Round ? 78.0f : 4.0f;
    // The chamber lifts the thigh 10 more than the strike: a high kick chambers at 110 and strikes
    // at 100, a round one at 72 and 62.
    const float flex = kind == KickKind::High ? 100.0f : (kind == KickKind::Round ? 62.0f : 80.0f);
    chamber.Leg(side, flex + 10.0f, abduct, 115.0f, -10.0f);
    strike.Leg(side, flex, abduct, kind == KickKind::High ? 0.0f : 6.0f, -25.0f);
    back.Leg(side, flex, abduct, 105.0f, -10.0f);
    for (DizorPose* p : {&chamber, &strike, &back}) {
        p->Leg(other, 8.0f, 4.0f, 18.0f, 8.0f);
        if (kind == KickKind::Round) {
            p->Hips(-6.0f, -40.0f * s, -24.0f * s);
            p->Spine(-4.0f, 20.0f * s, 12.0f * s);
        } else {
            p->Hips(-10.0f, 8.0f * s);
            p->Spine(-6.0f, -6.0f * s);
        }
        // Guard grounded these poses with both legs alike; the legs and hips have changed since,
        // so they are grounded again.
        p->Ground();
    }
    strike.Arm(side, 10.0f, 30.0f, 60.0f);
    // A kick ends in guard at t0 + 0.62, which is the next kick's t0. The third, with t0 = 1.24,
    // chambers at 1.41, strikes at 1.53, and is back in guard at 1.86.
    keys.push_back({t0 + 0.17f, chamber});
    keys.push_back({t0 + 0.29f, strike});
    keys.push_back({t0 + 0.42f, back});
    keys.push_back({t0 + 0.62f, Guard()});
}

// The arm held low and forward, muzzle toward the ground a few steps ahead: how he carries a fire
// arm while not aiming it.
DizorPose Carried(bool both) {
    DizorPose p;
    p.Spine(3.0f, both ? 0.0f : 2.0f);
    p.Head(-2.0f);
    if (both) {
        p.Arm('R', -45.0f, 0.0f, 112.0f);
        p.Arm('L', 45.0f, -41.0f, 14.0f);
    } else {
        p.Arm('R', 30.0f, -4.0f, 36.0f);
        p.Arm('L', 4.0f, 8.0f, 16.0f);
    }
    return p;
}

// The pitch is shared out between spine, head and arms, so no single joint makes the whole turn.
DizorPose Aimed(float aimAngle, bool both) {
    DizorPose p;
    // Measured from level, which is 10. At aimAngle 60 `up` is 50: the spine gets -12.5, the head
    // -22.5 and the one-handed right arm 88 + 37.5 = 125.5. At -40 the signs turn and that arm
    // drops to 50.5.
    const float up = aimAngle - 10.0f;
    p.Spine(-up * 0.25f, both ? 0.0f : 4.0f);
    p.Head(-up * 0.45f, both ? 0.0f : -4.0f);
    if (both) {
        // The grip close before the chest, the left arm long under the barrel to the front grip.
        p.Arm('R', -40.0f + up * 0.75f, 0.0f, 130.0f);
        p.Arm('L', 56.0f + up * 0.7f, -41.0f, 10.0f);
    } else {
        p.Arm('R', 88.0f + up * 0.75f, -6.0f, 4.0f);
        // The same angles as in Carried, so the free arm's own joints stay still while the other
        // is raised or lowered.
        p.Arm('L', 4.0f, 8.0f, 16.0f);
    }
    return p;
}
}  // namespace

Clip Damage() {
    DizorPose hit = DizorPose::Standing();
    hit.Spine(-20.0f, 8.0f);
    hit.Head(-22.0f, -8.0f);
    hit.Arm('R', -8.0f, 38.0f, 42.0f);
    hit.Arm('L', -4.0f, 34.0f, 48.0f);
    DizorPose recoil = DizorPose::Standing();
    recoil.Spine(8.0f);
    recoil.Head(8.0f);
    // The snap to the hit takes 0.09 s and the return 0.41 s, through a recoil that bends the
    // spine the other way.
    return Keyed(
        "Damage", false,
        {{0.0f, DizorPose::Standing()}, {0.09f, hit}, {0.28f, recoil}, {0.5f, DizorPose::Standing()}});
}

Clip Take() {
    DizorPose reach = DizorPose::Standing();
    reach.Spine(30.0f, -8.0f);
    reach.Head(18.0f);
    reach.Arm('R', 72.0f, 6.0f, 8.0f);
    reach.Arm('L', 12.0f, 12.0f, 25.0f);
    // Copied from the reach so that only the right arm moves between the two keys.
    DizorPose grab = reach;
    grab.Arm('R', 66.0f, 4.0f, 30.0f);
    DizorPose lift = DizorPose::Standing();
    lift.Spine(6.0f);
    lift.Arm('R', 40.0f, 8.0f, 70.0f);
    return Keyed("Take", false,
                 {{0.0f, DizorPose::Standing()},
                  {0.25f, reach},
                  {0.35f, grab},
                  {0.55f, lift},
                  {0.75f, DizorPose::Standing()}});
}

Clip Throw() {
    DizorPose windUp = DizorPose::Standing();
    windUp.Spine(-10.0f, 38.0f);
    windUp.Head(-4.0f, -30.0f);
    windUp.Arm('R', -35.0f, 105.0f, 85.0f, 30.0f);
    windUp.Arm('L', 62.0f, 18.0f, 12.0f);
    DizorPose release = DizorPose::Standing();
    release.Spine(16.0f, -26.0f);
    release.Head(-6.0f, 20.0f);
    release.Arm('R', 120.0f, 30.0f, 12.0f);
    release.Arm('L', 10.0f, 30.0f, 40.0f);
    // Head and left arm stay as at the release; only the spine and the throwing arm swing on.
    DizorPose follow = release;
    follow.Spine(24.0f, -36.0f);
    follow.Arm('R', 60.0f, -20.0f, 20.0f);
    auto clip = Keyed("Throw", false,
                      {{0.0f, DizorPose::Standing()},
                       {0.3f, windUp},
                       {0.42f, release},
                       {0.6f, follow},
                       {0.95f, DizorPose::Standing()}});
    // The launch reads how long the throw was wound up; only after it does the wind-up restart at 0.
    clip->AddEvent(0.42f, "ThrowEvent");
    // At 0.85 of 0.95 s this comes at about 0.89 of the clip, ahead of the state's exit at its
    // end.
    clip->AddEvent(0.85f, "OnThrow");
    return clip;
}

Clip Hit() {
    DizorPose raised = DizorPose::Standing();
    raised.Spine(-6.0f, 22.0f);
    raised.Arm('R', 150.0f, 28.0f, 48.0f);
    raised.Arm('L', 30.0f, 14.0f, 60.0f);
    DizorPose strike = DizorPose::Standing();
    strike.Spine(18.0f, -24.0f);
    strike.Arm('R', 45.0f, -6.0f, 6.0f);
    strike.Arm('L', 20.0f, 22.0f, 50.0f);
    DizorPose across = DizorPose::Standing();
    across.Spine(6.0f, -32.0f);
    across.Arm('R', 85.0f, -34.0f, 70.0f, -20.0f);
    across.Arm('L', 20.0f, 18.0f, 55.0f);
    DizorPose backhand = DizorPose::Standing();
    backhand.Spine(12.0f, 26.0f);
    backhand.Arm('R', 62.0f, 58.0f, 10.0f);
    backhand.Arm('L', 25.0f, 16.0f, 55.0f);
    // The `across` key carries no event: it only brings the arm over to the other side, from where
    // the backhand swings out.
    auto clip = Keyed("Hit", true,
                      {{0.0f, raised}, {0.2f, strike}, {0.42f, across}, {0.6f, backhand}, {0.8f, raised}});
    clip->AddEvent(0.2f, "AttackEvent", 1);
    clip->AddEvent(0.6f, "AttackEvent", 2);
    return clip;
}

Clip Kick() {
    // This guard is the first key; KickPoses appends the rest in rising time, up to the guard at
    // 2.48 that closes the loop.
    std::vector<std::pair<float, DizorPose>> keys{{0.0f, Guard()}};
    KickPoses(keys, 0.0f, 'R', KickKind::Front);
    KickPoses(keys, 0.62f, 'L', KickKind::Front);
    KickPoses(keys, 1.24f, 'R', KickKind::Round);
    KickPoses(keys, 1.86f, 'R', KickKind::High);
    auto clip = Keyed("Kick", true, keys);
    for (int i = 0; i < 4; ++i)
        clip->AddEvent(0.29f + 0.62f * static_cast<float>(i), "AttackEvent", i + 1);
    return clip;
}

Clip Ready(bool bothHands) {
    const DizorPose p = Carried(bothHands);
    // Two equal keys a second apart hold the pose still and give the clip a length.
    return Keyed(bothHands ? "ReadyBoth" : "Ready", true, {{0.0f, p}, {1.0f, p}});
}

Clip Aim(float aimAngle, bool bothHands) {
    // The cast drops the fraction, so -40 gives "Aim-40", but 10.2 and 10.8 would both be named
    // "Aim10".
    const std::string name =
        std::string(bothHands ? "AimBoth" : "Aim") + std::to_string(static_cast<int>(aimAngle));
    const DizorPose p = Aimed(aimAngle, bothHands);
    return Keyed(name, true, {{0.0f, p}, {1.0f, p}});
}
}  // namespace DizorClips
