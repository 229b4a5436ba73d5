/*
 * Drives a CharacterCollider against walls, kerbs and rays. Walker puts one on a new object in the
 * fixture's scene, and Walk pairs each Move with one loop step, so the position read afterwards is
 * the sum of many small moves. The kerb test builds scenes of its own and steps them with the same
 * loop.
 */
#include "PhysicsFixture.h"
#include "physics/CharacterCollider.h"

class Character : public PhysicsScene {
protected:
    CharacterCollider& Walker(const Vec3& at) {
        SceneObject& o = scene.CreateObject("walker");
        o.transform().SetPosition(at);
        return o.AddComponent<CharacterCollider>();
    }
    // Walks at 2 units per second along `dir` for `seconds`, one Move per frame.
    void Walk(CharacterCollider& c, const Vec3& dir, float seconds) {
        // The quotient is truncated, so pass whole numbers of frames: 2.0f gives 100 moves of
        // 0.04, or 4 units when nothing is in the way.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
            c.Move(dir * (2.0f * 0.02f));
            loop.Step(scene, 0.02f);
        }
    }
};

TEST_F(Character, WallsStopItAndItSlidesAlongThem) {
    Ground();
    Box("wall", Vec3(0, 1, 3), Vec3(10, 2, 1));
    auto& c = Walker(Vec3(0, 0.02f, 0));
    Walk(c, Vec3::forward(), 2.0f);
    Vec3 p = c.transform().position();
    // The wall's face is at z = 2.5; the capsule's radius keeps the body 0.4 short of it.
    EXPECT_NEAR(p.z, 2.1f, 0.05f);
    EXPECT_TRUE(c.collisionFlags() & CharacterCollider::Sides);
    // Walking diagonally into it slides sideways along the face.
    Walk(c, Vec3(1, 0, 1).Normalized(), 1.0f);
    p = c.transform().position();
    EXPECT_NEAR(p.z, 2.1f, 0.05f);
    // One second is 2 units, about 1.41 of them along x, so 1.2 allows only a small loss to
    // sliding.
    EXPECT_GT(p.x, 1.2f);
    EXPECT_NEAR(p.y, 0.02f, 0.03f);
    EXPECT_TRUE(c.isGrounded());
}

TEST_F(Character, KerbsAreClimbedAndTallStepsBlock) {
    struct Case {
        float kerbHeight;
        bool climbs;
    };
    for (const Case& k : {Case{0.15f, true}, Case{0.25f, true}, Case{0.6f, false}}) {
        // A scene per case keeps the previous kerb and walker out of this one's path.
        Scene local;
        SceneObject& ground = local.CreateObject("ground");
        ground.transform().SetPosition(Vec3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>(Vec3(100, 1, 100));
        SceneObject& kerb = local.CreateObject("kerb");
        // Centred at half its height, the kerb stands on y = 0 and reaches from z = 2 to z = 8.
        // The 150 moves below cover 6 units, which ends past z = 5 but still on top.
        kerb.transform().SetPosition(Vec3(0, k.kerbHeight * 0.5f, 5));
        kerb.AddComponent<BoxCollider>(Vec3(10, k.kerbHeight, 6));
        SceneObject& o = local.CreateObject("walker");
        o.transform().SetPosition(Vec3(0, 0.02f, 0));
        auto& c = o.AddComponent<CharacterCollider>();
        for (int i = 0; i < 150; ++i) {
            c.Move(Vec3::forward() * 0.04f);
            loop.Step(local, 0.02f);
        }
        Vec3 p = o.transform().position();
        if (k.climbs) {
            EXPECT_GT(p.z, 5.0f) << k.kerbHeight;
            EXPECT_NEAR(p.y, k.kerbHeight + c.skinWidth, 0.03f) << k.kerbHeight;
            EXPECT_TRUE(c.isGrounded());
        } else {
            EXPECT_NEAR(p.z, 2.0f - c.radius(), 0.05f) << k.kerbHeight;
            EXPECT_NEAR(p.y, 0.02f, 0.03f);
        }
    }
}

TEST_F(Character, RaysSeeItAndItFollowsItsObject) {
    auto& c = Walker(Vec3(0, 0, 0));
    c.transform().SetPosition(Vec3(4, 0, 0));
    // The object was moved without Move, so this one step has to carry the collider to x = 4.
    Run(0.02f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(4, 5, 0), Vec3::down(), hit));
    EXPECT_EQ(hit.collider, &c);
    EXPECT_NEAR(hit.point.y, 1.8f, 1e-3f);
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    // Switched off (a driver sitting in a vehicle) it is gone from the world.
    c.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(scene, Vec3(4, 5, 0), Vec3::down()));
    EXPECT_EQ(c.Move(Vec3::forward()), CharacterCollider::None);
}
