#include <gtest/gtest.h>

#include "content/dizor/DizorBody.h"
#include "physics/BoxCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/RigidBody.h"
#include "scene/FrameLoop.h"
#include "scene/Log.h"
#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

namespace {
// The rag doll dropped from standing onto a wide floor, in real Bullet.
TEST(DizorRagdoll, FallsAndComesToRestInAFewSecondsInOnePiece) {
    Log::SetQuiet(true);
    Scene scene;
    scene.GetSystem<PhysicsWorld>();
    SceneObject& floor = scene.CreateObject("Floor");
    floor.AddComponent<BoxCollider>(Vec3(40, 1, 40));
    floor.transform().SetPosition(Vec3(0, -0.5f, 0));
    SceneObject& rag = scene.Instantiate(DizorRagPref(), Vec3(0, 0.2f, 0));
    Transform& root = *rag.transform().Find("Root_M");
    Transform& head = rag.FindDeep("HeadEnd_M")->transform();
    // A shove at the chest topples him backward.
    rag.FindDeep("Chest_M")->GetComponent<RigidBody>()->AddForce(Vec3(0, 0, -40), ForceMode::Impulse);
    FrameLoop loop;
    float restedAt = -1.0f;
    Vec3 last = root.position();
    for (int frame = 1; frame <= 6 * 60; ++frame) {
        loop.Step(scene, 1.0f / 60.0f);
        if (frame % 6) continue;
        const float moved = Vec3::Distance(root.position(), last);
        last = root.position();
        if (moved < 0.02f && restedAt < 0.0f && frame > 30) restedAt = frame / 60.0f;
        if (moved >= 0.02f) restedAt = -1.0f;
    }
    EXPECT_GT(restedAt, 0.0f) << "still moving after 6 s";
    EXPECT_LT(restedAt, 4.0f);
    EXPECT_LT(root.position().y, 0.4f);
    EXPECT_LT(head.position().y, 0.5f);
    // The joints held: the head tip is still a body's length from the hips.
    EXPECT_NEAR(Vec3::Distance(root.position(), head.position()), 0.82f, 0.15f);
    // On his back the front marker is the higher one, by about the chest's depth.
    const float front = rag.FindDeep("Front")->transform().position().y;
    const float back = rag.FindDeep("Back")->transform().position().y;
    EXPECT_GT(front - back, 0.25f);
    EXPECT_LT(head.position().z, root.position().z);
}
}  // namespace
