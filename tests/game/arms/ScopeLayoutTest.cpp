/*
 * Aims and releases a sniper rifle and compares the HUD controls that are really active with the
 * table InputUIManager::Shows gives for each layout.
 */
#include <gtest/gtest.h>

#include "game/arms/Sniper.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "support/HudFixture.h"

namespace {
// Controls expected to be hidden are listed too, so one left over from the previous layout fails
// the test.
const char* const kControls[] = {"Turn",  "GetOff", "Aim",  "Throw", "Attack", "Fire",    "Left",
                                 "Right", "Accel",  "Back", "Stop",  "Move",   "TankFire"};

// A control that is missing altogether fails the test and counts as hidden, so the null pointer is
// never followed.
bool Shown(HudScene& hud, const char* name) {
    Transform* t = hud.canvas->sceneObject().transform().Find(name);
    EXPECT_TRUE(t) << name;
    return t && t->sceneObject().activeSelf();
}
}  // namespace

TEST(ScopeLayout, AimingTheRifleLeavesOnlyAimAndFireAndReleasingBringsBackTheFirearmLayout) {
    HudScene hud;
    hud.Show(UIType::FireArm);
    SceneObject& obj = hud.scene.CreateObject("Sniper");
    obj.AddComponent<RigidBody>();
    obj.AddComponent<BoxCollider>(Vec3(0.1f, 0.2f, 1.2f));
    Sniper& sniper = obj.AddComponent<Sniper>();
    ASSERT_TRUE(sniper.Initialized);

    struct Step {
        bool aim;
        UIType layout;
    };
    // The order matters: the second step starts from the scope layout and so tests the way back.
    for (const Step& step : {Step{true, UIType::Sniper}, Step{false, UIType::FireArm}}) {
        SCOPED_TRACE(step.aim ? "aimed" : "released");
        sniper.InputAim(step.aim);
        hud.Frames(40);
        for (const char* name : kControls)
            EXPECT_EQ(Shown(hud, name), InputUIManager::Shows(step.layout, name)) << name;
    }
}
