/*
 * Lets agents walk through a small simulated world and measures where they go. A test lays out the
 * floor, builds the mesh, creates an agent and gives it a destination; Run then advances time,
 * since walking happens over frames and not inside the call. Several tests share the walled floor,
 * while the others make an open one. The mesh has to exist before a destination is accepted, which
 * one test shows by building it late.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavTestWorld.h"

namespace {
// An open floor with a wall across the straight line from the start to the goal.
struct WalledFloor : NavTestWorld {
    WalledFloor() {
        Floor(-20, 20, -20, 20);
        // Given as centre and full size: the wall covers x from -0.5 to 0.5 and z from -8 to 8,
        // with 12 units of floor beyond each end. It is added before BuildAround so that the mesh
        // leaves it out. The lane at z = 12 used by other tests runs clear of it.
        source->AddBox({0, 1.5f, 0}, {1, 3, 16});
        nav.BuildAround(Vec3::zero(), 30);
    }
    static constexpr Vec3 start{-6, 0, 0};
    static constexpr Vec3 goal{6, 0, 0};
};

// Grows the wall by the radius on each side and ignores height. The 0.5 and 8 are half the box
// size above and must change with it. Corners are grown square, so a point diagonally off a corner
// can count as inside although it is farther away than the radius.
bool InsideWall(const Vec3& p, float radius) {
    return std::fabs(p.x) < 0.5f + radius && std::fabs(p.z) < 8 + radius;
}
}  // namespace

TEST(NavAgent, WalksAroundAnObstacleToItsDestinationAtItsSpeed) {
    WalledFloor w;
    NavAgent& agent = w.Agent(WalledFloor::start, 4.0f);
    ASSERT_TRUE(agent.isOnNavMesh());
    ASSERT_TRUE(agent.SetDestination(WalledFloor::goal));
    EXPECT_TRUE(agent.hasPath());

    Vec3 last = agent.transform().position();
    float travelled = 0, fastest = 0, highest = 0, arrivedAt = -1;
    w.Run(15.0f, [&] {
        const Vec3 p = agent.transform().position();
        const float step = FlatDistance(p, last);
        travelled += step;
        // Turns distance per frame into units per second, which holds as long as Run steps at 60
        // frames a second.
        fastest = std::fmax(fastest, step * 60.0f);
        highest = std::fmax(highest, std::fabs(p.y));
        EXPECT_FALSE(InsideWall(p, agent.radius - 0.15f)) << p.x << "," << p.z;
        // Keeps the first frame without a path as the arrival; -1 means not yet arrived. The value
        // is later compared with a duration, so the clock has to start near zero.
        if (arrivedAt < 0 && !agent.hasPath()) arrivedAt = Time::time;
        last = p;
    });

    EXPECT_LT(FlatDistance(agent.transform().position(), WalledFloor::goal), 0.2f);
    ASSERT_GT(arrivedAt, 0.0f);
    // Around the wall's end (z = +-8.5) the way is about 2 * sqrt(6^2 + 8.5^2) = 20.8 long.
    EXPECT_GT(travelled, 19.0f);
    EXPECT_LT(fastest, 4.0f * 1.02f);
    EXPECT_GT(fastest, 4.0f * 0.95f);
    // Accelerating and braking cost a little, nothing like a detour or a crawl.
    EXPECT_LT(arrivedAt, travelled / 4.0f * 1.3f);
    EXPECT_LT(highest, 0.1f) << "the agent must stand on the floor";
    EXPECT_LT(agent.velocity().Magnitude(), 0.3f);
}

TEST(NavAgent, VelocityReadsTheMotionAndWritingZeroStopsIt) {
    WalledFloor w;
    NavAgent& agent = w.Agent({-6, 0, 12}, 3.0f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 12}));
    w.Run(1.0f);
    EXPECT_NEAR(agent.velocity().Magnitude(), 3.0f, 0.15f);
    EXPECT_GT(agent.velocity().x, 2.5f);

    agent.SetVelocity(Vec3::zero());
    // The written velocity must read back at once, before a frame has run.
    EXPECT_EQ(agent.velocity().Magnitude(), 0.0f);
    const Vec3 held = agent.transform().position();
    w.Run(1.0f);
    EXPECT_LT(Vec3::Distance(agent.transform().position(), held), 1e-3f);
    EXPECT_LT(agent.velocity().Magnitude(), 1e-3f);

    // A written velocity moves it by hand; a new destination hands it back to its path.
    agent.SetVelocity({0, 0, -1});
    w.Run(1.0f);
    EXPECT_NEAR(agent.transform().position().z, held.z - 1.0f, 0.05f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 12}));
    w.Run(6.0f);
    EXPECT_LT(FlatDistance(agent.transform().position(), {6, 0, 12}), 0.2f);
}

TEST(NavAgent, ResettingThePathStopsIt) {
    WalledFloor w;
    NavAgent& agent = w.Agent({-6, 0, 12}, 3.0f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 12}));
    w.Run(1.0f);
    agent.ResetPath();
    EXPECT_FALSE(agent.hasPath());
    // The path is gone at once, but the agent may still be slowing down, so a second passes before
    // its resting place is recorded.
    w.Run(1.0f);
    const Vec3 stopped = agent.transform().position();
    w.Run(2.0f);
    EXPECT_LT(Vec3::Distance(agent.transform().position(), stopped), 1e-3f);
    EXPECT_LT(agent.velocity().Magnitude(), 1e-3f);
    // Of the 12 units to go, about 3 can be covered in the first second at speed 3, so well over 6
    // must remain.
    EXPECT_GT(FlatDistance(stopped, {6, 0, 12}), 6.0f);
}

TEST(NavAgent, DisabledItKeepsItsPlaceAndEnabledItStartsWhereItsObjectStands) {
    WalledFloor w;
    NavAgent& agent = w.Agent({-6, 0, 12}, 3.0f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 12}));
    w.Run(1.0f);

    agent.SetEnabled(false);
    EXPECT_FALSE(agent.isActiveAndEnabled());
    // A disabled agent turns down a destination, even one it accepted before.
    EXPECT_FALSE(agent.SetDestination({6, 0, 12}));
    const Vec3 kept = agent.transform().position();
    w.Run(1.0f);
    EXPECT_EQ(agent.transform().position(), kept);
    EXPECT_FALSE(agent.hasPath());

    // Moved while disabled, as the spawner does, then enabled: it starts from the new place.
    agent.transform().SetPosition({10, 0, -12});
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.isActiveAndEnabled());
    EXPECT_TRUE(agent.isOnNavMesh());
    // Half a second at speed 3 is up to 1.5 units, so a leftover path or a return to the old place
    // would show.
    w.Run(0.5f);
    EXPECT_LT(FlatDistance(agent.transform().position(), {10, 0, -12}), 0.01f);
    ASSERT_TRUE(agent.SetDestination({10, 0, -6}));
    w.Run(3.0f);
    EXPECT_LT(FlatDistance(agent.transform().position(), {10, 0, -6}), 0.2f);

    // The same through the object's active flag.
    agent.sceneObject().SetActive(false);
    agent.transform().SetPosition({-10, 0, -12});
    agent.sceneObject().SetActive(true);
    w.Run(0.5f);
    EXPECT_LT(FlatDistance(agent.transform().position(), {-10, 0, -12}), 0.01f);
}

TEST(NavAgent, WarpAndOutsideMovesCarryTheAgentAndKeepItsDestination) {
    WalledFloor w;
    NavAgent& agent = w.Agent({-6, 0, 12}, 3.0f);
    ASSERT_TRUE(agent.SetDestination({-6, 0, -12}));
    w.Run(0.5f);

    // The target lies far off the floor, so the warp fails and must leave the agent where it was.
    EXPECT_FALSE(agent.Warp({100, 0, 100}));
    EXPECT_LT(agent.transform().position().x, -5.0f);
    // The target is 0.3 above the floor; the agent must end up on the mesh, with y near 0.
    ASSERT_TRUE(agent.Warp({-12, 0.3f, 0}));
    EXPECT_NEAR(agent.transform().position().x, -12.0f, 0.01f);
    EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.1f);
    EXPECT_TRUE(agent.hasPath());

    // This moves the object without telling the agent, which must take over the new place. The
    // first destination is then sqrt(6^2 + 20^2) = 20.9 away, about 7 seconds at speed 3, so the 8
    // seconds below suffice only if it was kept.
    agent.transform().SetPosition({-12, 0, 8});
    w.Run(0.1f);
    EXPECT_LT(FlatDistance(agent.transform().position(), {-12, 0, 8}), 0.1f);
    w.Run(8.0f);
    EXPECT_LT(FlatDistance(agent.transform().position(), {-6, 0, -12}), 0.2f);
}

TEST(NavAgent, AnAgentWithNoMeshUnderItWaitsAndJoinsWhenItsTileArrives) {
    NavTestWorld w;
    w.Floor(-20, 20, -20, 20);
    NavAgent& agent = w.Agent({2, 0, 2}, 3.0f);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({5, 0, 5}));
    w.Run(0.2f);
    EXPECT_EQ(agent.transform().position(), Vec3(2, 0, 2));

    w.nav.BuildAround(Vec3::zero(), 20);
    // A few frames let the agent find the new mesh before it is asked.
    w.Run(0.1f);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({5, 0, 5}));
}

TEST(NavAgent, AFastAgentBrakesInTimeToStopShortOfItsGoal) {
    for (bool braking : {true, false}) {
        NavTestWorld w;
        w.Floor(-20, 20, -20, 20);
        w.nav.BuildAround(Vec3::zero(), 30);
        NavAgent& agent = w.Agent(Vec3(-12, 0, 0), 6.0f);
        agent.stoppingDistance = 1.2f;
        agent.autoBraking = braking;
        ASSERT_TRUE(agent.SetDestination(Vec3(4, 0, 0)));
        // Tracks the closest approach over all frames, because the final position alone could hide
        // an overshoot. With early braking it should stay near the stopping distance of 1.2.
        float nearest = 100;
        w.Run(6.0f, [&] {
            nearest = std::min(nearest, FlatDistance(agent.transform().position(), Vec3(4, 0, 0)));
        });
        if (braking) {
            EXPECT_GT(nearest, 1.0f);
            EXPECT_LT(nearest, 1.35f);
            EXPECT_FALSE(agent.hasPath());
        } else {
            EXPECT_LT(nearest, 0.8f);  // braking only on arrival carries it on toward the goal
        }
    }
}
