/*
 * Plays a handgun shot from input to damage with a working sight. LiveSight lays out the sight's
 * rectangle and hands its corner markers to the registry, the sight locks what stands inside, and
 * held fire makes the current arm shoot. Two enemies on opposite sides of Dizor show that only the
 * one in view is hurt.
 */
#include <gtest/gtest.h>

#include "ArmScene.h"
#include "game/arms/Handgun.h"
#include "game/core/ThingManager.h"
#include "game/input/InputProxy.h"
#include "game/player/ArmManager.h"
#include "scene/Screen.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace {
// The arm scene with the sight made real: a rectangle on a canvas whose corners the registry's walk
// reads, refreshed by its own step every frame.
struct LiveSight : ArmScene {
    LiveSight() {
        Screen::width = 1280;
        Screen::height = 720;
        SceneObject& canvas = scene.CreateObject("HudCanvas");
        canvas.AddComponent<Canvas>();
        SceneObject& frame = canvas.CreateChild("Frame");
        RectTransform& rt = frame.AddComponent<RectTransform>();
        // With no size delta the frame covers the middle 60 percent of its parent: on a 1280 by
        // 720 canvas, 256 to 1024 across and 144 to 576 up.
        rt.SetAnchors(Vec2(0.2f, 0.2f), Vec2(0.8f, 0.8f));
        rt.SetSizeDelta(Vec2(0, 0));
        for (const auto& [name, corner] : {std::pair{"LB", Vec2(0, 0)}, std::pair{"RT", Vec2(1, 1)}}) {
            RectTransform& marker = frame.CreateChild(name).AddComponent<RectTransform>();
            // Both anchors on one corner and no size make the marker a point that follows that
            // corner when the frame is resized.
            marker.SetAnchors(corner, corner);
            marker.SetSizeDelta(Vec2(0, 0));
            marker.SetAnchoredPosition(Vec2(0, 0));
            (std::string(name) == "LB" ? things->SiteLeftBottom : things->SiteRightTop) =
                Ref<RectTransform>(marker);
        }
        site->SetEnabled(true);
        dizorObject->layer = GameLayers::Player;
    }
};
}  // namespace

TEST(RoadOfAShot, AHeldHandgunHurtsTheEnemyInFrontByItsPowerAtItsRateAndSparesTheOneBehindDizor) {
    LiveSight s;
    Handgun& gun = s.Make<Handgun>();
    s.arms->Take(gun);
    ASSERT_EQ(s.arms->currentArm.get(), &gun);
    s.site->SetSite(gun.UsuallySite);
    Transform& rig = LerpCamera::Ins(s.scene)->transform();
    Vec3 ahead = rig.forward();
    // Dropping the camera's pitch keeps both enemies on the ground, exactly 8 units from the
    // origin.
    ahead.y = 0;
    ahead = ahead.Normalized();
    Enemy& front = s.Place(EnemyType::Trex, 1, ahead * 8.0f);
    Enemy& back = s.Place(EnemyType::Trex, 1, ahead * -8.0f);
    // So much durability that neither dies during the burst, which would cut the count of shots
    // short.
    for (Enemy* e : {&front, &back})
        e->MaxDurability = e->Durability = 1e6f;
    s.Run(2.0f);
    ASSERT_EQ(s.site->LockedOnEnemys.size(), 1u) << "the sight locks the enemy in front ";
    EXPECT_EQ(s.site->LockedOnEnemys[0].second.get(), &front);

    s.input->InputFire(true);
    s.Run(1.0f);
    s.input->InputFire(false);
    // The first held frame fires, then a shot about every quarter second (interval 0.5 counted twice).
    const float shots = (front.MaxDurability - front.Durability) / gun.UsePower;
    // Shots at 0, 0.25, 0.5 and 0.75 s make four; the one due at 1.0 s may fall just inside or
    // outside the hold.
    EXPECT_GE(shots, 4.0f);
    EXPECT_LE(shots, 5.0f);
    EXPECT_FLOAT_EQ(back.Durability, back.MaxDurability);
}
