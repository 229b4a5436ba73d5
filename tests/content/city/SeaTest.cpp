#include <gtest/gtest.h>

#include <string>

#include "content/city/BlockGround.h"
#include "content/city/CityContent.h"
#include "content/city/Sea.h"
#include "render/Camera.h"
#include "render/Water.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
// The crests of the detailed sea above its rest level.
constexpr float kCrest = 0.35f;

int Shown(const std::vector<Water*>& tiles) {
    int n = 0;
    for (const Water* w : tiles)
        n += w->enabled();
    return n;
}
}  // namespace

// The wave tiles the ground covers are not drawn, and only those: over the city none is drawn,
// out at sea all are, at the shore those over the water are.
TEST(Sea, WaveTilesUnderTheLandAreSwitchedOffAndNoneThatCouldShow) {
    Time::Reset();
    Random::InitState(5);
    Scene scene;
    SceneObject& world = scene.CreateObject("World");
    Sea::AddDetailed(world);
    const CityPlan& plan = CityContent::Create(scene).plan();
    SceneObject& eye = scene.CreateObject("Eye");
    eye.AddComponent<Camera>();
    FrameLoop loop;
    const std::vector<Water*> tiles = world.GetComponentsInChildren<Water>(true);
    ASSERT_EQ(tiles.size(), static_cast<size_t>(Sea::kWaveTiles * Sea::kWaveTiles));

    const float shore = plan.CoastRadius(0.0f, -1.0f);
    struct Case {
        std::string where;
        float z;
        int shownAtLeast, shownAtMost;
    } cases[] = {
        {"over the city centre", 0.0f, 0, 0},
        {"out at sea", -shore - 600.0f, 16, 16},
        {"over the shore", -shore, 1, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        eye.transform().SetPosition(Vec3(0.0f, 30.0f, c.z));
        loop.Step(scene, 1.0f / 60);
        const int shown = Shown(tiles);
        EXPECT_GE(shown, c.shownAtLeast);
        EXPECT_LE(shown, c.shownAtMost);
        // Every hidden tile lies wholly under ground above the crests, checked on a finer grid.
        for (const Water* w : tiles) {
            if (w->enabled()) continue;
            const Bounds b = w->WorldBounds();
            for (float x = b.center.x - b.extents.x; x <= b.center.x + b.extents.x; x += 1.0f)
                for (float z = b.center.z - b.extents.z; z <= b.center.z + b.extents.z; z += 1.0f)
                    ASSERT_GT(BlockGround::BeachHeight(plan, x, z), BlockGround::kSeaLevel + kCrest)
                        << "a hidden tile shows water at " << x << ", " << z;
        }
    }
}
