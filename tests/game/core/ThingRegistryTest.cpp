/*
 * Tests the walk of ThingManager, which goes through the registered Things in passes spread over
 * several frames and sets their view, sight and reach flags. RegistryScene builds a camera, a
 * sight frame and the manager, and measures passes by watching the manager's pass counter. A new
 * Thing needs the end of one pass to join and another pass to be tested, so the tests run whole
 * passes before reading flags. The last tests check durability and identities without any scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameLayers.h"
#include "game/core/Thing.h"
#include "game/core/ThingManager.h"
#include "game/input/SiteManager.h"
#include "game/player/LerpCamera.h"
#include "physics/BoxCollider.h"
#include "render/Camera.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"

namespace {
struct Probed : Thing {};

// A camera at the origin looking along +z over a 1280 x 720 screen, the registry, and a sight
// frame whose corner markers stand at a quarter and three quarters of the screen.
struct RegistryScene {
    Scene scene;
    FrameLoop loop;
    ThingManager* manager = nullptr;
    Camera* camera = nullptr;

    RegistryScene() {
        Log::SetQuiet(true);
        // The screen's shape decides which world positions fall inside the view and the sight, so
        // it is fixed before the camera and canvas are built.
        Screen::width = 1280;
        Screen::height = 720;
        scene.BeginBuild();
        SceneObject& eye = scene.CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        eye.AddComponent<LerpCamera>();
        SceneObject& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        SceneObject& frame = canvasObject.CreateChild("Site");
        RectTransform& rt = frame.AddComponent<RectTransform>();
        // With no size of its own, the frame spans exactly from its lower to its upper anchors,
        // half of the canvas in each direction.
        rt.SetAnchors(Vec2(0.25f, 0.25f), Vec2(0.75f, 0.75f));
        rt.SetSizeDelta(Vec2(0, 0));
        // Only the sight's range (20) is read here: the rays' reach beyond Dizor.
        scene.CreateObject("Sight").AddComponent<SiteManager>();
        manager = &scene.CreateObject("ThingManager").AddComponent<ThingManager>();
        for (const auto& [name, corner] : {std::pair{"LB", Vec2(0, 0)}, std::pair{"RT", Vec2(1, 1)}}) {
            RectTransform& marker = frame.CreateChild(name).AddComponent<RectTransform>();
            // Each marker is pinned to one corner of the frame with no size or offset, so its
            // position is that corner: LB the lower left, RT the upper right.
            marker.SetAnchors(corner, corner);
            marker.SetSizeDelta(Vec2(0, 0));
            marker.SetAnchoredPosition(Vec2(0, 0));
            (std::string(name) == "LB" ? manager->SiteLeftBottom : manager->SiteRightTop) =
                Ref<RectTransform>(marker);
        }
        // Loading finishes only after both corner references are assigned, so the manager never
        // wakes with an incomplete sight.
        scene.FinishLoading();
        Frames(1);
    }
    ~RegistryScene() { Log::SetQuiet(false); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            loop.Step(scene, 1.0f / 60.0f);
    }

    // A Thing with one probe point at its own position, and a collider of its own unless told.
    Probed& Add(ThingType type, const Vec3& at, bool ownCollider = true) {
        SceneObject& obj = scene.CreateObject("Thing");
        obj.transform().SetPosition(at);
        if (ownCollider) obj.AddComponent<BoxCollider>(Vec3(1, 2, 1));
        Probed& thing = obj.AddComponent<Probed>();
        thing.thingType = type;
        thing.InSitePosList.emplace_back(obj.transform());
        thing.Initialize();
        return thing;
    }

    // Frames until the walk completes its next pass.
    int FramesOfNextPass() {
        // Called in the middle of a pass, this returns only the frames that were left of it. The
        // limit of 1000 makes a walk that never completes fail the test instead of hanging it.
        const int start = manager->passes();
        int frames = 0;
        while (manager->passes() == start && frames < 1000) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // Lines the walk up with the start of a pass, then measures one whole pass.
    int FramesPerPass() {
        // The first result is dropped because it may cover only the rest of a pass already under
        // way.
        FramesOfNextPass();
        return FramesOfNextPass();
    }
};
}  // namespace

TEST(ThingRegistry, APassTakesAFramePerBatchOf31PerEnemyInTheSightAndOneMore) {
    struct Case {
        int things;
        int enemiesInSight;
        int frames;
    };
    // The expected count is all Things divided by 31, rounded down, plus the enemies in the sight,
    // plus one. 30 Things give 0 + 0 + 1 = 1 and 31 give 2; 40 arms and 2 enemies give 1 + 2 + 1 =
    // 4.
    for (const Case c :
         {Case{0, 0, 1}, Case{31, 0, 2}, Case{62, 0, 3}, Case{30, 0, 1}, Case{10, 3, 4}, Case{40, 2, 4}}) {
        // A new scene for each case keeps the Things of one from counting in the next.
        RegistryScene world;
        for (int i = 0; i < c.things; ++i)
            world.Add(ThingType::Arm, Vec3(0, 0, -10.0f - i));  // behind the camera
        for (int i = 0; i < c.enemiesInSight; ++i)
            world.Add(ThingType::Enemy, Vec3(static_cast<float>(i) * 0.5f, 0, 10));
        world.FramesOfNextPass();  // the new Things enter the registry at the end of a pass
        EXPECT_EQ(world.FramesPerPass(), c.frames)
            << c.things << " Things, " << c.enemiesInSight << " in sight";
        EXPECT_EQ(world.manager->Things.size(), static_cast<size_t>(c.things + c.enemiesInSight));
    }
}

TEST(ThingRegistry, AThingJoinsAndLeavesOnlyAtTheEndOfAPass) {
    RegistryScene world;
    // Forty fillers exceed one batch of 31, so a pass pauses between frames and the test can act
    // in the middle of it.
    for (int i = 0; i < 40; ++i)
        world.Add(ThingType::Arm, Vec3(0, 0, -10));
    Probed& staying = world.Add(ThingType::Enemy, Vec3(0, 0, 8));
    world.FramesPerPass();
    ASSERT_TRUE(staying.InSite);
    // The walk now waits after its first batch: a newcomer and a leaver both wait for the pass's end.
    world.Frames(1);
    Probed& late = world.Add(ThingType::Enemy, Vec3(0, 0, 8));
    world.manager->RemoveThing(staying);
    // Removal will destroy the object, so its fate is followed through a reference that turns
    // false instead of through the raw Thing.
    Ref<SceneObject> leaving(staying.sceneObject());
    world.Frames(1);
    EXPECT_FALSE(world.manager->Things.Find(late.ThingId));
    // Removal has already been requested, yet the entry must stay until the pass ends, because the
    // walk is still going through the registry.
    EXPECT_TRUE(world.manager->Things.Find(staying.ThingId));
    EXPECT_TRUE(leaving);
    EXPECT_FALSE(late.InSite);
    // The walk has not reached the newcomer yet: its sight flag is off and its distance still
    // reads 10.
    EXPECT_EQ(late.DistanceWIthDizor, 10.0f);
    world.FramesOfNextPass();
    // One more frame leaves time for the requested destruction to be carried out.
    world.Frames(1);
    EXPECT_TRUE(world.manager->Things.Find(late.ThingId));
    // The id is read only through the reference, as the Thing may no longer exist here.
    EXPECT_FALSE(world.manager->Things.Find(leaving ? leaving->GetComponent<Probed>()->ThingId : "gone"));
    EXPECT_FALSE(leaving) << "its scene object is destroyed with the removal";
    // The newcomer joined at the end of the previous pass, so this is the first pass that can test
    // it.
    world.FramesOfNextPass();
    EXPECT_TRUE(late.InSite);
}

TEST(ThingRegistry, ADestroyedThingsEntryIsSkippedAndLeavesAtTheEndOfThePass) {
    RegistryScene world;
    for (int i = 0; i < 40; ++i)
        world.Add(ThingType::Arm, Vec3(0, 0, -10));
    Probed& gone = world.Add(ThingType::Arm, Vec3(0, 0, 5));
    Probed& kept = world.Add(ThingType::Enemy, Vec3(0, 0, 5));
    world.FramesPerPass();
    // Mid-pass, after the first batch: the walk meets the dead entry later in this pass.
    world.Frames(1);
    // Copied before Destroy, because the Thing's own id cannot be read once the object is gone.
    const std::string goneId = gone.ThingId;
    Destroy(gone.sceneObject());
    world.Frames(1);
    EXPECT_TRUE(world.manager->Things.Find(goneId)) << "the registry never changes while a pass walks it";
    world.FramesOfNextPass();
    EXPECT_FALSE(world.manager->Things.Find(goneId));
    // The 40 fillers and the surviving enemy remain.
    EXPECT_EQ(world.manager->Things.size(), 41u);
    EXPECT_TRUE(world.manager->Things.Find(kept.ThingId));
    EXPECT_EQ(world.FramesPerPass(), 3) << "two batches, one enemy in the sight, one more";
    EXPECT_TRUE(kept.InCamera);
    // Arms come and go for hours: the registry holds only the living.
    for (int round = 0; round < 5; ++round) {
        // Each arm is destroyed right after it is added, before any pass could take it in, so dead
        // newcomers are covered too. Entries left behind would take the count from 41 towards 141.
        for (int i = 0; i < 20; ++i)
            Destroy(world.Add(ThingType::Arm, Vec3(0, 0, -10)).sceneObject());
        world.FramesPerPass();
    }
    EXPECT_EQ(world.manager->Things.size(), 41u);
}

TEST(ThingRegistry, OnlyAnEnemysOwnColliderFirstOnTheRayMakesItReachable) {
    RegistryScene world;
    Probed& open = world.Add(ThingType::Enemy, Vec3(-1, 0, 10));
    // This enemy has no collider of its own; the child's box has the same size and place, so the
    // only difference from a reachable enemy is which object the collider sits on.
    Probed& childOnly = world.Add(ThingType::Enemy, Vec3(1, 0, 10), false);
    childOnly.sceneObject().CreateChild("Body").AddComponent<BoxCollider>(Vec3(1, 2, 1));
    // The wall below stands exactly halfway along the ray: from the origin to (0, 1.5, 12) the
    // line passes through (0, 0.75, 6). Moving either one without the other would open the view.
    Probed& hidden = world.Add(ThingType::Enemy, Vec3(0, 1.5f, 12));
    world.scene.CreateObject("Wall")
        .AddComponent<BoxCollider>(Vec3(0.6f, 0.6f, 0.2f))
        .transform()
        .SetPosition(Vec3(0, 0.75f, 6));
    // Far enough to the side to leave the sight but not the view. It has its own collider and
    // nothing in front, so only the sight test can keep it from being reachable.
    Probed& outside = world.Add(ThingType::Enemy, Vec3(7, 0, 10));
    world.FramesOfNextPass();
    world.FramesPerPass();
    EXPECT_TRUE(open.ReachRay);
    EXPECT_TRUE(childOnly.InSite);
    EXPECT_FALSE(childOnly.ReachRay) << "a collider on a child never counts";
    EXPECT_TRUE(hidden.InSite);
    EXPECT_FALSE(hidden.ReachRay) << "a wall in front";
    EXPECT_TRUE(outside.InCamera);
    EXPECT_FALSE(outside.InSite);
    EXPECT_FALSE(outside.ReachRay);
}

TEST(ThingRegistry, DizorsOwnBodyBetweenTheCameraAndAnEnemyHidesNothing) {
    RegistryScene world;
    Probed& striking = world.Add(ThingType::Enemy, Vec3(0, 0, 10));
    SceneObject& body = world.scene.CreateObject("Dizor");
    // The layer is what lets the ray pass. The body is as large as the post below and stands just
    // as squarely in the way, so without this line it would hide the enemy.
    body.layer = GameLayers::Player;
    body.AddComponent<BoxCollider>(Vec3(1, 3, 1)).transform().SetPosition(Vec3(0, 0, 5));
    // The post at (-1, 0, 5) is the midpoint of the line from the camera to this enemy, and it
    // keeps the default layer.
    Probed& behindPost = world.Add(ThingType::Enemy, Vec3(-2, 0, 10));
    world.scene.CreateObject("Post")
        .AddComponent<BoxCollider>(Vec3(1, 3, 1))
        .transform()
        .SetPosition(Vec3(-1, 0, 5));
    world.FramesOfNextPass();
    world.FramesPerPass();
    EXPECT_TRUE(striking.ReachRay);
    EXPECT_FALSE(behindPost.ReachRay) << "anything else in the way still hides";
}

TEST(ThingRegistry, ViewAndSightTestsIncludeTheirBounds) {
    // Points are in viewport units, 0 to 1 across the screen, with z as the depth. These two are
    // the sight's corners, the same quarter and three quarters as in the scene above.
    const Vec3 lo(0.25f, 0.25f, 0), hi(0.75f, 0.75f, 0);
    struct Case {
        Vec3 p;
        bool inCamera, inSite;
    };
    // The view accepts depths from 0 and the sight only from 3: a centred point at 2.9 is in view
    // but not in the sight, and at 3.0 it is in both. Points exactly on an edge count as inside.
    for (const Case c : {Case{{1.0f, 0.5f, 5}, true, false}, Case{{0.5f, 0.5f, 2.9f}, true, false},
                         Case{{0.5f, 0.5f, 3.0f}, true, true}, Case{{0.25f, 0.75f, 4}, true, true},
                         Case{{1.01f, 0.5f, 5}, false, false}, Case{{0.5f, 0.5f, -0.1f}, false, false},
                         Case{{0.5f, 0.5f, 0.0f}, true, false}, Case{{0.2f, 0.5f, 10}, true, false}}) {
        EXPECT_EQ(ThingManager::CheckInCamera(c.p, 0), c.inCamera) << c.p.x << "," << c.p.y << "," << c.p.z;
        EXPECT_EQ(ThingManager::CheckInSite(c.p, lo, hi, 0), c.inSite)
            << c.p.x << "," << c.p.y << "," << c.p.z;
    }
    // The last argument widens the bounds on each side, for the depth too: with 0.1, x may reach
    // 1.1 and y and z may go down to -0.1.
    EXPECT_TRUE(ThingManager::CheckInCamera(Vec3(1.05f, -0.05f, -0.1f), 0.1f));
    // A margin of 0.06 stretches the sight to 0.19 and 0.81, which just takes in 0.2 and 0.8.
    EXPECT_TRUE(ThingManager::CheckInSite(Vec3(0.2f, 0.8f, 5), lo, hi, 0.06f));
}

TEST(ThingRegistry, AThingWithoutProbePointsIsNeverInViewNorInTheSight) {
    RegistryScene world;
    Probed& blind = world.Add(ThingType::Enemy, Vec3(0, 0, 8));
    // The Thing stands straight ahead and would otherwise be seen. With no points to test, none
    // can pass, so all three flags stay off.
    blind.InSitePosList.clear();
    world.FramesOfNextPass();
    world.FramesPerPass();
    EXPECT_FALSE(blind.InCamera);
    EXPECT_FALSE(blind.InSite);
    EXPECT_FALSE(blind.ReachRay);
}

TEST(Things, DurabilityStopsAtZeroAndAtItsMaximum) {
    struct Case {
        float start, change, left;
        bool destroyed;
    };
    // The result tells whether durability reached zero. 100 - 150 is held at 0 and reports true,
    // 80 + 50 is capped at 100, and 0.5 left still counts as intact.
    for (const Case c : {Case{100, -150, 0, true}, Case{80, 50, 100, false}, Case{100, -100, 0, true},
                         Case{100, -99.5f, 0.5f, false}, Case{30, -10, 20, false}}) {
        // Created without a scene object, so changing durability must work on the Thing's own
        // fields alone.
        Probed thing;
        thing.Durability = c.start;
        EXPECT_EQ(thing.ChangeDurability(c.change), c.destroyed) << c.start << " " << c.change;
        EXPECT_FLOAT_EQ(thing.Durability, c.left);
    }
}

TEST(Things, IdentitiesAreFreshLowerCaseGuidTexts) {
    std::vector<std::string> ids;
    for (int i = 0; i < 50; ++i)
        ids.push_back(Thing::NewThingId());
    for (const std::string& id : ids) {
        ASSERT_EQ(id.size(), 36u);
        // Groups of 8 and 4 digits with their hyphens put the third group, which starts with the
        // version digit, at index 14.
        EXPECT_EQ(id[8], '-');
        EXPECT_EQ(id[14], '4') << "version 4 form";
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
    }
    // std::unique compares neighbours only, so the ids are sorted first to bring equal ones
    // together.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}
