#include <gtest/gtest.h>

#include "app/ReplayPlayer.h"
#include "content/RooftopScene.h"
#include "game/core/GameLayers.h"
#include "game/player/DizorController.h"
#include "game/player/RagController.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"

namespace {
// Dizor, his rig and the HUD on the rooftop scene's street with its one tall building, driven by
// replayed touches exactly as a player's fingers would drive them.
struct Street {
    Scene scene;
    FrameLoop loop;
    SceneObject* dizor = nullptr;

    explicit Street(const Vec3& start) {
        Log::SetQuiet(true);
        RegisterGameLayers();
        Screen::width = 1280;
        Screen::height = 720;
        scene.BeginBuild();
        RooftopScene::Build(scene);
        dizor = &scene.FindObjectOfType<DizorController>()->sceneObject();
        dizor->transform().SetPosition(start);
        scene.FinishLoading();
    }
    ~Street() { Log::SetQuiet(false); }

    // A finger on the move stick pushed up for `seconds`, then lifted.
    static std::vector<ReplayEvent> HoldStickForward(float seconds) {
        using T = ReplayEvent::Type;
        return {{0.2f, T::Down, 0, {200, 530}},
                {0.25f, T::Move, 0, {200, 490}},
                {0.3f, T::Move, 0, {200, 400}},
                {0.35f, T::Move, 0, {200, 330}},
                {0.35f + seconds, T::Up, 0, {200, 330}}};
    }

    // The game clock runs on across scenes; the replay's times count from this street's start.
    float startTime = Time::time;

    void Play(ReplayPlayer& replay, int frames) {
        for (int i = 0; i < frames; ++i) {
            replay.InjectUntil(Time::time - startTime);
            loop.Step(scene, 1.0f / 60.0f);
        }
    }
};
}  // namespace

TEST(PlayerReplay, HoldingTheStickForwardRunsDizorDownTheStreet) {
    Street street(Vec3(30, 0, 0));
    ReplayPlayer replay(Street::HoldStickForward(3.0f));
    street.Play(replay, 60 * 4);
    Vec3 p = street.dizor->transform().position();
    // Three seconds at the top of the stick is a run (4 units a second), less the ease into it.
    EXPECT_GT(p.z, 9.0f);
    EXPECT_LT(p.z, 12.5f);
    EXPECT_NEAR(p.x, 30.0f, 0.3f);
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
}

TEST(PlayerReplay, RunningOffARoofEndsInARagDollThatGetsUpAgain) {
    Street street(Vec3(0, 20, 3));
    ReplayPlayer replay(Street::HoldStickForward(1.0f));
    RagController* rag = RagController::Ins(street.scene);
    ASSERT_NE(rag, nullptr);
    bool fell = false;
    int frame = 0;
    for (; frame < 60 * 15; ++frame) {
        street.Play(replay, 1);
        if (rag->IsRag) fell = true;
        if (fell && !rag->IsRag) break;
    }
    EXPECT_TRUE(fell);
    EXPECT_FALSE(rag->IsRag);
    EXPECT_FALSE(DizorController::Ins(street.scene)->Dead);
    // Down on the street, off the building's foot.
    Vec3 p = street.dizor->transform().position();
    EXPECT_LT(p.y, 1.5f);
    EXPECT_GT(p.z, 4.5f);
}
