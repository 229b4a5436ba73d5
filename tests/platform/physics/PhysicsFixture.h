/*
 * Gives physics tests a scene, the loop that steps it and helpers to fill it with boxes. A test
 * places its objects first and then calls Run to advance them.
 */
#pragma once

#include <gtest/gtest.h>

#include "physics/BoxCollider.h"
#include "physics/Physics.h"
#include "physics/RigidBody.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

// A fresh scene with its clock reset; frames are stepped at 50 per second, one physics step each.
class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Log::SetQuiet(true);
    }

    SceneObject& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3::one(),
                     int layer = Layers::Default) {
        SceneObject& o = scene.CreateObject(name);
        o.layer = layer;
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>(size);
        return o;
    }
    // The box is 1 thick and centred half a unit lower, so its top face lies exactly at y.
    SceneObject& Ground(float y = 0.0f) { return Box("ground", Vec3(0, y - 0.5f, 0), Vec3(4000, 1, 4000)); }

    void Run(float seconds) {
        // Rounded, since a quotient just under a whole number would otherwise lose a frame.
        int frames = static_cast<int>(std::lround(seconds / 0.02f));
        for (int i = 0; i < frames; ++i)
            loop.Step(scene, 0.02f);
    }

    Scene scene;
    FrameLoop loop;
};
