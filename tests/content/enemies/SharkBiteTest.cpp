#include <gtest/gtest.h>

#include "game/enemies/EnemyManager.h"
#include "game/player/DizorController.h"
#include "support/QuietMain.h"

// A shark in the city, wherever it comes from (high above, behind him, facing away), swims to
// Dizor and bites him: it is not left lying on his head or against his shoulder, its jaws out of
// the reach of its own bite.
TEST(SharksInTheCity, ASharkFromAboveBehindOrFacingAwayReachesDizorAndBites) {
    for (const char* place : {"Shark:1@0,25,-35", "Shark:1@0,8,-30", "Shark:1@0,3,8", "Shark:1@12,15,12"}) {
        SCOPED_TRACE(place);
        QuietMain game(place);
        Scene& scene = *game.scene;
        DizorController* dizor = DizorController::Ins(scene);
        ASSERT_NE(dizor, nullptr);
        game.Frames(5);
        ASSERT_EQ(EnemyManager::Ins(scene)->Enemys.size(), 1u);
        bool bitten = false;
        for (int i = 0; i < 60 * 30 && !bitten; ++i) {
            game.Frames(1);
            bitten = dizor->Hp < DizorController::MaxHp;
        }
        EXPECT_TRUE(bitten) << "the shark never bit";
    }
}
