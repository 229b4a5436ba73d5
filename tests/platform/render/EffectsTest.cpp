/*
 * Checks the numbers behind particles and trails, then that particles, lines and trails appear in
 * a rendered picture. The particle tests call Simulate with fixed steps, so counts and positions
 * can be worked out by hand. The trail test moves an object and steps a frame loop, because the
 * points depend on both movement and time. The image test uses the render fixture and reads pixels
 * at projected world points.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "render/Camera.h"
#include "render/LineRenderer.h"
#include "render/ParticleSystem.h"
#include "render/RenderSystem.h"
#include "render/TrailRenderer.h"
#include "scene/Time.h"
#include "scene/Transform.h"

namespace {

// Zero variation keeps sizes, speeds and lifetimes exact enough to compare with hand-computed
// numbers, and by default nothing is emitted until a test calls Play or Emit.
ParticleSystem& MakeSystem(Scene& scene, bool playOnAwake = false) {
    SceneObject& obj = scene.CreateObject("Particles");
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.playOnAwake = playOnAwake;
    ps.variation = 0.0f;
    return ps;
}

TEST(ParticleSystemTest, RateBurstsLifetimeAndStopDecideHowManyParticlesLive) {
    Scene scene;
    ParticleSystem& ps = MakeSystem(scene);
    ps.rateOverTime = 10.0f;
    ps.bursts = {{0.5f, 7}};
    ps.startLifetime = 2.0f;
    ps.duration = 10.0f;
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    for (int i = 0; i < 40; ++i)
        ps.Simulate(0.025f);  // 1 s: 10 from the rate, 7 from the burst
    EXPECT_EQ(ps.particleCount(), 17);
    // Stopping ends new emission but leaves the 17 living particles to run out their time.
    ps.Stop();
    EXPECT_TRUE(ps.isPlaying()) << "particles in flight keep the system playing";
    for (int i = 0; i < 84; ++i)
        ps.Simulate(0.025f);  // 2.1 s later every particle has lived 2 s
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    // Emit works on a stopped system too, without a call to Play.
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 5);
    ps.maxParticles = 6;
    // Five more would make 10, but the limit of 6 lets only one in.
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 6);
}

TEST(ParticleSystemTest, ParticlesFlyAlongTheEmitterAndFallWithGravity) {
    Scene scene;
    ParticleSystem& ps = MakeSystem(scene);
    ps.transform().SetPositionAndRotation({1, 2, 3}, Quat::Euler(-90, 0, 0));  // forward is up
    // With no spread the particle leaves exactly along the emitter's forward, so x and z must not
    // drift.
    ps.shapeAngle = 0.0f;
    ps.startSpeed = 10.0f;
    ps.gravityModifier = 1.0f;
    ps.startLifetime = 5.0f;
    ps.Emit(1);
    for (int i = 0; i < 100; ++i)
        ps.Simulate(0.01f);
    const auto& p = ps.Particles().at(0);
    // After 1 s: up 10 m, down 9.81 * (a sum over the steps close to t^2 / 2).
    EXPECT_NEAR(p.position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(p.position.z, 3.0f, 1e-3f);
    // Each step adds gravity to the velocity before moving the particle, so the fall is 9.81 *
    // 0.01^2 * (1 + 2 + ... + 100) = 9.81 * 0.505. Moving first would give 0.495 instead, about
    // 0.1 m off and outside the tolerance.
    EXPECT_NEAR(p.position.y, 2.0f + 10.0f - 9.81f * 0.505f, 0.01f);

    // In local space the particles ride along when the emitter moves.
    ParticleSystem& local = MakeSystem(scene);
    local.simulationSpace = ParticleSystem::SimulationSpace::Local;
    local.startSpeed = 0.0f;
    local.Emit(1);
    local.transform().SetPosition({5, 0, 0});
    // The stored position is relative to the emitter, so it needs TransformPoint to become a world
    // position, and it follows the move without another Simulate.
    EXPECT_NEAR(local.transform().TransformPoint(local.Particles()[0].position).x, 5.0f, 1e-5f);
}

TEST(ParticleSystemTest, SizeAndColourBlendOverEachParticlesLife) {
    Scene scene;
    ParticleSystem& ps = MakeSystem(scene);
    ps.startSize = 2.0f;
    ps.sizeOverLifetimeEnd = 0.5f;
    ps.startColor = Color(1, 1, 1, 1);
    ps.colorOverLifetimeEnd = Color(1, 0, 0, 0);
    ps.startLifetime = 1.0f;
    ps.Emit(1);
    ps.Simulate(0.5f);
    const auto& p = ps.Particles().at(0);
    // The end size is a factor on the start size: halfway through life the factor is (1 + 0.5) / 2
    // = 0.75, and 2 * 0.75 = 1.5.
    EXPECT_NEAR(ps.SizeOf(p), 1.5f, 1e-4f);
    EXPECT_NEAR(ps.ColorOf(p).g, 0.5f, 1e-4f);
    EXPECT_NEAR(ps.ColorOf(p).a, 0.5f, 1e-4f);
}

TEST(TrailRendererTest, LaysPointsAsItMovesAndDropsThoseOlderThanItsTime) {
    Scene scene;
    SceneObject& obj = scene.CreateObject("Mover");
    auto& trail = obj.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.minVertexDistance = 0.5f;
    FrameLoop loop;
    // The clock is process-wide and may already have been advanced by other tests, so only the
    // difference counts.
    const float start = Time::time;
    for (int i = 0; i < 60; ++i) {
        obj.transform().SetPosition({i * 0.1f, 0, 0});
        loop.Step(scene, 1.0f / 60.0f);
    }
    // One point per 0.5 m, kept for half a second: the last 30 frames moved 3 m.
    EXPECT_GE(trail.positionCount(), 5);
    // 3 m at one point per 0.5 m gives 6, with one either way for where the ends fall.
    EXPECT_LE(trail.positionCount(), 7);
    for (const auto& p : trail.Points())
        EXPECT_LE(Time::time - p.birth, 0.5f + 1e-4f);
    // Shows that the clock really ran; with a stopped clock the age check above would pass without
    // proving anything.
    EXPECT_GT(Time::time - start, 0.9f);
}

class EffectsImageTest : public RenderFixture {};

TEST_F(EffectsImageTest, ParticlesLinesAndTrailsShowInTheirColours) {
    Scene scene;
    Camera& cam = AddCamera(scene, {0, 0, -10}, {0, 0, 0});
    cam.clearFlags = CameraClearFlags::SolidColor;
    cam.backgroundColor = Color::black();

    ParticleSystem& ps = MakeSystem(scene);
    ps.transform().SetPosition({-3, 0, 0});
    ps.startSpeed = 0.0f;
    ps.startSize = 1.5f;
    ps.startColor = Color::green();
    ps.Emit(1);

    auto& line = scene.CreateObject("Line").AddComponent<LineRenderer>();
    line.positions = {{3, -2, 0}, {3, 2, 0}};
    line.startWidth = line.endWidth = 0.5f;
    line.startColor = line.endColor = Color::blue();

    SceneObject& mover = scene.CreateObject("Mover");
    auto& trail = mover.AddComponent<TrailRenderer>();
    trail.time = 10.0f;
    trail.startColor = trail.endColor = Color::red();
    trail.startWidth = trail.endWidth = 0.5f;
    // Each position gets its own frame, so the trail sees the object there. The 10 s lifetime
    // keeps all of these points alive until the picture is taken.
    for (float y : {-2.0f, 0.0f, 2.0f}) {
        mover.transform().SetPosition({0, y, 0});
        loop.Step(scene, 1.0f / 60.0f);
    }
    Image img = Render(scene, "effects");
    // Screen points and Image::At both count from the bottom-left, so the projected x and y can be
    // used as they are.
    auto at = [&](const Vec3& w) {
        const Vec3 s = cam.WorldToScreenPoint(w);
        return img.At(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_LT(ColorDistance(at({-3, 0, 0}), Color::green()), 0.05f);
    EXPECT_LT(ColorDistance(at({3, 0, 0}), Color::blue()), 0.05f);
    // y = 1 lies between two of the mover's positions, so this tests the ribbon joining them.
    EXPECT_LT(ColorDistance(at({0, 1, 0}), Color::red()), 0.05f);
    // The particle ends near x = -3 + 0.75 = -2.25 and the trail starts at -0.25, so bare
    // background lies between them.
    EXPECT_LT(ColorDistance(at({-1.5f, 0, 0}), Color::black()), 0.05f);
    EXPECT_EQ(scene.GetSystem<RenderSystem>().LastStats().particles, 1);
}

}  // namespace
