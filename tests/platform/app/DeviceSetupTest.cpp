#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/PromoService.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {
// The title scene played headless against a promotion service, and the dump at its end.
nlohmann::json TitleAgainst(const std::string& base, int frames) {
    const fs::path dir =
        fs::path(::testing::TempDir()) /
        (std::string("dizor-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path dump = dir / "state.json";
    const ProgramExit run = RunProgram(std::string(DIZOR_PROGRAM) + " --headless --frames " +
                                       std::to_string(frames) + " --promo-url " + base + " --data-dir " +
                                       (dir / "data").string() + " --dump-state " + dump.string());
    EXPECT_EQ(run.code, 0) << run.output;
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
}

bool Listed(const nlohmann::json& dump, const std::string& name) {
    for (const nlohmann::json& c : dump["controls"])
        if (c["name"] == name) return true;
    return false;
}
}  // namespace

// Headless frames run far faster than the game time they stand for; the service answers on the
// machine's time. A run of so many frames still gives it the time a player's would.
TEST(HeadlessWebRequest, AServerThatAnswersWithinTheRunsGameTimeIsHeardBeforeItEnds) {
    const struct {
        std::chrono::milliseconds delay;
        int frames;
    } cases[] = {{0ms, 300}, {600ms, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.delay.count()) + " ms");
        PromoService service(200, "https://store.example/app/17\n", c.delay);
        const nlohmann::json dump = TitleAgainst(service.Base(), c.frames);
        ASSERT_TRUE(dump.is_object());
        EXPECT_EQ(dump["frame"], c.frames);
        EXPECT_EQ(dump["banner"]["shown"], true);
        EXPECT_EQ(dump["banner"]["address"], "https://store.example/app/17");
        EXPECT_TRUE(Listed(dump, "Banner") && Listed(dump, "Start"));
    }
}

TEST(HeadlessWebRequest, AServerThatNeverAnswersHoldsNoFrameBackAndTheRunEnds) {
    SilentService service;
    ASSERT_TRUE(service.Listening());
    const nlohmann::json dump = TitleAgainst(service.Base(), 90);
    ASSERT_TRUE(dump.is_object());
    EXPECT_EQ(dump["frame"], 90);
    EXPECT_EQ(dump["banner"]["shown"], false);
    EXPECT_TRUE(Listed(dump, "Start"));
}
