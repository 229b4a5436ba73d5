#include "PhysicsFixture.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"
#include "physics/SphereCollider.h"
#include "render/Mesh.h"

using Queries = PhysicsScene;

TEST_F(Queries, RayHitsTheNearerOfTwoBoxes) {
    SceneObject& far = Box("far", Vec3(0, 0, 10));
    SceneObject& near = Box("near", Vec3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 0), Vec3::forward(), hit));
    EXPECT_EQ(hit.collider, near.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.sceneObject(), &near);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    auto all = Physics::RaycastAll(Vec3(0, 0, 0), Vec3::forward());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].sceneObject(), &near);
    EXPECT_EQ(all[1].sceneObject(), &far);
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast(Vec3(0, 0, 0), Vec3::forward(), 4.4f));
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 0, 0), Vec3::back()));
}

TEST_F(Queries, MasksSelectLayers) {
    const int wall = Layers::NameToLayer("Wall");
    ASSERT_EQ(wall, 8);
    Box("crate", Vec3(0, 0, 3));
    SceneObject& w = Box("wall", Vec3(0, 0, 6), Vec3::one(), wall);
    Box("hidden", Vec3(0, 0, 1.5f), Vec3::one(), Layers::IgnoreRaycast);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3::zero(), Vec3::forward(), hit, 100.0f, Layers::GetMask({"Wall"})));
    EXPECT_EQ(hit.sceneObject(), &w);
    // The default mask passes over "Ignore Raycast" and stops at the crate.
    ASSERT_TRUE(Physics::Raycast(Vec3::zero(), Vec3::forward(), hit));
    EXPECT_EQ(hit.sceneObject()->name, "crate");
    EXPECT_EQ(Physics::RaycastAll(Vec3::zero(), Vec3::forward()).size(), 2u);
    EXPECT_EQ(Physics::RaycastAll(Vec3::zero(), Vec3::forward(), 100.0f, ~0u).size(), 3u);
}

TEST_F(Queries, ColliderOnAChildReportsTheChild) {
    // A static target and one with a body: either way the hit names the child that holds the shape.
    for (bool withBody : {false, true}) {
        SceneObject& target = scene.CreateObject(withBody ? "body" : "static");
        target.transform().SetPosition(Vec3(withBody ? 3.0f : -3.0f, 0, 5));
        if (withBody) target.AddComponent<RigidBody>().SetIsKinematic(true);
        SceneObject& part = target.CreateChild("part");
        part.transform().SetLocalPosition(Vec3(0, 1, 0));
        part.AddComponent<SphereCollider>(0.5f);

        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(target.transform().position() + Vec3(0, 1, -5), Vec3::forward(), hit));
        EXPECT_EQ(hit.sceneObject(), &part);
        EXPECT_EQ(hit.rigidbody, withBody ? target.GetComponent<RigidBody>() : nullptr);
        EXPECT_EQ(part.GetComponent<SphereCollider>()->attachedRigidbody(), hit.rigidbody);
        EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);
    }
}

TEST_F(Queries, RotatedBoxTurnsWithItsObject) {
    // A box whose centre sits 3 ahead of its object: turning the object must carry the box the
    // way Transform turns points (yaw right, pitch down, roll left), which tells the axes apart.
    struct Case {
        Vec3 euler;
        Vec3 expectedCentre;
    };
    const Case cases[] = {{{0, 90, 0}, {3, 0, 0}},
                          {{0, -90, 0}, {-3, 0, 0}},
                          {{90, 0, 0}, {0, -3, 0}},
                          {{0, 180, 0}, {0, 0, -3}}};
    for (const Case& c : cases) {
        Scene local;
        SceneObject& o = local.CreateObject("turned");
        o.transform().SetRotation(Quat::Euler(c.euler));
        o.AddComponent<BoxCollider>(Vec3(1, 1, 1), Vec3(0, 0, 3));
        EXPECT_NEAR(Vec3::Distance(o.transform().TransformPoint(Vec3(0, 0, 3)), c.expectedCentre), 0.0f,
                    1e-4f);
        RaycastHit hit;
        Vec3 from = c.expectedCentre + Vec3(0.1f, 10, 0.2f);
        ASSERT_TRUE(Physics::Raycast(from, Vec3::down(), hit)) << c.euler.x << "," << c.euler.y;
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
        EXPECT_FALSE(Physics::Raycast(-c.expectedCentre + Vec3(0.1f, 10, 0.2f), Vec3::down(), 10.0f));
    }
    // Rolled 30°: a ray down onto the middle of the top face meets a normal leaning with the roll.
    SceneObject& slab = Box("slab", Vec3(20, 0, 0), Vec3(2, 2, 2));
    slab.transform().SetRotation(Quat::Euler(0, 0, 30));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(19.5f, 5, 0), Vec3::down(), hit));
    EXPECT_NEAR(hit.distance, 5.0f - std::cos(30 * Mathf::Deg2Rad), 1e-3f);
    Vec3 up = slab.transform().up(), right = slab.transform().right();
    Vec3 expected = up.y > std::fabs(right.y) ? up : (right.y > 0 ? right : -right);
    EXPECT_NEAR(Vec3::Distance(hit.normal, expected), 0.0f, 1e-3f);
}

TEST_F(Queries, SphereCastOntoAKerbReportsItsTop) {
    Ground();
    Box("kerb", Vec3(0, 0.1f, 0), Vec3(2, 0.2f, 2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vec3(0, 1.5f, 0), 0.2f, Vec3::down(), hit, 10000.0f));
    EXPECT_EQ(hit.sceneObject()->name, "kerb");
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-2f);
    // The centre stops one radius above the top: 1.5 - 0.2 - 0.2.
    EXPECT_NEAR(hit.distance, 1.1f, 1e-2f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // Beside the kerb it falls to the road.
    ASSERT_TRUE(Physics::SphereCast(Vec3(3, 1.5f, 0), 0.2f, Vec3::down(), hit, 10000.0f));
    EXPECT_EQ(hit.sceneObject()->name, "ground");
    EXPECT_NEAR(hit.distance, 1.3f, 1e-2f);
}

TEST_F(Queries, TriggersStartsInsideAndDisabledCollidersArePassedOver) {
    SceneObject& zone = Box("zone", Vec3(0, 0, 3));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    SceneObject& off = Box("off", Vec3(0, 0, 4));
    off.GetComponent<BoxCollider>()->SetEnabled(false);
    Box("solid", Vec3(0, 0, 6));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3::zero(), Vec3::forward(), hit));
    EXPECT_EQ(hit.sceneObject()->name, "solid");
    ASSERT_TRUE(Physics::Raycast(Vec3::zero(), Vec3::forward(), hit, 100.0f, Layers::DefaultRaycastMask,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.sceneObject()->name, "zone");
    // From inside the solid box the ray leaves without hitting it.
    EXPECT_FALSE(Physics::Raycast(Vec3(0, 0, 6), Vec3::forward()));
    EXPECT_FALSE(Physics::SphereCast(Vec3(0, 0, 6), 0.2f, Vec3::forward(), hit, 50.0f));
}

TEST_F(Queries, TriangleMeshGroundAndMovedColliders) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    SceneObject& ground = scene.CreateObject("terrain");
    ground.transform().SetPosition(Vec3(0, 2, 0));
    ground.AddComponent<MeshCollider>(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(1, 10, 1), Vec3::down(), hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    Bounds b = ground.GetComponent<MeshCollider>()->bounds();
    EXPECT_NEAR(b.size().x, 20.0f, 1e-4f);
    EXPECT_NEAR(b.center.y, 2.0f, 1e-4f);
    // A collider moved by the game is found at its new place after a step, or after a sync.
    ground.transform().SetPosition(Vec3(0, 4, 0));
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Vec3(1, 10, 1), Vec3::down(), hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    ground.transform().SetLocalScale(Vec3(0.1f, 1, 0.1f));
    Run(0.02f);
    EXPECT_FALSE(Physics::Raycast(Vec3(3, 10, 3), Vec3::down()));
    EXPECT_TRUE(Physics::Raycast(Vec3(0.5f, 10, 0.5f), Vec3::down()));
}

TEST_F(Queries, OverlapSphereFindsTouchingColliders) {
    Box("a", Vec3(1, 0, 0));
    Box("b", Vec3(5, 0, 0));
    auto found = Physics::OverlapSphere(Vec3(0, 0, 0), 0.8f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->sceneObject().name, "a");
}
