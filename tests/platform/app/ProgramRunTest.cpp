/*
 * Runs the built program as a separate process and judges it from outside, by its exit code, its
 * printed text and the files it leaves. The fixture gives each test a folder with a one-line
 * replay and an empty data directory, plus a base command line for two headless frames, to which
 * the tests append the options they try.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ProgramRun.h"

namespace fs = std::filesystem;

// The program itself, run to its exit on outputs it cannot write and inputs it must refuse.
namespace {
using Exit = ProgramExit;

// DIZOR_PROGRAM is a string macro holding the command to run, so the build has to define it.
Exit Program(const std::string& args) {
    return RunProgram(std::string(DIZOR_PROGRAM) + " " + args);
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ProgramRun : ::testing::Test {
    // One folder a test: ctest runs them side by side.
    fs::path dir = fs::path(::testing::TempDir()) /
                   (std::string("dizor-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Members are initialised in declaration order, so dir has to stay above this one.
    std::string replay = (dir / "walk.jsonl").string();
    std::string base;
    const std::string replayText = "{\"t\": 0, \"type\": \"key\", \"key\": \"w\", \"down\": true}\n";

    void SetUp() override {
        // Clears what an interrupted earlier run may have left, so an old output cannot pass for a
        // new one.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // The temporary stream closes at the end of the statement, so the replay is on disk before
        // the program starts.
        std::ofstream(replay) << replayText;
        base = "--headless --scene Empty --frames 2 --data-dir " + (dir / "data").string() + " ";
    }
    void TearDown() override { fs::remove_all(dir); }
};
}  // namespace

// /dev/full opens like an ordinary file and fails once data is written, so checking the open is
// not enough. Searching for "wrote" catches a success message printed before the failure was
// noticed.
TEST_F(ProgramRun, AnOutputThatCannotBeWrittenFailsTheRunWithOneLineNamingIt) {
    struct Case {
        std::string args;
        const char* what;
    };
    const Case cases[] = {
        {"--dump-state /dev/full", "state"},
        {"--record /dev/full", "replay"},
        {"--size 64x48 --screenshot /dev/full", "screenshot"},
    };
    for (const Case& c : cases) {
        const Exit run = Program(base + c.args);
        EXPECT_NE(run.code, 0) << c.args << "\n" << run.output;
        // By shell convention a death by signal n shows as 128 + n, 139 for a segmentation fault.
        EXPECT_LT(run.code, 128) << "a refusal, not a crash: " << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find("/dev/full"), std::string::npos) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.what), std::string::npos) << c.args << "\n" << run.output;
        EXPECT_EQ(run.output.find("wrote"), std::string::npos) << c.args << "\n" << run.output;
    }
}

// The second case spells the replay's path with an extra ".", so comparing the option strings
// would not show that both name one file. /dev/zero never ends, and 16384 x 16384 is 268435456
// pixels, 1 GiB at four bytes each.
TEST_F(ProgramRun, ABadInputIsRefusedAndTheReplayIsNeverOverwritten) {
    const std::string cases[] = {
        "--replay " + replay + " --record " + replay,
        "--replay " + replay + " --record " + (dir / "." / "walk.jsonl").string(),
        "--replay " + dir.string(),
        "--replay /dev/zero",
        "--camera nan,0,0,0,0",
        "--size 16384x16384 --screenshot " + (dir / "big.png").string(),
    };
    for (const std::string& args : cases) {
        const Exit run = Program(base + args);
        EXPECT_NE(run.code, 0) << args << "\n" << run.output;
        EXPECT_LT(run.code, 128) << "a refusal, not a crash: " << args << "\n" << run.output;
        EXPECT_EQ(ReadAll(replay), replayText) << args;
    }
    EXPECT_FALSE(fs::exists(dir / "big.png"));
}

TEST_F(ProgramRun, AGoodRunWritesEveryOutputAndItsReplayReadsBack) {
    const fs::path record = dir / "again.jsonl";
    const Exit run = Program(base + "--replay " + replay + " --record " + record.string() + " --dump-state " +
                             (dir / "state.json").string());
    // Asserted rather than expected, since the checks below read files that a failed run may not
    // have written.
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(ReadAll(replay), replayText);
    EXPECT_NE(ReadAll(dir / "state.json").find("\"frame\": 2"), std::string::npos);
    const Exit again = Program(base + "--replay " + record.string());
    EXPECT_EQ(again.code, 0) << again.output;
    EXPECT_EQ(again.output.find("skipped"), std::string::npos) << again.output;
}
