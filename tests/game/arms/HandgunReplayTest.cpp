/*
 * Runs the built program twice without a window on one fixed stage and judges it by the JSON state
 * it dumps. The first run stops just before the replay's tap and shows where the take button
 * stands; the second plays the replay until just after Fire is released. The arm's id from the
 * first dump then picks out the held arm in the second, and the giraffe's loss is compared with a
 * shot count worked out from the catalogue.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ReplayFile.h"
#include "game/core/UpdateInterval.h"
#include "game/items/ItemDefine.h"
#include "support/ProgramRun.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The stored handgun replay played by the program itself: take the arm by its button, hold Fire at
// a giraffe in the sight.
namespace {
// Must match --dt in kStage: replay times are divided by it to get frame counts.
constexpr float kDt = 0.02f;
// The x and z of the Handgun in kStage. The height is 0 because arms are compared on the ground
// plane.
const Vec3 kHandgunAt(1, 0, 2);
const std::string kStage =
    "--headless --scene MainScene --dt 0.02 --spawn off --place Handgun:0@1,0,2 --place Giraffe:1@1.5,0,12";

// Without the variable the path is relative, so the test then depends on the working directory.
std::string AssetDir() {
    const char* dir = std::getenv("DIZOR_ASSET_DIR");
    return dir ? dir : "assets";
}

struct Played {
    ProgramExit exit;
    Json dump;
};

// Each name gets its own data folder, so the runs don't share saved progress. The dump stays null
// if the file can't be opened; text that is not JSON gives a discarded value instead of an
// exception.
Played Play(const fs::path& dir, const std::string& name, const std::string& args) {
    fs::create_directories(dir / (name + "-data"));
    const fs::path dump = dir / (name + ".json");
    Played run{RunProgram(std::string(DIZOR_PROGRAM) + " " + kStage + " " + args + " --data-dir " +
                          (dir / (name + "-data")).string() + " --dump-state " + dump.string()),
               nullptr};
    std::ifstream in(dump);
    if (in) run.dump = Json::parse(in, nullptr, false);
    return run;
}

Vec2 ControlAt(const Json& dump, const std::string& name) {
    for (const Json& c : dump["controls"])
        if (c["name"] == name) return {c["at"][0].get<float>(), c["at"][1].get<float>()};
    // An ASSERT can't be used in a function that returns a value, so the failure is recorded and a
    // point far off the screen is returned, which the caller's distance check rejects too.
    ADD_FAILURE() << name << " is not on screen";
    return {-1000, -1000};
}

// The placed handgun, not one of those laid about the start.
Json PlacedHandgun(const Json& dump) {
    for (const Json& arm : dump["arms"]) {
        const Json& p = arm["position"];
        const Vec3 at(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        if (arm["kind"] == "Handgun" && (Vec3(at.x, 0, at.z) - kHandgunAt).Magnitude() < 0.5f) return arm;
    }
    return nullptr;
}
}  // namespace

TEST(HandgunReplay, TakesTheHandgunByItsButtonAndEveryShotOfHeldFireTakesItsPowerFromTheLockedGiraffe) {
    const fs::path dir = fs::path(::testing::TempDir()) / "dizor-handgun-replay";
    // A dump left by an earlier run could otherwise be read as the result of this one.
    fs::remove_all(dir);
    const std::string replayPath = AssetDir() + "/replays/handgun.jsonl";
    std::vector<std::string> problems;
    const auto events = ReplayFile::Load(replayPath, problems);
    ASSERT_TRUE(events && problems.empty()) << replayPath;
    ASSERT_EQ(events->size(), 4u) << "a tap on the take button, then Fire pressed and released";
    // Event 1, the end of the tap, is not needed.
    const ReplayEvent& tap = (*events)[0];
    const ReplayEvent& press = (*events)[2];
    const ReplayEvent& release = (*events)[3];

    // Where the take button stands before the tap: the replay must press it, not the street.
    const Played first = Play(dir, "first", "--frames " + std::to_string(static_cast<int>(tap.t / kDt) - 5));
    ASSERT_EQ(first.exit.code, 0) << first.exit.output;
    const Json lying = PlacedHandgun(first.dump);
    ASSERT_FALSE(lying.is_null()) << "the handgun lies where it was placed";
    const Vec2 take = ControlAt(first.dump, "Take:" + lying["id"].get<std::string>());
    EXPECT_LT((take - tap.position).Magnitude(), 25.0f)
        << "the replay taps " << tap.position.x << "," << tap.position.y << " but the take button is at "
        << take.x << "," << take.y;

    // Ten frames more than the release needs, so that it has been played when the state is dumped.
    const int frames = static_cast<int>(release.t / kDt) + 10;
    const Played played =
        Play(dir, "played", "--frames " + std::to_string(frames) + " --replay " + replayPath);
    ASSERT_EQ(played.exit.code, 0) << played.exit.output;
    const Json& end = played.dump;
    EXPECT_EQ(end["dizor"]["arm"], Json({{"kind", "Handgun"}, {"level", 0}}));
    bool held = false;
    for (const Json& arm : end["arms"])
        if (arm["id"] == lying["id"]) held = arm["held"].get<bool>();
    EXPECT_TRUE(held) << "the tapped handgun is the one in his hand";
    const Vec2 fire = ControlAt(end, "Fire");
    EXPECT_LT((fire - press.position).Magnitude(), 25.0f)
        << "the replay holds " << press.position.x << "," << press.position.y << " but Fire is at " << fire.x
        << "," << fire.y;

    // The shots the held trigger gives: the idle arm fires at once, then its timer counts the frame
    // time twice on every held frame (its own tick and the trigger's poll).
    ItemDefine catalogue;
    const Item handgun = catalogue.GetItemConsiderLevel(ItemType::Handgun, 0);
    UpdateInterval timer(handgun.Interval, handgun.Interval);
    // Adding a half rounds to the nearest frame: a quotient of 49.9999 counts as 50, not 49.
    const int heldFrames = static_cast<int>((release.t - press.t) / kDt + 0.5f);
    int shots = 0;
    for (int i = 0; i < heldFrames; ++i) {
        timer.elapsed += kDt;
        if (timer.IsTimeHasCome(kDt)) ++shots;
    }
    // With only a shot or two, a wrong rate of fire could still give the right total.
    ASSERT_GT(shots, 2);
    ASSERT_EQ(end["enemies"].size(), 1u);
    const Json& giraffe = end["enemies"][0];
    EXPECT_TRUE(giraffe["locked"].get<bool>()) << "still in the sight when fire is released";
    EXPECT_FLOAT_EQ(giraffe["maxDurability"].get<float>() - giraffe["durability"].get<float>(),
                    handgun.Power * static_cast<float>(shots))
        << shots << " shots of " << handgun.Power << " in " << heldFrames << " held frames";
    // A failed ASSERT returns before this, so its dumps stay on disk until the next run clears
    // them.
    fs::remove_all(dir);
}
