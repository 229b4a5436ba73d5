/*
 * Checks how the sight picks enemies to lock, fades its colour, changes its size and finds the
 * nearest point on a line. SightScene builds a canvas, the sight image and the enemy registry, and
 * the tests set distance and reach by hand instead of moving enemies about. A frame has to run
 * before such a change shows in the locks, outlines or colour. Fades and resizes are given 30
 * frames or slightly more, as half a second is 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAnim.h"
#include "game/enemies/EnemyManager.h"
#include "game/input/SiteManager.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace {
struct Plain : Enemy {};

// The sight image with its manager, the enemy registry, and enemies whose measured distance and
// reach the test sets as the registry's walk would.
struct SightScene {
    Scene scene;
    FrameLoop loop;
    SiteManager* site = nullptr;
    Image* image = nullptr;
    EnemyManager* enemies = nullptr;

    SightScene() {
        // Log quietness is shared by the whole process, so the destructor turns it off again.
        Log::SetQuiet(true);
        scene.BeginBuild();
        SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& obj = canvas.CreateChild("Site");
        obj.AddComponent<RectTransform>().SetSizeDelta(Vec2(600, 600));
        image = &obj.AddComponent<Image>();
        site = &obj.AddComponent<SiteManager>();
        // Starting at the clear colour keeps a fade from another colour out of the tests.
        image->color = site->ClearColor;
        enemies = &scene.CreateObject("EnemyManager").AddComponent<EnemyManager>();
        scene.FinishLoading();
        Frames(1);
    }
    ~SightScene() { Log::SetQuiet(false); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            loop.Step(scene, 1.0f / 60.0f);
    }

    Plain& Add(float distance, bool reach) {
        SceneObject& obj = scene.CreateObject("Enemy");
        obj.AddComponent<EnemyAnim>();
        Plain& e = obj.AddComponent<Plain>();
        e.Initialize();
        // Set after Initialize, so that nothing it assigns can replace the test's values.
        e.DistanceWIthDizor = distance;
        e.ReachRay = reach;
        e.InSite = reach;
        return e;
    }

    // Keeps the container's own order, which the tests rely on to check that the nearest comes
    // first.
    std::vector<std::string> Locked() const {
        std::vector<std::string> ids;
        for (const auto& entry : site->LockedOnEnemys)
            ids.push_back(entry.first);
        return ids;
    }
    static bool Outlined(const Enemy& e) { return e.GetComponent<EnemyAnim>()->OutLined; }
};
}  // namespace

TEST(Sight, LocksTheNearestReachableEnemiesInRangeUpToItsCount) {
    SightScene world;
    // Enemies are added out of order of distance, so the expected order cannot come from the order
    // of adding. The reachable ones within range stand at 5, 9, 15 and 20, and the default count
    // takes 5 and 9.
    Plain& far = world.Add(15, true);
    Plain& near = world.Add(5, true);
    Plain& blocked = world.Add(3, false);
    Plain& outOfRange = world.Add(20.5f, true);
    Plain& second = world.Add(9, true);
    Plain& atRange = world.Add(20, true);
    world.Frames(1);
    EXPECT_EQ(world.Locked(), (std::vector<std::string>{near.ThingId, second.ThingId}))
        << "two, nearest first";
    EXPECT_TRUE(SightScene::Outlined(near));
    EXPECT_TRUE(SightScene::Outlined(second));
    for (const Plain* e : {&far, &blocked, &outOfRange, &atRange})
        EXPECT_FALSE(SightScene::Outlined(*e));

    // A newcomer nearer than the second takes its place in the same frame.
    far.DistanceWIthDizor = 7;
    world.Frames(1);
    EXPECT_EQ(world.Locked(), (std::vector<std::string>{near.ThingId, far.ThingId}));
    EXPECT_FALSE(SightScene::Outlined(second));
    EXPECT_TRUE(SightScene::Outlined(far));

    // With a wider count the one exactly at the range is locked; the one beyond never is.
    world.site->SetSite(std::make_shared<SiteInfo>(Vec2(600, 600), 20.0f, 10));
    world.Frames(1);
    EXPECT_EQ(world.Locked().size(), 4u);
    EXPECT_TRUE(SightScene::Outlined(atRange));
    EXPECT_FALSE(SightScene::Outlined(outOfRange));
}

TEST(Sight, ADeadOrRemovedEnemyIsLetGoOfAtTheNextRefresh) {
    SightScene world;
    Plain& e = world.Add(5, true);
    world.Frames(1);
    ASSERT_EQ(world.Locked().size(), 1u);
    // Removal takes the enemy off the registry, yet its outline is still read below and has to be
    // off.
    world.enemies->RemoveEnemy(e);
    world.Frames(1);
    EXPECT_TRUE(world.Locked().empty());
    EXPECT_FALSE(SightScene::Outlined(e));
}

TEST(Sight, TurnsRedOnceWhileLockedAndBackOnceWhenNot) {
    SightScene world;
    Plain& e = world.Add(5, true);
    world.Frames(1);
    EXPECT_EQ(world.site->targetColor, world.site->LockOnColor);
    // One frame more than the half second, so rounding in the summed frame times cannot leave the
    // fade unfinished.
    world.Frames(31);
    EXPECT_EQ(world.image->color, world.site->LockOnColor) << "the fade lands within half a second";

    e.ReachRay = false;
    world.Frames(1);
    EXPECT_EQ(world.site->targetColor, world.site->ClearColor);
    const Color first = world.image->color;
    EXPECT_NE(first, world.site->LockOnColor);
    // Later frames ask again but restart nothing: the fade keeps closing in, never back at its start.
    world.Frames(1);
    const Color second = world.image->color;
    // A fade restarted in each frame would stand at the same distance both times, so the distance
    // must strictly shrink.
    EXPECT_LT(std::abs(second.g - world.site->ClearColor.g), std::abs(first.g - world.site->ClearColor.g));
    world.Frames(30);
    EXPECT_EQ(world.image->color, world.site->ClearColor);
}

TEST(Sight, EqualSightsDoNotRestartTheResizeButClearingAlwaysDoes) {
    SightScene world;
    // Lets the resize to the normal sight settle before another is started.
    world.Frames(40);
    RectTransform* rt = world.site->myRect.get();
    auto wide = std::make_shared<SiteInfo>(Vec2(800, 400), 30.0f, 3);
    world.site->SetSite(wide);
    world.Frames(10);
    const Vec2 midway = rt->sizeDelta();
    world.site->SetSite(std::make_shared<SiteInfo>(Vec2(800, 400), 30.0f, 3));
    // Compares pointers: the first object must still be held although the second has equal
    // contents.
    EXPECT_EQ(world.site->CurrentSite, wide) << "an equal sight is not taken";
    world.Frames(30);
    EXPECT_EQ(rt->sizeDelta(), Vec2(800, 400));
    // Proves that the resize was still under way when the equal sight was set.
    EXPECT_NE(midway, Vec2(800, 400));

    world.site->SetSite(std::make_shared<SiteInfo>(Vec2(0, 0), 100.0f, 1));
    world.Frames(31);
    EXPECT_EQ(rt->sizeDelta(), Vec2(0, 0)) << "the aimed rifle's sight shrinks to nothing";
    // Returns to the normal sight and its 600 x 600 size.
    world.site->ClearSize();
    EXPECT_EQ(world.site->CurrentSite, world.site->NormalSite);
    world.Frames(31);
    EXPECT_EQ(rt->sizeDelta(), Vec2(600, 600));
}

TEST(Sight, NearestPointOnALineAcrossTheGround) {
    const Vec3 a(0, 0, 0), b(10, 4, 0);
    struct Case {
        Vec3 p;
        bool segment;
        Vec3 expected;
    };
    // The height of the point does not count along the line, but the full length of the line does:
    // 10 * 10 + 4 * 4 = 116. For x = 5 the share is 50 / 116, which gives x = 500 / 116, and the
    // result keeps the point's own height of 7. With segment set, shares below 0 or above 1 give
    // the end itself, with the end's height.
    for (const Case c : {Case{{5, 7, 3}, false, {5 * 100.0f / 116.0f, 7, 0}}, Case{{-5, 1, 0}, true, a},
                         Case{{50, 1, 0}, true, b}, Case{{50, 1, 0}, false, {5000.0f / 116.0f, 1, 0}}}) {
        const Vec3 r = SiteManager::nearestPointOnLine3(a, b, c.p, c.segment);
        EXPECT_NEAR(r.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(r.z, c.expected.z, 1e-4f);
    }
    // A line of no length has nothing to divide by, and the answer is its start.
    EXPECT_EQ(SiteManager::nearestPointOnLine3(a, a, Vec3(3, 3, 3), true), a);
}
