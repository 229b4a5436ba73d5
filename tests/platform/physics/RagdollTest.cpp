/*
 * Builds a ragdoll on a small bone hierarchy, knocks it over and checks that it settles and can be
 * posed again. Skeleton makes the transforms and Humanoid the description, and the two are tied
 * together by bone names alone, so a rename in one needs the same rename in the other. The test
 * follows the resulting bodies through the fall, the rest and the switch to kinematic.
 */
#include "PhysicsFixture.h"
#include "physics/ConeTwistJoint.h"
#include "physics/Ragdoll.h"

namespace {
// A small figure standing at the origin: hips, a spine to the head, two arms and two legs.
SceneObject& Skeleton(Scene& scene) {
    SceneObject& root = scene.CreateObject("figure");
    auto bone = [](SceneObject& parent, const char* name, const Vec3& local) -> SceneObject& {
        SceneObject& b = parent.CreateChild(name);
        b.transform().SetLocalPosition(local);
        return b;
    };
    // Offsets are local to the parent bone, so heights add up: hips at 1.0, chest at 1.35, head at
    // 1.65.
    SceneObject& hips = bone(root, "Root_M", {0, 1.0f, 0});
    SceneObject& chest = bone(hips, "Chest_M", {0, 0.35f, 0});
    SceneObject& head = bone(chest, "Head_M", {0, 0.3f, 0});
    bone(head, "HeadEnd_M", {0, 0.25f, 0});
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0;
        SceneObject& arm = bone(chest, left ? "Shoulder_L" : "Shoulder_R", {0.2f * side, 0.2f, 0});
        SceneObject& fore = bone(arm, left ? "Elbow_L" : "Elbow_R", {0.3f * side, 0, 0});
        bone(fore, left ? "Hand_L" : "Hand_R", {0.25f * side, 0, 0});
        // Down the leg the heights are 0.95, 0.5 and 0.05, which leaves the ankles just above a
        // ground at y = 0.
        SceneObject& leg = bone(hips, left ? "Hip_L" : "Hip_R", {0.1f * side, -0.05f, 0});
        SceneObject& shin = bone(leg, left ? "Knee_L" : "Knee_R", {0, -0.45f, 0});
        bone(shin, left ? "Ankle_L" : "Ankle_R", {0, -0.45f, 0});
    }
    return root;
}

// Each entry names its own bone, its parent bone and the bone it points towards. Root_M has an
// empty parent, which makes it the one body without a joint.
RagdollDescription Humanoid() {
    using B = RagdollBone;
    RagdollDescription d;
    d.bones = {
        {"Root_M", "", "Chest_M", B::Shape::Box, 0.1f, 0.3f, {0.3f, 0.3f, 0.2f}, 10, 0, 0, 0},
        {"Chest_M", "Root_M", "Head_M", B::Shape::Box, 0.1f, 0.3f, {0.35f, 0.3f, 0.2f}, 10, 20, 20, 15},
        {"Head_M", "Chest_M", "HeadEnd_M", B::Shape::Capsule, 0.11f, 0.25f, {}, 4, 30, 30, 30},
    };
    for (const char* s : {"_L", "_R"}) {
        auto n = [s](const char* base) { return std::string(base) + s; };
        d.bones.push_back(
            {n("Shoulder"), "Chest_M", n("Elbow"), B::Shape::Capsule, 0.06f, 0.3f, {}, 2, 60, 60, 40});
        d.bones.push_back(
            {n("Elbow"), n("Shoulder"), n("Hand"), B::Shape::Capsule, 0.05f, 0.25f, {}, 1.5f, 60, 10, 20});
        d.bones.push_back(
            {n("Hip"), "Root_M", n("Knee"), B::Shape::Capsule, 0.08f, 0.45f, {}, 6, 40, 30, 20});
        d.bones.push_back(
            {n("Knee"), n("Hip"), n("Ankle"), B::Shape::Capsule, 0.06f, 0.45f, {}, 4, 60, 5, 5});
    }
    // Skeleton has no bone of this name. The entry is here to check that Build passes over it and
    // still makes the rest.
    d.bones.push_back({"Missing_M", "Root_M", "", B::Shape::Sphere, 0.1f, 0.2f, {}, 1, 10, 10, 10});
    return d;
}
}  // namespace

using Ragdolls = PhysicsScene;

TEST_F(Ragdolls, FallsAndComesToRestInAFewSeconds) {
    Ground();
    SceneObject& figure = Skeleton(scene);
    // Three bones of the trunk and four on each side make 11; the twelfth entry has no transform.
    // All but the root hang on a joint, hence 10 joints below.
    EXPECT_EQ(Ragdoll::Build(figure, Humanoid()), 11);
    auto bodies = figure.GetComponentsInChildren<RigidBody>();
    ASSERT_EQ(bodies.size(), 11u);
    EXPECT_EQ(figure.GetComponentsInChildren<ConeTwistJoint>().size(), 10u);
    // Knocked loose like the game does: small random pushes on every body.
    Random::InitState(7);
    for (RigidBody* rb : bodies) {
        Vec3 dir = Vec3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f))
                       .Normalized();
        rb->AddForce(dir * Random::Range(0.0f, 10.0f), ForceMode::Impulse);
    }
    Transform& hips = *figure.transform().Find("Root_M");
    Transform& head = *figure.transform().Find("Root_M/Chest_M/Head_M");
    Run(4.0f);
    // A copy, not a reference: both later checks measure drift from this one moment, so the second
    // covers 1.1 seconds in all.
    Vec3 rest = hips.position();
    // Lying down: everything near the ground, nothing sunk through it.
    EXPECT_LT(rest.y, 0.4f);
    for (RigidBody* rb : bodies)
        EXPECT_GT(rb->transform().position().y, -0.05f) << rb->sceneObject().name;
    // The joints held: the head is still a neck's length from the chest.
    EXPECT_NEAR(Vec3::Distance(head.position(), head.parent()->position()), 0.3f, 0.05f);
    Run(0.1f);
    EXPECT_LT(Vec3::Distance(hips.position(), rest), 0.2f);
    Run(1.0f);
    EXPECT_LT(Vec3::Distance(hips.position(), rest), 0.05f);
    for (RigidBody* rb : bodies)
        EXPECT_LT(rb->velocity().Magnitude(), 0.2f) << rb->sceneObject().name;

    // Made kinematic (the get-up), the bones follow whatever poses the game gives them.
    for (RigidBody* rb : bodies)
        rb->SetIsKinematic(true);
    // Half a second of steps would pull a dynamic body back down, so an unchanged height shows
    // that physics no longer moves the hips.
    hips.SetPosition(Vec3(0, 1, 0));
    Run(0.5f);
    EXPECT_NEAR(hips.position().y, 1.0f, 1e-5f);
}
