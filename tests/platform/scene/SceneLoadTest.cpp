/*
 * Loads a registered scene, steps it by one frame and checks the order of the callbacks. The
 * component and the system write to one shared journal, which makes their relative order visible;
 * it is cleared first so that only this load is recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
std::vector<std::string> events;

struct Starter : Component {
    void Start() override { events.push_back("Start"); }
    void Update() override { events.push_back("Update"); }
};

struct Preparer : SceneSystem {
    explicit Preparer(Scene&) {}
    void OnLoaded(Scene& scene) override {
        events.push_back("OnLoaded with " + std::to_string(scene.ComponentCount()) + " component");
    }
};
}  // namespace

TEST(SceneLoad, SystemsPrepareOnceTheSceneHasStartedAndBeforeItsFirstFrame) {
    events.clear();
    SceneManager::Register("prepared", [](Scene& scene) {
        scene.CreateObject("starter").AddComponent<Starter>();
        // This request is what puts the system into the scene.
        scene.GetSystem<Preparer>();
    });
    ASSERT_TRUE(SceneManager::LoadNow("prepared"));
    FrameLoop().Step(*SceneManager::Active(), 1.0f / 60.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "OnLoaded with 1 component", "Update"}));
    SceneManager::Unload();
}
