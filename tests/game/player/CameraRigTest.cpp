#include <gtest/gtest.h>

#include <algorithm>

#include "support/PlayerWorld.h"

namespace {
// How far `p` is from the surface of Dizor's capsule (negative inside it).
float DistanceFromBody(const PlayerWorld& w, const Vec3& p) {
    const auto& body = static_cast<const CharacterCollider&>(*w.dizor->characterController);
    Vec3 centre = w.dizorObject->transform().position() + body.center();
    float half = body.height() * 0.5f - body.radius();
    float y = std::clamp(p.y, centre.y - half, centre.y + half);
    return Vec3::Distance(p, {centre.x, y, centre.z}) - body.radius();
}

// A building whose face (looking at Dizor) is at z = `face`.
SceneObject& BuildWall(PlayerWorld& w, float face) {
    SceneObject& wall = w.scene.CreateObject("Building");
    wall.layer = Layers::NameToLayer("Wall");
    wall.AddComponent<BoxCollider>(Vec3(10, 10, 1));
    wall.transform().SetPosition({0, 5, face - 0.5f});
    return wall;
}
}  // namespace

// Looking fully up, fully down and level, in the open and with his back to a building: neither the
// rig's camera point nor the game camera easing after it goes under the street, into the building
// or so near Dizor that the near plane cuts into him.
TEST(CameraRig, StaysAboveTheStreetOutOfTheWallAndOutOfDizor) {
    const float pitches[] = {0.0f, -1.0f, 1.0f};  // stick: level, pitch down, pitch up
    for (bool withWall : {false, true}) {
        for (float pitch : pitches) {
            PlayerWorld w;
            const auto& body = static_cast<const CharacterCollider&>(*w.dizor->characterController);
            const float wallFace = -(body.radius() + 0.03f);  // his back against it
            if (withWall) BuildWall(w, wallFace);
            // The game camera starts where the rig first puts its camera point, as at a scene's start.
            w.Frames(1);
            w.camera->transform().SetPosition(w.offset->transform().position());
            w.input->rotateInput->currentDir = {0, 0, pitch};
            float lowest = 1e9f, nearest = 1e9f, deepest = 1e9f;
            for (int frame = 0; frame < 180; ++frame) {
                if (frame == 120) w.input->rotateInput->currentDir = Vec3::zero();
                w.Frames(1);
                for (const Vec3& p : {w.offset->transform().position(), w.camera->transform().position()}) {
                    lowest = std::min(lowest, p.y);
                    nearest = std::min(nearest, DistanceFromBody(w, p));
                    deepest = std::min(deepest, p.z - wallFace);
                }
            }
            SCOPED_TRACE(testing::Message() << "stick " << pitch << (withWall ? ", back to a wall" : ", open"));
            EXPECT_GT(lowest, 0.0f);
            EXPECT_GE(nearest, w.camera->thisCamera->nearClipPlane - 1e-4f);
            if (withWall) {
                EXPECT_GE(deepest, -1e-3f);
            }
        }
    }
}

// A body that moves (a car, a thrown arm) is not scenery: it does not pull the camera in.
TEST(CameraRig, AMovingBodyBehindDizorLeavesTheCameraWhereItIs) {
    PlayerWorld w;
    SceneObject& crate = w.scene.CreateObject("Crate");
    crate.AddComponent<BoxCollider>(Vec3(3, 3, 0.5f));
    crate.AddComponent<RigidBody>().SetIsKinematic(true);
    crate.transform().SetPosition({0, 1.5f, -2});
    w.Frames(2);
    EXPECT_NEAR(w.offset->transform().localPosition().z, -4.0f, 1e-4f);
}

// Falling from a roof he speeds up past twelve units a second; the camera easing after the rig
// must not let him drop out of the bottom of the picture, nor lose the rag doll he lands as.
TEST(CameraRig, KeepsDizorInThePictureThroughAFall) {
    for (int framesPerSecond : {30, 60, 144}) {
        PlayerWorld w(Vec3(0, 40, 0));
        const float dt = 1.0f / static_cast<float>(framesPerSecond);
        const Camera& camera = *w.camera->thisCamera;
        auto inPicture = [&camera](const Vec3& p) {
            Vec3 v = camera.WorldToViewportPoint(p);
            return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z > 0;
        };
        int landed = 0, outside = 0, firstOutside = -1;
        for (int frame = 0; frame < framesPerSecond * 11; ++frame) {
            w.Frames(1, dt);
            if (w.rag->IsRag && landed == 0) landed = frame;
            if (landed > 0 && frame > landed + framesPerSecond) break;
            const Vec3 shown = w.rag->IsRag ? w.rag->RagRoot_M->position() : w.dizorObject->transform().position();
            if (inPicture(shown)) continue;
            if (firstOutside < 0) firstOutside = frame;
            ++outside;
        }
        SCOPED_TRACE(testing::Message() << framesPerSecond << " frames a second, first out at frame " << firstOutside);
        EXPECT_GT(landed, framesPerSecond * 2) << "a fall of 40 units ends in the rag doll";
        EXPECT_EQ(outside, 0);
    }
}
