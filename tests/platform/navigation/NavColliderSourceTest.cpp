/*
 * Builds a navigation mesh from the colliders of a scene and probes points to learn where it is
 * walkable. Each test takes the mesh system from its own scene, sets up the objects and any layer
 * masks, and only then calls BuildAround. A probe asks for a mesh position within 0.3 of a point,
 * and an empty answer means there is no walkable surface there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "geometry/Mesh.h"
#include "navigation/NavAgent.h"
#include "navigation/NavColliderSource.h"
#include "navigation/NavMesh.h"
#include "physics/BoxCollider.h"
#include "physics/MeshCollider.h"
#include "physics/RigidBody.h"
#include "scene/Engine.h"

namespace {
// The position is the centre of the box, so one of height 3 at y = 1.5 stands on the ground, whose
// top is at 0.
SceneObject& Box(Scene& scene, const char* name, const Vec3& at, const Vec3& size, float yaw = 0) {
    SceneObject& o = scene.CreateObject(name);
    o.transform().SetPosition(at);
    o.transform().SetRotation(Quat::Euler(0, yaw, 0));
    o.AddComponent<BoxCollider>(size);
    return o;
}

std::shared_ptr<Mesh> Pyramid() {
    auto m = std::make_shared<Mesh>();
    // The base is 4 by 4 and the tip 3 high, so the sides rise 3 over 2, about 56 degrees. The
    // indices form four side triangles, then two for the base.
    m->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}, {0, 3, 0}};
    m->indices = {0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0, 0, 1, 2, 0, 2, 3};
    return m;
}
}  // namespace

TEST(NavColliderSource, TheMeshFollowsStaticCollidersOnlyByDefault) {
    Log::SetQuiet(true);
    Scene scene;
    NavMesh& nav = scene.GetSystem<NavMesh>();
    // A new scene must already have the collider source in place, without any set-up.
    ASSERT_NE(dynamic_cast<NavColliderSource*>(nav.source()), nullptr);

    Box(scene, "ground", {0, -0.5f, 0}, {40, 1, 40});
    Box(scene, "wall", {5, 1.5f, 0}, {2, 3, 2});
    Box(scene, "turned", {-5, 1.5f, 0}, {2, 3, 6}, 45);
    Box(scene, "crate", {0, 1, 6}, {2, 2, 2}).AddComponent<RigidBody>();
    Box(scene, "zone", {0, 1.5f, -6}, {3, 3, 3}).GetComponent<BoxCollider>()->SetIsTrigger(true);
    SceneObject& off = Box(scene, "hidden", {8, 1.5f, 8}, {2, 3, 2});
    off.SetActive(false);
    SceneObject& rock = scene.CreateObject("rock");
    rock.transform().SetPosition({-8, 0, -8});
    rock.AddComponent<MeshCollider>(Pyramid(), true);
    nav.BuildAround(Vec3::zero(), 20);

    struct Probe {
        Vec3 at;
        bool walkable;
    };
    // For the turned box, offset (1.5, 1.5) from its centre lies 2.12 along its length, within the
    // half length of 3. Offset (0.8, -2.8) would fit the unturned 2 by 6 footprint but lies 2.55
    // across the turned one, past its half width of 1.
    const Probe probes[] = {
        {{5, 0, 0}, false},   // inside the wall
        {{-5, 0, 0}, false},  // inside the turned box, which runs along +x +z
        {{-3.5f, 0, 1.5f}, false}, {{-6.5f, 0, -1.5f}, false},
        {{-4.2f, 0, -2.8f}, true},  // inside the footprint the box would have unturned
        {{0, 0, 6}, true},          // under the crate: a body, not the world
        {{0, 0, -6}, true},         // under the trigger
        {{8, 0, 8}, true},          // under the inactive object
        {{-8, 0, -8}, false},       // inside the rock
        {{0, 0, 0}, true},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(nav.SamplePosition(p.at, 0.3f).has_value(), p.walkable) << p.at.x << "," << p.at.z;
}

TEST(NavColliderSource, IgnoredAndBlockedLayersAreLeftOutAndNeverWalked) {
    Log::SetQuiet(true);
    Scene scene;
    NavMesh& nav = scene.GetSystem<NavMesh>();
    auto& source = dynamic_cast<NavColliderSource&>(*nav.source());
    // The masks hold one bit per layer, so 1 << 8 selects objects whose layer is 8.
    source.ignoredLayers = 1 << 8;
    source.blockedLayers = 1 << 9;
    Box(scene, "ground", {0, -0.5f, 0}, {40, 1, 40});
    Box(scene, "ghost", {5, 1.5f, 0}, {4, 3, 4}).layer = 8;
    Box(scene, "house", {-5, 1.5f, 0}, {4, 3, 4}).layer = 9;
    Box(scene, "shed", {0, 1.5f, 8}, {4, 3, 4});
    nav.BuildAround(Vec3::zero(), 20);

    EXPECT_TRUE(nav.SamplePosition({5, 0, 0}, 0.3f).has_value());
    EXPECT_FALSE(nav.SamplePosition({-5, 0, 0}, 0.3f).has_value());
    // Height 3 is the top of the box, 1.5 + 3 / 2. A blocked layer denies the roof as well as the
    // ground inside, whereas an ignored one leaves the ground open.
    EXPECT_FALSE(nav.SamplePosition({-5, 3, 0}, 0.3f).has_value()) << "a blocked roof";
    EXPECT_TRUE(nav.SamplePosition({0, 3, 8}, 0.3f).has_value()) << "an ordinary roof";
}
