/*
 * Passes argument lists to CommandLine::Parse and checks that each is accepted or refused with a
 * one-line reason. Most cases sit in tables that Check runs through a single parser. The fixture
 * puts real files, a folder and a link on disk, because the path rules depend on what exists there
 * and on which names lead to the same file.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "app/CommandLine.h"
#include "app/CommandLineValue.h"

namespace fs = std::filesystem;

namespace {
struct CommandLineFiles : ::testing::Test {
    // Declared first because the two paths below are built from it, and members are initialized in
    // order of declaration.
    fs::path dir = fs::path(::testing::TempDir()) / "dizor-command-line";
    std::string replay = (dir / "walk.jsonl").string();
    std::string plain = (dir / "plain.txt").string();

    void SetUp() override {
        // Clears what a run that stopped before TearDown may have left; an old link would make
        // create_symlink throw.
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        // The unnamed stream closes at the end of the statement, so the text is on disk before any
        // test parses.
        std::ofstream(replay) << "{\"t\": 0, \"type\": \"key\", \"key\": \"w\", \"down\": true}\n";
        std::ofstream(plain) << "not a folder\n";
        fs::create_symlink(replay, dir / "link.jsonl");
    }
    void TearDown() override { fs::remove_all(dir); }
};

struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* why;  // a word the refusal must contain
};

void Check(const std::vector<Case>& cases) {
    const CommandLine commandLine;
    for (const Case& c : cases) {
        std::string error;
        const auto options = commandLine.Parse(c.args, error);
        std::string line;
        for (const std::string& a : c.args)
            line += a + " ";
        EXPECT_EQ(options.has_value(), c.ok) << line << "-> " << error;
        // The reason is checked only when a refusal was both expected and given; a mismatch has
        // already been reported above.
        if (c.ok || options) continue;
        EXPECT_NE(error.find(c.why), std::string::npos) << line << "-> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}
}  // namespace

TEST(CommandLine, NumbersMustBeFiniteAndInRange) {
    // 1e39 is finite as text but above the largest float, about 3.4e38. 99999999999 is more than
    // 32 bits can hold.
    Check({
        {{"--dt", "nan"}, false, "--dt"},
        {{"--dt", "1e39"}, false, "--dt"},
        {{"--dt", "0"}, false, "--dt"},
        {{"--dt", "0.02"}, true, ""},
        {{"--frames", "99999999999"}, false, "--frames"},
        {{"--seed", "-1"}, false, "--seed"},
    });
    struct FloatsCase {
        const char* text;
        bool ok;
    };
    // 1e30 fits a float but exceeds the limit of 1000 passed below. Empty fields, a trailing space
    // and a wrong count are refused as well.
    const FloatsCase cases[] = {
        {"nan,1,2", false},  {"0,inf,0", false},    {"0,0,-infinity", false}, {"1e30,0,0", false},
        {"0,1e39,0", false}, {"1,2", false},        {"1,2,3,4", false},       {"1,,3", false},
        {"1,2,3 ", false},   {"-5,+2.5,1e2", true},
    };
    for (const FloatsCase& c : cases) {
        std::array<float, 3> out{};
        // An empty string means success; otherwise it is the reason for the refusal.
        const std::string why = CommandLineValue::Floats(c.text, out, 1000.0f);
        EXPECT_EQ(why.empty(), c.ok) << c.text << " -> " << why;
        // Just one row is accepted, so its values can be written out here; another accepted row
        // would need its own.
        if (c.ok) {
            EXPECT_EQ(out, (std::array<float, 3>{-5.0f, 2.5f, 100.0f}));
        }
    }
}

TEST(CommandLine, OptionsAddedByTheGameAreParsedAndListedAfterTheEngines) {
    CommandLine commandLine;
    std::string seen;
    // The handler returns an empty string to accept the value, or a reason that Parse appends to
    // its message. It holds `seen` by reference and must not be called after the test ends.
    commandLine.Add({"--colour", "NAME", "paint everything NAME", [&](Options&, const std::string& v) {
                         seen = v;
                         return v == "red" ? std::string() : std::string("must be red");
                     }});
    // An empty value name makes this a plain flag: it comes last below with nothing after it and
    // still parses.
    commandLine.Add({"--loud", "", "shout", [&](Options&, const std::string&) { return std::string(); }});
    std::string error;
    ASSERT_TRUE(commandLine.Parse({"--headless", "--colour", "red", "--loud"}, error)) << error;
    EXPECT_EQ(seen, "red");
    EXPECT_FALSE(commandLine.Parse({"--colour=blue"}, error));
    EXPECT_EQ(error, "bad value 'blue' for --colour: must be red");
    EXPECT_FALSE(CommandLine().Parse({"--colour", "red"}, error)) << "an option nobody added is unknown";
    const std::string help = commandLine.Help();
    const size_t dump = help.find("--dump-state FILE"), colour = help.find("--colour NAME"),
                 loud = help.find("--loud");
    // npos is the largest size_t, so without this check a missing --colour would pass as coming
    // after --dump-state.
    ASSERT_NE(colour, std::string::npos) << help;
    EXPECT_LT(dump, colour);
    EXPECT_LT(colour, loud);
    EXPECT_NE(help.find("paint everything NAME"), std::string::npos);
}

// There are two limits, one on each side and one on the total. 8192x8192 keeps to the first but
// has 67,108,864 pixels and is refused, while 7680x4320, with 33,177,600, is accepted.
TEST(CommandLine, AFrameSizeIsCappedWithARefusalThatSaysWhy) {
    Check({
        {{"--size", "16384x16384", "--screenshot", "big.png"}, false, "8192"},
        {{"--size", "8193x100"}, false, "8192"},
        {{"--size", "8192x8192"}, false, "pixels"},
        {{"--size", "7680x4320"}, true, ""},
        {{"--size", "8192x1024"}, true, ""},
        {{"--size", "0x720"}, false, "--size"},
        {{"--size", "1280"}, false, "--size"},
    });
}

TEST_F(CommandLineFiles, FoldersAndFilesAreWhatTheOptionsNeed) {
    // A data folder may be missing, but may not be a file. Clashes are judged by the file a path
    // leads to, not by its spelling, so "./" and the link are both caught. Two outputs clash even
    // when the file does not exist yet.
    Check({
        {{"--data-dir", plain}, false, "not a folder"},
        {{"--data-dir", (dir / "data").string()}, true, ""},
        {{"--data-dir", (dir / "new").string()}, true, ""},
        {{"--replay", replay, "--record", replay}, false, "overwrite"},
        {{"--replay", replay, "--record", (dir / "." / "walk.jsonl").string()}, false, "overwrite"},
        {{"--replay", (dir / "link.jsonl").string(), "--record", replay}, false, "overwrite"},
        {{"--replay", replay, "--dump-state", replay}, false, "overwrite"},
        {{"--record", (dir / "out.jsonl").string(), "--dump-state", (dir / "out.jsonl").string()},
         false,
         "same file"},
        {{"--replay", replay, "--record", (dir / "again.jsonl").string()}, true, ""},
    });
    // Opening the replay for writing would have emptied it, so its first line shows that parsing
    // never did.
    std::ifstream in(replay);
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("\"key\""), std::string::npos) << "the replay is untouched";
}
