#include "PhysicsFixture.h"
#include "physics/SphereCollider.h"

using Bodies = PhysicsScene;

TEST_F(Bodies, FallUnderGravityAndWriteTheirPoseBack) {
    SceneObject& ball = scene.CreateObject("ball");
    ball.transform().SetPosition(Vec3(0, 100, 0));
    ball.AddComponent<SphereCollider>(0.5f);
    auto& rb = ball.AddComponent<RigidBody>();
    Run(1.0f);
    // Semi-implicit Euler over 50 steps of 0.02 s falls a touch further than ½gt².
    EXPECT_NEAR(ball.transform().position().y, 100.0f - 0.5f * 9.81f * 1.02f, 0.05f);
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-2f);
    rb.SetUseGravity(false);
    rb.SetVelocity(Vec3::zero());
    float y = ball.transform().position().y;
    Run(0.5f);
    EXPECT_NEAR(ball.transform().position().y, y, 1e-4f);
}

TEST_F(Bodies, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float expectedSpeedAfterOneStep;  // mass 2, push of 10 along x
    };
    const Case cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                          {ForceMode::Acceleration, 10.0f * 0.02f},
                          {ForceMode::Impulse, 10.0f / 2},
                          {ForceMode::VelocityChange, 10.0f}};
    for (const Case& c : cases) {
        Scene local;
        SceneObject& o = local.CreateObject("puck");
        o.AddComponent<BoxCollider>();
        auto& rb = o.AddComponent<RigidBody>();
        rb.SetMass(2.0f);
        rb.SetUseGravity(false);
        rb.AddForce(Vec3(10, 0, 0), c.mode);
        EXPECT_EQ(rb.velocity().x, 0.0f);  // applied at the next step
        loop.Step(local, 0.02f);
        EXPECT_NEAR(rb.velocity().x, c.expectedSpeedAfterOneStep, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(Bodies, TorqueAndOffCentreForcesTurnByTheLeftHandRule) {
    SceneObject& o = scene.CreateObject("spinner");
    o.AddComponent<BoxCollider>();
    auto& rb = o.AddComponent<RigidBody>();
    rb.SetUseGravity(false);
    rb.SetAngularDrag(0.0f);
    // A positive spin about up turns forward toward right.
    rb.AddTorque(Vec3(0, 1, 0), ForceMode::VelocityChange);
    Run(0.5f);
    Vec3 f = o.transform().forward();
    EXPECT_GT(f.x, 0.4f);
    EXPECT_NEAR(Quat::Angle(Quat::identity(), o.transform().rotation()), 0.5f * Mathf::Rad2Deg, 0.5f);
    // Pushing the right side forward turns the body to the left.
    rb.SetAngularVelocity(Vec3::zero());
    o.transform().SetRotation(Quat::identity());
    rb.AddForceAtPosition(Vec3(0, 0, 1), o.transform().position() + Vec3::right(), ForceMode::Impulse);
    Run(0.1f);
    EXPECT_LT(rb.angularVelocity().y, -0.1f);
    EXPECT_GT(rb.velocity().z, 0.5f);
}

TEST_F(Bodies, DragSlowsAndConstraintsFreeze) {
    SceneObject& o = scene.CreateObject("sled");
    o.AddComponent<BoxCollider>();
    auto& rb = o.AddComponent<RigidBody>();
    rb.SetUseGravity(false);
    rb.SetDrag(1.0f);
    rb.SetConstraints(RigidbodyConstraints::FreezeRotation);
    rb.SetVelocity(Vec3(10, 0, 0));
    rb.SetAngularVelocity(Vec3(0, 0, 0));
    rb.AddTorque(Vec3(0, 5, 0), ForceMode::Impulse);
    Run(1.0f);
    EXPECT_NEAR(rb.velocity().x, 10.0f * std::pow(1.0f / 1.02f, 50.0f), 0.05f);
    EXPECT_NEAR(Quat::Angle(Quat::identity(), o.transform().rotation()), 0.0f, 1e-3f);
}

TEST_F(Bodies, KinematicBodiesFollowTheirObjectAndSwitchAtRunTime) {
    Ground();
    SceneObject& o = scene.CreateObject("lift");
    o.transform().SetPosition(Vec3(0, 3, 0));
    o.AddComponent<BoxCollider>();
    auto& rb = o.AddComponent<RigidBody>();
    rb.SetIsKinematic(true);
    Run(0.5f);
    EXPECT_NEAR(o.transform().position().y, 3.0f, 1e-5f);
    o.transform().SetPosition(Vec3(5, 3, 0));
    Run(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(5, 10, 0), Vec3::down(), hit));
    EXPECT_EQ(hit.rigidbody, &rb);
    // Let go: it falls and lands.
    rb.SetIsKinematic(false);
    Run(2.0f);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f);
    // Disabling the body leaves a static collider where it lay.
    rb.SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(5, 10, 0), Vec3::down(), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.sceneObject(), &o);
}

TEST_F(Bodies, CompoundBodiesTurnAboutTheirColliders) {
    // Two boxes on children, both off to one side of the object's origin: the body's centre of
    // mass sits between them, and it falls flat rather than tipping about the origin.
    Ground();
    SceneObject& o = scene.CreateObject("bench");
    o.transform().SetPosition(Vec3(0, 1, 0));
    for (float x : {2.0f, 4.0f}) {
        SceneObject& leg = o.CreateChild("leg");
        leg.transform().SetLocalPosition(Vec3(x, 0, 0));
        leg.AddComponent<BoxCollider>();
    }
    auto& rb = o.AddComponent<RigidBody>();
    Run(2.0f);
    EXPECT_NEAR(rb.centerOfMass().x, 3.0f, 1e-4f);
    EXPECT_NEAR(rb.worldCenterOfMass().y, 0.5f, 0.02f);
    EXPECT_NEAR(Quat::Angle(Quat::identity(), o.transform().rotation()), 0.0f, 0.5f);
    EXPECT_NEAR(o.transform().position().x, 0.0f, 1e-3f);
}

TEST_F(Bodies, InterpolationBlendsBetweenSteps) {
    SceneObject& o = scene.CreateObject("glider");
    o.AddComponent<BoxCollider>();
    auto& rb = o.AddComponent<RigidBody>();
    rb.SetUseGravity(false);
    rb.SetInterpolation(RigidbodyInterpolation::Interpolate);
    rb.SetVelocity(Vec3(1, 0, 0));
    loop.Step(scene, 0.02f);
    loop.Step(scene, 0.02f);
    // The shown pose trails the simulation by one step and blends toward it between steps.
    EXPECT_NEAR(o.transform().position().x, 0.02f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f);
    loop.Step(scene, 0.01f);
    EXPECT_NEAR(o.transform().position().x, 0.03f, 1e-4f);
    loop.Step(scene, 0.01f);
    EXPECT_NEAR(o.transform().position().x, 0.04f, 1e-4f);
    // Without interpolation the object stands where the last step left it.
    rb.SetInterpolation(RigidbodyInterpolation::None);
    loop.Step(scene, 0.01f);
    loop.Step(scene, 0.01f);
    EXPECT_NEAR(o.transform().position().x, 0.08f, 1e-4f);
}

// Balls meet boxes through their own pairing: they must rest on the road and on a kerb at one
// radius above it, stop at a wall instead of passing through, and climb out of a box they were
// dropped into.
TEST_F(Bodies, BallsRestOnBoxesAndStopAtWalls) {
    Ground();
    Box("kerb", Vec3(10, 0.1f, 0), Vec3(2, 0.2f, 2));
    Box("wall", Vec3(-5, 2, 0), Vec3(1, 4, 4));
    Box("crate", Vec3(0, 0.5f, 10), Vec3(1, 1, 1));
    auto ball = [&](const Vec3& at, const Vec3& velocity) -> RigidBody& {
        SceneObject& o = scene.CreateObject("ball");
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>(0.5f);
        auto& rb = o.AddComponent<RigidBody>();
        rb.SetVelocity(velocity);
        return rb;
    };
    RigidBody& onRoad = ball(Vec3(0, 3, 0), Vec3::zero());
    RigidBody& onKerb = ball(Vec3(10, 3, 0), Vec3::zero());
    RigidBody& atWall = ball(Vec3(0, 0.5f, 0.3f), Vec3(-12, 0, 0));
    RigidBody& inCrate = ball(Vec3(0, 0.7f, 10), Vec3::zero());
    Run(3.0f);
    EXPECT_NEAR(onRoad.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(onRoad.velocity().Magnitude(), 0.05f);
    EXPECT_NEAR(onKerb.transform().position().y, 0.7f, 0.02f);
    EXPECT_NEAR(onKerb.transform().position().x, 10.0f, 0.05f);
    EXPECT_GT(atWall.transform().position().x, -5.0f + 0.5f + 0.5f - 0.02f);
    Vec3 out = inCrate.transform().position();
    EXPECT_TRUE(std::fabs(out.x) > 0.98f || std::fabs(out.z - 10.0f) > 0.98f || out.y > 1.48f)
        << out.x << "," << out.y << "," << out.z;
}
