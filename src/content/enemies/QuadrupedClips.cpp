/*
 * Computes a beast's five clips from its shape instead of loading them. BuildClips sets up a
 * ClipMaker, whose Clips() makes the looping walk, run and idle and then calls Attack and Hit for
 * the two that play once. Walk and run sample a pose function over one cycle, with Legs placing
 * the feet by the gait's phases; the others blend a few hand-set poses. Each pose starts from the
 * body's rest, so the bones must exist before any of this runs.
 */
#include "content/enemies/QuadrupedClips.h"

#include <cmath>
#include <functional>

#include "animation/AnimationClip.h"
#include "content/enemies/EnemyPose.h"

namespace QuadrupedKit {
std::string Named(const char* bone, int side) {
    return std::string(bone) + (side == 0 ? "_L" : "_R");
}

namespace {
constexpr float kPi = 3.14159265f;

// Holds the shape and body by reference and collects the clips as its methods run, so it must not
// outlive what it was made from.
struct ClipMaker {
    const Shape& s;
    const EnemyBody& body;
    EnemyClips clips;

    // Upper leg swing about x (positive back): forward at touch-down (phase 0), swept back evenly
    // while the foot is planted, eased forward again in the air.
    static float Swing(float q, float duty, float amp) {
        // Subtracting a leg's phase can make q negative, so it is wrapped into 0 to 1 first: -0.5
        // becomes 0.5.
        q -= std::floor(q);
        // Runs evenly from -amp to +amp, because the ground passes under a planted foot at a
        // steady speed. With duty 0.66 and amp 20 the leg is upright at q = 0.33.
        if (q < duty) return -amp + 2.0f * amp * (q / duty);
        const float t = (q - duty) / (1.0f - duty);
        // The smoothstep starts at +amp and ends at -amp, meeting the planted part at both ends
        // without a jump.
        return amp - 2.0f * amp * (t * t * (3.0f - 2.0f * t));
    }
    static float Lift(float q, float duty) {
        q -= std::floor(q);
        if (q < duty) return 0.0f;
        // Half a sine wave: zero at take-off and touch-down, 1 halfway through the air. With duty
        // 0.5 the peak comes at q = 0.75.
        return std::sin(kPi * (q - duty) / (1.0f - duty));
    }

    // The point of the cycle at which each foot touches down (left and right hind, left and right
    // fore), and the share of the cycle it then stays planted.
    struct LegPhases {
        float lh, rh, lf, rf, duty;
    };

    static LegPhases PhasesOf(Gait g, bool biped, bool walking) {
        // A biped ignores the gait. Its walking duty above 0.5 makes the two feet overlap on the
        // ground; the running duty below 0.5 leaves moments with neither foot down.
        if (biped) return {0.0f, 0.5f, 0.0f, 0.5f, walking ? 0.62f : 0.42f};
        switch (g) {
            case Gait::Stride:
                return {0.0f, 0.5f, 0.25f, 0.75f, 0.66f};  // left hind, left fore, right hind, right fore
            case Gait::Trot:
                return {0.0f, 0.5f, 0.5f, 0.0f, 0.5f};  // diagonal pairs together
            case Gait::Gallop:
                return {0.0f, 0.1f, 0.42f, 0.52f, 0.32f};  // hinds, then fores, then flight
        }
        return {0.0f, 0.5f, 0.25f, 0.75f, 0.66f};
    }

    // Bends the lower joints in proportion to the lift, so they are at rest while the foot is
    // planted. With fold 40 the shin turns up to 24 degrees and the hind foot 44 the other way,
    // which makes the foot clear the ground.
    void Legs(EnemyPose& p, float q, const LegPhases& ph, float amp, float fold) const {
        for (int side = 0; side < 2; ++side) {
            const float hq = q - (side == 0 ? ph.lh : ph.rh);
            const float lift = Lift(hq, ph.duty);
            p.Add(Named("Thigh", side), Vec3(Swing(hq, ph.duty, amp), 0, 0));
            p.Add(Named("Shin", side), Vec3(fold * 0.6f * lift, 0, 0));
            p.Add(Named("HindFoot", side), Vec3(-fold * 1.1f * lift, 0, 0));
            // A biped's arms take no part in the stride.
            if (s.biped) continue;
            const float fq = q - (side == 0 ? ph.lf : ph.rf);
            const float fl = Lift(fq, ph.duty);
            p.Add(Named("Upper", side), Vec3(Swing(fq, ph.duty, amp), 0, 0));
            p.Add(Named("Fore", side), Vec3(fold * fl, 0, 0));
            p.Add(Named("ForeFoot", side), Vec3(fold * 0.7f * fl, 0, 0));
        }
    }

    std::shared_ptr<AnimationClip> Cycle(const std::string& name, float length, int keys,
                                         const std::function<EnemyPose(float)>& pose) const {
        std::vector<std::pair<float, EnemyPose>> k;
        for (int i = 0; i <= keys; ++i) {
            const float q = static_cast<float>(i) / static_cast<float>(keys);
            // The last key takes the pose of phase 0, so the loop closes on exactly the pose it
            // began with.
            k.emplace_back(q * length, pose(i == keys ? 0.0f : q));
        }
        return EnemyPose::Clip(name, true, k);
    }

    EnemyPose Base() const { return EnemyPose(body); }

    void Clips() {
        const float h = s.hipHeight;
        // Walk: each foot in turn; the head nods twice a cycle and the tail swings once.
        const LegPhases walk = PhasesOf(s.walkGait, s.biped, true);
        // One cycle lasts as long as it takes to cover one stride at walking speed, which keeps
        // the feet in step with the movement: 2.3 / 1.8 gives about 1.28 s. The speed must not be
        // zero.
        clips.walk = Cycle("Walk", s.stride / s.walkSpeed, 8, [&](float q) {
            EnemyPose p = Base();
            Legs(p, q, walk, s.biped ? 24.0f : 20.0f, s.biped ? 30.0f : 40.0f);
            // The body is lowest at q = 0 and 0.5, when a hind foot touches down, and highest
            // halfway between.
            p.Lift(-0.015f * h * std::cos(4.0f * kPi * q));
            p.Add("Neck", Vec3(4.0f * std::sin(4.0f * kPi * q), 0, 0));
            p.Add("Tail1", Vec3(0, 10.0f * std::sin(2.0f * kPi * q), 0));
            // The lag of 0.8 radians, about an eighth of a cycle, makes the swing travel down the
            // tail.
            p.Add("Tail2", Vec3(0, 8.0f * std::sin(2.0f * kPi * q - 0.8f), 0));
            if (s.biped) {
                p.Add("Hips", Vec3(0, 6.0f * std::sin(2.0f * kPi * q), 0));
                p.Add("Chest", Vec3(0, -8.0f * std::sin(2.0f * kPi * q), 0));
            }
            return p;
        });
        // Run: a gallop gathers the legs under the body and stretches them out, with a moment in
        // the air; a biped's run leans in and swings the tail against the stride.
        const LegPhases run = PhasesOf(s.runGait, s.biped, false);
        // Bipeds are excluded because PhasesOf gives them their own phases whatever the gait says.
        const bool gallop = !s.biped && s.runGait == Gait::Gallop;
        clips.run = Cycle("Run", s.runStride / s.runSpeed, 8, [&](float q) {
            EnemyPose p = Base();
            Legs(p, q, run, gallop ? 36.0f : 30.0f, gallop ? 42.0f : 40.0f);
            if (gallop) {
                // Stretched at 0.25 (fores reaching), gathered at 0.75 (hinds under the chest).
                const float flex = std::sin(2.0f * kPi * (q - 0.0f));
                p.Add("Hips", Vec3(10.0f * flex, 0, 0));
                p.Add("Chest", Vec3(-12.0f * flex, 0, 0));
                // Positive from 0.55 through the end of the cycle to 0.05 of the next, with the
                // peak at 0.8; the max keeps the body from sinking during the rest of the stride.
                p.Lift(0.07f * h * std::max(0.0f, std::sin(2.0f * kPi * (q - 0.55f))));
                p.Add("Tail1", Vec3(-12.0f, 0, 0));
                p.Add("Neck", Vec3(6.0f * flex, 0, 0));
            } else {
                // Opposite to the walk: highest near the change from one support to the other,
                // lowest in the middle of each.
                p.Lift(0.03f * h * std::cos(4.0f * kPi * q));
                p.Add("Neck", Vec3(5.0f * std::sin(4.0f * kPi * q), 0, 0));
                p.Add("Tail1", Vec3(-6.0f, 14.0f * std::sin(2.0f * kPi * q), 0));
                p.Add("Tail2", Vec3(0, 10.0f * std::sin(2.0f * kPi * q - 0.8f), 0));
                if (s.biped) {
                    p.Add("Hips", Vec3(4.0f, 8.0f * std::sin(2.0f * kPi * q), 0));
                    p.Add("Chest", Vec3(0, -10.0f * std::sin(2.0f * kPi * q), 0));
                }
            }
            return p;
        });
        // Idle: breathing, a look to each side, the tail swishing.
        EnemyPose rest = Base(), left = Base(), right = Base();
        left.Turn("Neck", Vec3(-4, -12, 0)).Turn("Head", Vec3(-6, -14, 0)).Turn("Tail1", Vec3(0, 14, 0));
        left.Turn("Spine", Vec3(-2, 0, 0)).Turn("Jaw", Vec3(4, 0, 0));
        right.Turn("Neck", Vec3(3, 10, 0)).Turn("Head", Vec3(4, 16, 0)).Turn("Tail1", Vec3(0, -12, 0));
        right.Turn("Spine", Vec3(1, 0, 0)).Turn("Tail2", Vec3(0, -10, 0));
        // While it looks right it shifts its weight: a fore paw lifts and sets down (a biped eases
        // its hips over instead).
        if (s.biped)
            right.Turn("Hips", Vec3(0, 4, 2)).Turn("Chest", Vec3(0, -5, 0));
        else
            right.Turn(Named("Upper", 1), Vec3(-10, 0, 0))
                .Turn(Named("Fore", 1), Vec3(28, 0, 0))
                .Turn(Named("ForeFoot", 1), Vec3(12, 0, 0));
        // Rest comes first, last and between the two looks, so the loop has no seam and the head
        // passes through the middle.
        clips.idle = EnemyPose::Clip("Idle", true,
                                     {{0.0f, rest}, {1.3f, left}, {2.6f, rest}, {3.9f, right}, {5.2f, rest}});
        Attack();
        Hit();
    }

    // The bite: rears back with the jaw opening, lunges with the head down and forward, snaps shut.
    void Attack() {
        // Shifts of the root scale with trunk and hip height, so large and small beasts lunge in
        // proportion.
        const float t = s.trunkLength, h = s.hipHeight;
        EnemyPose rest = Base(), back = Base(), lunge = Base(), snap = Base();
        back.root += Vec3(0, 0.02f * h, -0.12f * t);
        back.Turn("Neck", Vec3(-22, 0, 0)).Turn("Head", Vec3(-12, 0, 0)).Turn("Jaw", Vec3(28, 0, 0));
        back.Turn("Chest", Vec3(-6, 0, 0)).Turn("Tail1", Vec3(-15, 0, 0));
        for (int side = 0; side < 2; ++side) {
            back.Turn(Named("Thigh", side), Vec3(-12, 0, 0)).Turn(Named("Shin", side), Vec3(12, 0, 0));
            if (!s.biped)
                back.Turn(Named("Upper", side), Vec3(-16, 0, 0)).Turn(Named("Fore", side), Vec3(10, 0, 0));
        }
        lunge.root += Vec3(0, -0.06f * h, 0.28f * t);
        lunge.Turn("Neck", Vec3(24, 0, 0)).Turn("Head", Vec3(10, 0, 0)).Turn("Jaw", Vec3(40, 0, 0));
        lunge.Turn("Chest", Vec3(8, 0, 0)).Turn("Tail1", Vec3(-22, 0, 0));
        for (int side = 0; side < 2; ++side) {
            lunge.Turn(Named("Thigh", side), Vec3(18, 0, 0));
            if (!s.biped)
                lunge.Turn(Named("Upper", side), Vec3(-30, 0, 0)).Turn(Named("Fore", side), Vec3(-10, 0, 0));
            else
                lunge.Turn(Named("Upper", side), Vec3(-30, 0, 0));
        }
        // Copying the lunge keeps root, legs, chest and tail where they are; just the jaw and head
        // change for the snap.
        snap = lunge;
        snap.Turn("Jaw", Vec3(-2, 0, 0)).Turn("Head", Vec3(16, 0, 0));
        const float length = s.biped ? 1.1f : 0.85f;
        clips.attack = EnemyPose::Clip("Attack", false,
                                       {{0.0f, rest},
                                        {0.3f * length, back},
                                        {0.44f * length, lunge},
                                        {0.52f * length, snap},
                                        {length, rest}});
        // The blow falls between the lunge at 0.44 and the snap at 0.52 of the clip, as the jaws
        // close: 0.425 s into a quadruped's 0.85 s.
        clips.attack->AddEvent(0.5f * length, "AttackEvent");
    }

    // A hit throws the head up and the body back, then it recovers.
    void Hit() {
        const float t = s.trunkLength, h = s.hipHeight;
        EnemyPose rest = Base(), jerk = Base();
        jerk.root += Vec3(0, 0.04f * h, -0.16f * t);
        jerk.Turn("Neck", Vec3(-16, 6, 0)).Turn("Head", Vec3(-10, 10, 0)).Turn("Jaw", Vec3(18, 0, 0));
        jerk.Turn("Spine", Vec3(-6, 0, 4)).Turn("Chest", Vec3(-8, 0, 0)).Turn("Tail1", Vec3(-25, 0, 0));
        for (int side = 0; side < 2; ++side) {
            jerk.Turn(Named("Thigh", side), Vec3(-10, 0, 0));
            if (!s.biped) jerk.Turn(Named("Upper", side), Vec3(-20, 0, 0));
        }
        // The same pose at 0.09 and 0.22 s holds the jerk briefly before the slower recovery.
        clips.hit =
            EnemyPose::Clip("Hit", false, {{0.0f, rest}, {0.09f, jerk}, {0.22f, jerk}, {0.55f, rest}});
    }
};
}  // namespace

EnemyClips BuildClips(const Shape& shape, const EnemyBody& body) {
    ClipMaker m{shape, body, {}};
    m.Clips();
    return m.clips;
}
}  // namespace QuadrupedKit
