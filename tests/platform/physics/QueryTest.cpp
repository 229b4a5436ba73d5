#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include "PhysicsFixture.h"
#include "physics/CapsuleCollider.h"
#include "physics/MeshCollider.h"

#include "geometry/Mesh.h"
#include "physics/PhysicsWorldImpl.h"
#include "physics/SphereCollider.h"

using Queries = PhysicsScene;

TEST_F(Queries, RayHitsTheNearerOfTwoBoxes) {
    SceneObject& far = Box("far", Vec3(0, 0, 10));
    SceneObject& near = Box("near", Vec3(0, 0, 5));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(0, 0, 0), Vec3::forward(), hit));
    EXPECT_EQ(hit.collider, near.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.sceneObject(), &near);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

    auto all = Physics::RaycastAll(scene, Vec3(0, 0, 0), Vec3::forward());
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].sceneObject(), &near);
    EXPECT_EQ(all[1].sceneObject(), &far);
    EXPECT_NEAR(all[1].distance, 9.5f, 1e-3f);

    EXPECT_FALSE(Physics::Raycast(scene, Vec3(0, 0, 0), Vec3::forward(), 4.4f));
    EXPECT_FALSE(Physics::Raycast(scene, Vec3(0, 0, 0), Vec3::back()));
}

TEST_F(Queries, MasksSelectLayers) {
    ASSERT_TRUE(Layers::Define(8, "Wall"));  // as a game names its own layers
    const int wall = Layers::NameToLayer("Wall");
    ASSERT_EQ(wall, 8);
    Box("crate", Vec3(0, 0, 3));
    SceneObject& w = Box("wall", Vec3(0, 0, 6), Vec3::one(), wall);
    Box("hidden", Vec3(0, 0, 1.5f), Vec3::one(), Layers::IgnoreRaycast);

    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(scene, Vec3::zero(), Vec3::forward(), hit, 100.0f, Layers::GetMask({"Wall"})));
    EXPECT_EQ(hit.sceneObject(), &w);
    // The default mask passes over "Ignore Raycast" and stops at the crate.
    ASSERT_TRUE(Physics::Raycast(scene, Vec3::zero(), Vec3::forward(), hit));
    EXPECT_EQ(hit.sceneObject()->name, "crate");
    EXPECT_EQ(Physics::RaycastAll(scene, Vec3::zero(), Vec3::forward()).size(), 2u);
    EXPECT_EQ(Physics::RaycastAll(scene, Vec3::zero(), Vec3::forward(), 100.0f, ~0u).size(), 3u);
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
        ASSERT_TRUE(
            Physics::Raycast(scene, target.transform().position() + Vec3(0, 1, -5), Vec3::forward(), hit));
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
        ASSERT_TRUE(Physics::Raycast(local, from, Vec3::down(), hit)) << c.euler.x << "," << c.euler.y;
        EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
        EXPECT_FALSE(Physics::Raycast(local, -c.expectedCentre + Vec3(0.1f, 10, 0.2f), Vec3::down(), 10.0f));
    }
    // Rolled 30°: a ray down onto the middle of the top face meets a normal leaning with the roll.
    SceneObject& slab = Box("slab", Vec3(20, 0, 0), Vec3(2, 2, 2));
    slab.transform().SetRotation(Quat::Euler(0, 0, 30));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(19.5f, 5, 0), Vec3::down(), hit));
    EXPECT_NEAR(hit.distance, 5.0f - std::cos(30 * Mathf::Deg2Rad), 1e-3f);
    Vec3 up = slab.transform().up(), right = slab.transform().right();
    Vec3 expected = up.y > std::fabs(right.y) ? up : (right.y > 0 ? right : -right);
    EXPECT_NEAR(Vec3::Distance(hit.normal, expected), 0.0f, 1e-3f);
}

TEST_F(Queries, SphereCastOntoAKerbReportsItsTop) {
    Ground();
    Box("kerb", Vec3(0, 0.1f, 0), Vec3(2, 0.2f, 2));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(scene, Vec3(0, 1.5f, 0), 0.2f, Vec3::down(), hit, 10000.0f));
    EXPECT_EQ(hit.sceneObject()->name, "kerb");
    EXPECT_NEAR(hit.point.y, 0.2f, 1e-2f);
    // The centre stops one radius above the top: 1.5 - 0.2 - 0.2.
    EXPECT_NEAR(hit.distance, 1.1f, 1e-2f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    // Beside the kerb it falls to the road.
    ASSERT_TRUE(Physics::SphereCast(scene, Vec3(3, 1.5f, 0), 0.2f, Vec3::down(), hit, 10000.0f));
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
    ASSERT_TRUE(Physics::Raycast(scene, Vec3::zero(), Vec3::forward(), hit));
    EXPECT_EQ(hit.sceneObject()->name, "solid");
    ASSERT_TRUE(Physics::Raycast(scene, Vec3::zero(), Vec3::forward(), hit, 100.0f,
                                 Layers::DefaultRaycastMask, QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.sceneObject()->name, "zone");
    // From inside the solid box the ray leaves without hitting it.
    EXPECT_FALSE(Physics::Raycast(scene, Vec3(0, 0, 6), Vec3::forward()));
    EXPECT_FALSE(Physics::SphereCast(scene, Vec3(0, 0, 6), 0.2f, Vec3::forward(), hit, 50.0f));
}

TEST_F(Queries, TriangleMeshGroundAndMovedColliders) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    SceneObject& ground = scene.CreateObject("terrain");
    ground.transform().SetPosition(Vec3(0, 2, 0));
    ground.AddComponent<MeshCollider>(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(1, 10, 1), Vec3::down(), hit));
    EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
    Bounds b = ground.GetComponent<MeshCollider>()->bounds();
    EXPECT_NEAR(b.size().x, 20.0f, 1e-4f);
    EXPECT_NEAR(b.center.y, 2.0f, 1e-4f);
    // A collider moved by the game is found at its new place after a step, or after a sync.
    ground.transform().SetPosition(Vec3(0, 4, 0));
    Physics::SyncTransforms(scene);
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(1, 10, 1), Vec3::down(), hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
    ground.transform().SetLocalScale(Vec3(0.1f, 1, 0.1f));
    Run(0.02f);
    EXPECT_FALSE(Physics::Raycast(scene, Vec3(3, 10, 3), Vec3::down()));
    EXPECT_TRUE(Physics::Raycast(scene, Vec3(0.5f, 10, 0.5f), Vec3::down()));
}

TEST(SceneQueries, EachOfTwoLiveScenesAnswersFromItsOwnColliders) {
    // The second scene is built last; a query still goes to the scene it names.
    Scene a, b;
    auto box = [](Scene& s, float z) {
        SceneObject& o = s.CreateObject("box");
        o.transform().SetPosition(Vec3(0, 0, z));
        o.AddComponent<BoxCollider>(Vec3::one());
    };
    box(a, 5.0f);
    box(b, 10.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(a, Vec3::zero(), Vec3::forward(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_EQ(&hit.sceneObject()->scene(), &a);
    ASSERT_TRUE(Physics::Raycast(b, Vec3::zero(), Vec3::forward(), hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_TRUE(Physics::OverlapSphere(a, Vec3(0, 0, 10), 0.8f).empty());
    EXPECT_EQ(Physics::OverlapSphere(b, Vec3(0, 0, 10), 0.8f).size(), 1u);
}

TEST_F(Queries, OverlapSphereFindsTouchingColliders) {
    Box("a", Vec3(1, 0, 0));
    Box("b", Vec3(5, 0, 0));
    auto found = Physics::OverlapSphere(scene, Vec3(0, 0, 0), 0.8f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->sceneObject().name, "a");
}

// The library's own ray test is the reference: it knows nothing of our grid or of our exact
// tests for boxes, spheres, capsules and bodies built of them. A jumble of every kind of shape,
// turned every way, static and on bodies, must give the same nearest hit for every ray.
TEST_F(Queries, RaysAgreeWithTheLibrarysOwnCast) {
    Random::InitState(5);
    auto hull = std::make_shared<Mesh>();
    hull->vertices = {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 1.5f, 0}};
    auto rotation = [] {
        return Quat::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f),
                           Random::Range(0.0f, 360.0f));
    };
    auto place = [&](SceneObject& o) {
        o.transform().SetPosition(
            Vec3(Random::Range(-60.0f, 60.0f), Random::Range(0.0f, 20.0f), Random::Range(-60.0f, 60.0f)));
        o.transform().SetRotation(rotation());
    };
    for (int i = 0; i < 240; ++i) {
        SceneObject& o = scene.CreateObject("shape");
        place(o);
        switch (i % 6) {
            case 0:  // large enough to be seen through its triangle twin by the library
                o.AddComponent<BoxCollider>(
                    Vec3(Random::Range(31.0f, 40.0f), Random::Range(1.0f, 8.0f), Random::Range(1.0f, 5.0f)));
                break;
            case 1:
                o.AddComponent<SphereCollider>(Random::Range(0.2f, 3.0f), Vec3(0, 0.5f, 0));
                break;
            case 2:
                o.AddComponent<CapsuleCollider>(Random::Range(0.2f, 1.0f), Random::Range(1.0f, 6.0f), i % 3);
                break;
            case 3:
                o.AddComponent<MeshCollider>(hull, true);
                break;
            default: {
                // A body of a box and a sphere beside it, kinematic or dynamic.
                RigidBody& rb = o.AddComponent<RigidBody>();
                rb.SetIsKinematic(i % 2 == 0);
                rb.SetUseGravity(false);
                if (i % 2) {  // drifting and tumbling, so that rays must find it where it went
                    rb.SetVelocity(Vec3(Random::Range(-20.0f, 20.0f), 0, Random::Range(-20.0f, 20.0f)));
                    rb.SetAngularVelocity(Vec3(Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f), 0));
                }
                o.AddComponent<BoxCollider>(Vec3(1, 2, 3));
                SceneObject& side = o.CreateChild("side");
                side.transform().SetLocalPosition(Vec3(1.5f, 0, 0));
                side.AddComponent<SphereCollider>(0.8f);
                if (i % 12 == 4) side.AddComponent<CapsuleCollider>(0.3f, 2.0f, 2, Vec3(0, 1, 0));
            }
        }
    }
    Run(0.4f);
    PhysicsWorldImpl& w = Physics::World(scene).impl();

    int compared = 0, hits = 0, grazes = 0;
    for (int i = 0; i < 1500; ++i) {
        Vec3 from(Random::Range(-70.0f, 70.0f), Random::Range(-2.0f, 25.0f), Random::Range(-70.0f, 70.0f));
        Vec3 dir = Vec3(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f))
                       .Normalized();
        if (!Physics::OverlapSphere(scene, from, 0.05f, ~0u).empty()) continue;  // starts inside something
        const float length = 150.0f;
        btVector3 a = ToBt(from), b = ToBt(from + dir * length);
        // The library's cast against a box can report a hit a hand's breadth off its edge, so
        // large static boxes are met through their exact triangle twins instead.
        struct Reference : btCollisionWorld::ClosestRayResultCallback {
            Reference(const btVector3& a, const btVector3& b) : ClosestRayResultCallback(a, b) {
                m_flags |= btTriangleRaycastCallback::kF_UseSubSimplexConvexCastRaytest;
            }
            int child = 0;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return QueriesSee(TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
            }
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool world) override {
                child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
                return ClosestRayResultCallback::addSingleResult(r, world);
            }
        } reference(a, b);
        w.RayTest(a, b, reference);
        RaycastHit hit;
        bool ours = Physics::Raycast(scene, from, dir, hit, length, ~0u);
        ++compared;
        if (ours != reference.hasHit()) {
            // A ray that grazes an edge may fall either side of it within the library's
            // tolerance; then a slightly thicker probe meets something no later.
            float d = ours ? hit.distance : reference.m_closestHitFraction * length;
            RaycastHit probe;
            EXPECT_TRUE(Physics::SphereCast(scene, from, 0.05f, dir, probe, length, ~0u) &&
                        probe.distance < d + 0.1f)
                << "ray " << i;
            ++grazes;
            continue;
        }
        if (!ours) continue;
        ++hits;
        float expected = reference.m_closestHitFraction * length;
        ASSERT_NEAR(hit.distance, expected, 5e-2f) << "ray " << i;
        // The library's normals are rough, so ours are checked against the shape itself: a step
        // back along one is inside the collider that was hit, a step out is not. The hull goes
        // through the library's cast, and so shares its roughness.
        if (dynamic_cast<MeshCollider*>(hit.collider)) continue;
        auto touches = [&](const Vec3& at) {
            auto found = Physics::OverlapSphere(scene, at, 0.005f, ~0u);
            return std::find(found.begin(), found.end(), hit.collider) != found.end();
        };
        EXPECT_TRUE(touches(hit.point - hit.normal * 0.02f)) << "ray " << i;
        EXPECT_FALSE(touches(hit.point + hit.normal * 0.02f)) << "ray " << i;
    }
    EXPECT_GT(compared, 1000);
    EXPECT_GT(hits, compared / 5);
    // Grazes are rare; a ray that misses what has moved looks like one, so few are allowed.
    EXPECT_LE(grazes, 3);
}
