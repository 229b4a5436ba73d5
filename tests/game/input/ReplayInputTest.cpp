/*
 * Parses a small replay text and plays it into the HUD, checking that recorded touches and keys
 * arrive as live input would.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "support/HudFixture.h"

TEST(ReplayPlayer, ADragFromTheFileReachesTheMoveStickAndAKeyPressesAttack) {
    HudScene hud;
    const float t0 = Time::time;
    // Screen pixels from the top left of a 1920 x 1080 screen: the stick is dragged up by 75.
    std::ostringstream text;
    // File y runs downward, so 820 is 260 above the bottom edge. The first move of 12 pixels
    // begins the drag at (250, 260), and going up to 745 gives 75 / 150 = 0.5.
    text << "{\"t\": " << t0 + 0.02f << ", \"type\": \"down\", \"id\": 0, \"x\": 238, \"y\": 820}\n"
         << "{\"t\": " << t0 + 0.04f << ", \"type\": \"move\", \"id\": 0, \"x\": 250, \"y\": 820}\n"
         << "{\"t\": " << t0 + 0.06f << ", \"type\": \"move\", \"id\": 0, \"x\": 250, \"y\": 745}\n"
         << "{\"t\": " << t0 + 0.06f << ", \"type\": \"key\", \"key\": \"j\", \"down\": true}\n";
    std::vector<std::string> problems;
    ReplayPlayer player(ReplayFile::Parse(text.str(), problems));
    ASSERT_TRUE(problems.empty());
    for (int i = 0; i < 6; ++i) {
        // Events due by the end of the coming frame go in before it runs. The four fall into
        // passes 2, 3 and 4.
        player.InjectUntil(Time::time + 1.0f / 60.0f);
        hud.Frames(1);
    }
    EXPECT_TRUE(player.Finished());
    const Vec3 d = hud.input->moveInput->currentDir;
    EXPECT_NEAR(d.x, 0.0f, 1e-4f);
    EXPECT_NEAR(d.z, 0.5f, 1e-4f);
    EXPECT_TRUE(hud.input->HoldingAttack);
}
