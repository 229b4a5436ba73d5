/*
 * Builds the rooftop scene, has Dizor take up one arm and judges from bone positions how he
 * carries, raises and lowers it. Each case makes its own Holding, whose constructor loads the
 * scene, taps the arm and steps the loop until the pose has settled. After that, input goes in
 * through the scene's InputProxy and time moves on only through Frames, so a new input shows in
 * the bones only once frames have been stepped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "content/RooftopScene.h"
#include "content/arms/ArmTemplate.h"
#include "game/arms/Arm.h"
#include "game/core/GameLayers.h"
#include "game/input/InputProxy.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"

namespace {
// The real Dizor on the rooftop scene's street with an arm of one kind in his hand.
struct Holding {
    Scene scene;
    FrameLoop loop;
    DizorController* dizor = nullptr;
    Arm* arm = nullptr;

    explicit Holding(ItemType kind) {
        Log::SetQuiet(true);
        RegisterGameLayers();
        Screen::width = 1280;
        Screen::height = 720;
        scene.BeginBuild();
        RooftopScene::Build(scene);
        scene.FinishLoading();
        dizor = scene.FindObjectOfType<DizorController>();
        const Vec3 at = dizor->transform().position() + Vec3(1, 0.3f, 1);
        arm = scene.Instantiate(ArmTemplate::Of(kind), at, Quat::identity()).GetComponent<Arm>();
        // Two frames pass between creating the arm and tapping it, and 90 more, one and a half
        // seconds, before a test reads a bone.
        Frames(2);
        arm->TapThis();
        Frames(90);
    }
    ~Holding() { Log::SetQuiet(false); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            loop.Step(scene, 1.0f / 60.0f);
    }
    Vec3 Bone(const char* name) const {
        const Transform* t = FindDeep(dizor->transform(), name);
        // A missing bone fails the test under its name, but the zero vector lets the remaining
        // checks run without a null access.
        EXPECT_TRUE(t) << name;
        return t ? t->position() : Vec3::zero();
    }
    // Depth first, the object itself before its children, so if two objects share a name the first
    // in child order wins.
    static const Transform* FindDeep(const Transform& t, const char* name) {
        if (t.sceneObject().name == name) return &t;
        for (int i = 0; i < t.childCount(); ++i)
            if (const Transform* found = FindDeep(t.GetChild(i), name)) return found;
        return nullptr;
    }
    void Aim(bool value) {
        // 40 frames are two thirds of a second, time for the arm to reach its new pose before the
        // caller measures.
        InputProxy::Ins(scene)->InputAim(value);
        Frames(40);
    }
};

float Degrees(const Vec3& a, const Vec3& b) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN,
    // hence the clamp.
    return std::acos(std::clamp(Vec3::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f)) * 57.29578f;
}
}  // namespace

// Neither aimed nor fired, a fire arm is carried low; aimed or fired, a one-handed arm points at the
// camera's aim point, and a two-handed one has the support hand on its front grip.
TEST(ArmCarry, AFireArmIsCarriedLowUntilAimedThenRaisedWithTheLeftHandOnItsGrip) {
    {
        Holding h(ItemType::Handgun);
        EXPECT_LT(h.Bone("RightHandPos").y, h.Bone("Shoulder_R").y - 0.25f) << "carried low";
        auto pointed = [&h] {
            const Transform& c = LerpCamera::Ins(h.scene)->transform();
            // The point lies 50 units off the camera's axis at 100 ahead, about 27 degrees, so an
            // arm held merely parallel to the camera's forward misses the 15 degree limit.
            const Vec3 p = c.position() + c.forward() * 100.0f + c.right() * 40.0f + c.up() * 30.0f;
            const Vec3 shoulder = h.Bone("Shoulder_R");
            return Degrees(h.Bone("RightHandPos") - shoulder, p - shoulder);
        };
        h.Aim(true);
        EXPECT_LT(pointed(), 15.0f) << "aimed where the camera looks";
        h.Aim(false);
        EXPECT_LT(h.Bone("RightHandPos").y, h.Bone("Shoulder_R").y - 0.25f) << "lowered again";
        InputProxy::Ins(h.scene)->InputFire(true);
        h.Frames(40);
        EXPECT_LT(pointed(), 15.0f) << "raised to fire from the hip";
        InputProxy::Ins(h.scene)->InputFire(false);
    }
    for (ItemType kind : {ItemType::AssaultRifle, ItemType::ShotGun, ItemType::Sniper, ItemType::FlameThrower,
                          ItemType::RocketLauncher}) {
        SCOPED_TRACE(Arm::KindName(kind));
        Holding h(kind);
        // The lines below dereference the grip, so a kind without one must stop the test here.
        ASSERT_TRUE(h.arm->LeftIKTransform);
        EXPECT_LT(h.arm->LeftIKTransform->position().y, h.Bone("Shoulder_R").y - 0.2f) << "carried low";
        h.Aim(true);
        EXPECT_LT((h.Bone("LeftHandPos") - h.arm->LeftIKTransform->position()).Magnitude(), 0.08f)
            << "the left hand on the front grip "
            << (h.Bone("LeftHandPos") - h.arm->LeftIKTransform->position()).Magnitude();
        const Vec3 barrel = h.arm->transform().forward();
        // A dot product of 0.9 between the two directions allows about 26 degrees between them.
        EXPECT_GT(Vec3::Dot(barrel, h.dizor->transform().forward()), 0.9f) << "the barrel points ahead";
    }
}
