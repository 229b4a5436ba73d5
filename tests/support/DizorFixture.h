#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "animation/AnimationEvent.h"
#include "content/dizor/DizorBody.h"
#include "scene/Component.h"
#include "scene/FrameLoop.h"
#include "scene/Scene.h"

// The animation events that reach Dizor's object, in order.
struct DizorEventLog : Component {
    std::vector<std::pair<std::string, int>> events;
    void OnAnimationEvent(const AnimationEvent& e) override {
        events.emplace_back(e.functionName, e.intParameter);
    }
};

// One Dizor standing at the origin of a small scene, stepped at 60 frames per second.
class DizorFixture : public testing::Test {
protected:
    void SetUp() override;
    void Run(float seconds);
    Vec3 BoneWorld(const char* name) const;

    Scene scene;
    FrameLoop loop;
    SceneObject* dizor = nullptr;
    DizorBodyParts body;
    DizorEventLog* log = nullptr;
};
