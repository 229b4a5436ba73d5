/*
 * Tests how the game's command-line options are parsed, checked and stored. The fixture registers
 * them on a new CommandLine for each test; the tests feed it bad and good arguments and read the
 * results back from static settings. Because those settings outlive a test, the fixture or the
 * test itself puts them back.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "content/ContentOptions.h"
#include "content/MainScene.h"
#include "device/AdsSdk.h"
#include "game/ads/MyAdsConfig.h"
#include "game/dev/ScriptedStart.h"
#include "game/dev/WorldAmounts.h"

namespace {
struct GameCommandLine : ::testing::Test {
    CommandLine commandLine;
    void SetUp() override { RegisterGameOptions(commandLine); }
    // Runs after a failed assertion too, so the viewpoint, graphics level, base URL and ad fill
    // don't reach the next test.
    void TearDown() override {
        MainScene::SetViewpoint(std::nullopt);
        MainScene::SetGraphics(std::nullopt);
        MyAdsConfig::SetBaseUrl("");
        AdsSdk::SetFill(AdFill::Always);
    }
};
}  // namespace

TEST_F(GameCommandLine, RefusesWhatTheGameCannotUseAndKeepsNothingOfIt) {
    // The rows cover different rules: 1e30 is finite but still refused, 1e39 is beyond a float's
    // range, four numbers are one short for the camera, and High fails where the next test's
    // lower-case low is taken.
    const std::vector<std::string> refused[] = {
        {"--camera", "nan,1,2,3,4"},  {"--camera", "0,inf,0,0,0"},  {"--camera", "0,0,-inf,0,0"},
        {"--camera", "1e30,0,0,0,0"}, {"--camera", "0,0,0,1e39,0"}, {"--camera", "1,2,3,4"},
        {"--promo-url", "ftp://x"},   {"--ads", "sometimes"},       {"--gallery-page", "0"},
        {"--graphics", "medium"},     {"--graphics", "High"},
        {"--amounts", "full"},        {"--amounts", "High"},        {"--soak-every", "0"},
        {"--soak-every", "nan"},      {"--soak-report", ""},
    };
    for (const auto& args : refused) {
        std::string error;
        EXPECT_FALSE(commandLine.Parse(args, error)) << args[0] << " " << args[1];
        // rfind with position 0 matches only at the start, so the message must begin this way
        // while the reason after the colon stays free.
        EXPECT_EQ(error.rfind("bad value '" + args[1] + "' for " + args[0] + ": ", 0), 0u) << error;
    }
    EXPECT_FALSE(MainScene::viewpoint());
    EXPECT_FALSE(MainScene::graphics());
    EXPECT_FALSE(WorldAmounts::Requested());
    EXPECT_EQ(MyAdsConfig::BaseUrl(), "");
}

TEST_F(GameCommandLine, TakesTheGamesOptionsToWhereTheGameReadsThem) {
    std::string error;
    ASSERT_TRUE(commandLine.Parse({"--camera", "800,1300,-900,0,61", "--promo-url", "https://promo.example",
                                   "--ads", "never", "--graphics", "low"},
                                  error))
        << error;
    // Asserted, as the next lines read through the optional.
    ASSERT_TRUE(MainScene::viewpoint());
    EXPECT_EQ(MainScene::viewpoint()->position, Vec3(800, 1300, -900));
    EXPECT_EQ(MainScene::viewpoint()->pitch, 61.0f);
    EXPECT_EQ(MyAdsConfig::BaseUrl(), "https://promo.example");
    EXPECT_EQ(AdsSdk::Fill(), AdFill::Never);
    EXPECT_EQ(MainScene::graphics(), GraphicsLevel::Low);
}

TEST_F(GameCommandLine, HelpListsTheEnginesOptionsThenTheGamesInOneTable) {
    const std::string help = commandLine.Help();
    const char* order[] = {"--help",   "--headless", "--dump-state", "--promo-url",   "--ads",
                           "--camera", "--graphics", "--gallery ",   "--gallery-page"};
    size_t at = 0;
    for (const char* name : order) {
        // The line break and two spaces tie the match to the start of a table row, and searching
        // from the last match makes a name that comes too early fail. The space after --gallery in
        // the list keeps it from matching --gallery-page.
        const size_t found = help.find(std::string("\n  ") + name, at);
        ASSERT_NE(found, std::string::npos) << name << " missing or out of order in\n" << help;
        at = found;
    }
}

TEST_F(GameCommandLine, PlacementsAndTheSpawnerSwitchAreCheckedAndKeptInOrder) {
    ScriptedStart::Placements().clear();
    // Levels 0 and 101 are refused for Gorilla, -1 and 101 for Handgun; a colon needs a number
    // after it, and a place takes exactly three finite coordinates, with 1e6 too far.
    const std::vector<std::string> refused[] = {
        {"--place", "Gorilla"},
        {"--place", "Unicorn@0,0,8"},
        {"--place", "Gorilla:0@0,0,8"},
        {"--place", "Gorilla:101@0,0,8"},
        {"--place", "Gorilla:x@0,0,8"},
        {"--place", "Gorilla@0,0"},
        {"--place", "Gorilla@0,0,8,1"},
        {"--place", "Gorilla@0,nan,8"},
        {"--place", "Gorilla@1e6,0,0"},
        {"--place", "gorilla@0,0,8"},
        {"--spawn", "no"},
        {"--place", "Gorilla:@0,0,8"},
        {"--place", "Handgun:-1@0,0,8"},
        {"--place", "Handgun:101@0,0,8"},
        {"--place", "handgun@0,0,8"},
    };
    for (const auto& args : refused) {
        std::string error;
        EXPECT_FALSE(commandLine.Parse(args, error)) << args[0] << " " << args[1];
        EXPECT_EQ(error.rfind("bad value '" + args[1] + "' for " + args[0] + ": ", 0), 0u) << error;
    }
    EXPECT_TRUE(ScriptedStart::Placements().empty());
    EXPECT_TRUE(ScriptedStart::SpawnOn());

    std::string error;
    ASSERT_TRUE(
        commandLine.Parse({"--place", "Gorilla:1@0,0,8", "--spawn", "off", "--place", "Trex:12@-3.5,0,40.25",
                           "--place", "Handgun:3@2,0,4", "--place", "Katana@0,0,1"},
                          error))
        << error;
    // Five options give four placements, as --spawn adds none; the size is asserted before
    // indexing.
    ASSERT_EQ(ScriptedStart::Placements().size(), 4u);
    EXPECT_EQ(ScriptedStart::Placements()[2].name, "Handgun");
    EXPECT_EQ(ScriptedStart::Placements()[2].level, 3);
    EXPECT_EQ(ScriptedStart::Placements()[3].level, 0) << "an arm without a level is at level 0";
    const ScriptedStart::Placement& trex = ScriptedStart::Placements()[1];
    EXPECT_EQ(trex.name, "Trex");
    EXPECT_EQ(trex.level, 12);
    EXPECT_EQ(trex.at, Vec3(-3.5f, 0, 40.25f));
    EXPECT_EQ(ScriptedStart::Placements()[0].level, 1);
    EXPECT_FALSE(ScriptedStart::SpawnOn());
    // TearDown leaves these two alone, so they are reset here.
    ScriptedStart::Placements().clear();
    ScriptedStart::SpawnOn() = true;
}
