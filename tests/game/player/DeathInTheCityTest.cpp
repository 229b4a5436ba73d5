#include <gtest/gtest.h>

#include "game/input/InputProxy.h"
#include "game/input/MoveInput.h"
#include "game/player/DizorController.h"
#include "support/MainSceneRun.h"

// Killed while walking, with the thumb still on the stick: his hidden body must stay with the rag
// doll, for the spawner, the city and the enemies all follow where it is.
TEST(DeathInTheCity, DizorKilledWhileWalkingStaysWhereHeFell) {
    MainSceneRun game({"Trex:10@0,0,6"}, AdFill::Never);
    DizorController* dizor = DizorController::Ins(game.scene());
    InputProxy* input = InputProxy::Ins(game.scene());
    ASSERT_TRUE(dizor && input && input->moveInput);
    const Vec3 start = dizor->transform().position();
    ASSERT_TRUE(game.RunUntil(
        [&] {
            input->moveInput->currentDir = Vec3(0, 0, 1);
            return dizor->Dead;
        },
        30.0f));
    EXPECT_GT(Vec3::Distance(start, dizor->transform().position()), 1.0f) << "he walked before he fell";
    const Vec3 fell = dizor->transform().position();
    for (int i = 0; i < 5 * 60; ++i) {
        input->moveInput->currentDir = Vec3(0, 0, 1);
        game.Frames(1);
    }
    EXPECT_LT(Vec3::Distance(fell, dizor->transform().position()), 0.5f);
    EXPECT_TRUE(dizor->Dead);
}
