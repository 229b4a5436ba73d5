/*
 * Checks the text form of replays in both directions: ReplayFile parses JSON lines into
 * time-ordered events and turns an event back into a line, and ReplayRecorder writes pending input
 * to a file in that form. Parse appends one message per bad line to the caller's list and carries
 * on, whereas Load gives up with a single message when the file itself is unusable. The recorder
 * tests end the recorder's life before they read its file back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "app/Input.h"
#include "app/ReplayFile.h"
#include "app/ReplayRecorder.h"
#include "scene/Log.h"
#include "scene/Screen.h"
#include "ui/PointerQueue.h"

namespace {
std::string TempPath(const char* name) {
    return ::testing::TempDir() + name;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(ReplayFile, KeepsGoodLinesInTimeOrderAndNamesEveryBadLineByNumber) {
    const char* text =
        "{\"t\": 0.5, \"type\": \"down\", \"id\": 0, \"x\": 200, \"y\": 600}\n"
        "# a note\n"
        "{\"t\": 0.25, \"type\": \"key\", \"key\": \"W\", \"down\": true}\n"
        "not json\n"
        "{\"t\": 1, \"type\": \"jump\"}\n"
        "{\"t\": 1, \"type\": \"key\", \"key\": \"hyperspace\", \"down\": true}\n"
        "{\"t\": \"soon\", \"type\": \"up\", \"id\": 0, \"x\": 1, \"y\": 2}\n"
        "{\"t\": 2, \"type\": \"up\", \"id\": 0, \"x\": 200}\n"
        "[1, 2]\n"
        "{\"t\": 1.5, \"type\": \"move\", \"id\": 1.5, \"x\": 1, \"y\": 2}\n"
        "{\"t\": 3, \"type\": \"key\", \"key\": \"space\", \"down\": \"yes\"}\n"
        "\n"
        "{\"t\": 0.5, \"type\": \"up\", \"id\": 0, \"x\": 210, \"y\": 590}";
    std::vector<std::string> problems;
    const auto events = ReplayFile::Parse(text, problems);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, ReplayEvent::Type::Key);
    EXPECT_EQ(events[0].key, Key::W);
    EXPECT_TRUE(events[0].down);
    EXPECT_EQ(events[1].type, ReplayEvent::Type::Down);
    EXPECT_EQ(events[1].position, Vec2(200, 600));
    EXPECT_EQ(events[2].type, ReplayEvent::Type::Up) << "equal times keep the file's order";
    ASSERT_EQ(problems.size(), 8u);
    const int badLines[] = {4, 5, 6, 7, 8, 9, 10, 11};
    // Searching with rfind from position 0 matches only at the start, which makes this a prefix
    // test.
    for (size_t i = 0; i < problems.size(); ++i)
        EXPECT_EQ(problems[i].rfind("line " + std::to_string(badLines[i]) + ": ", 0), 0u) << problems[i];
    EXPECT_NE(problems[2].find("hyperspace"), std::string::npos);
}

TEST(ReplayFile, AMissingFileIsOneMessage) {
    std::vector<std::string> problems;
    EXPECT_FALSE(ReplayFile::Load(TempPath("no-such-replay.jsonl"), problems));
    ASSERT_EQ(problems.size(), 1u);
}

// Times are compared exactly, so Line has to print enough digits: a float can need nine
// significant ones to come back as the same value. The key event's id and position, and the move's
// key and down, are left at their defaults and must return unchanged.
TEST(ReplayFile, WrittenLinesReadBackTheSame) {
    ReplayEvent key;
    key.t = 1.2345678f;
    key.type = ReplayEvent::Type::Key;
    key.key = Key::LeftCtrl;
    key.down = false;
    ReplayEvent move;
    move.t = 0.1f;
    move.type = ReplayEvent::Type::Move;
    move.id = -1;
    move.position = {12.5f, 700.25f};
    for (const ReplayEvent& e : {key, move}) {
        std::vector<std::string> problems;
        const auto back = ReplayFile::Parse(ReplayFile::Line(e), problems);
        // The streamed problems[0] is evaluated only when the assertion fails, and then the list
        // has an element.
        ASSERT_TRUE(problems.empty()) << problems[0];
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].t, e.t);
        EXPECT_EQ(back[0].type, e.type);
        EXPECT_EQ(back[0].id, e.id);
        EXPECT_EQ(back[0].position, e.position);
        EXPECT_EQ(back[0].key, e.key);
        EXPECT_EQ(back[0].down, e.down);
    }
    // Walks the enum from just after None up to Count, so a new key without a name, or with a name
    // another key already has, fails here.
    for (int k = static_cast<int>(Key::None) + 1; k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(ReplayFile::KeyByName(ReplayFile::KeyName(static_cast<Key>(k))), static_cast<Key>(k));
}

// Queued positions count y from the bottom and the file counts it from the top, so with a height
// of 1080 a y of 1000 is written as 1080 - 1000 = 80, and 980 as 100. Capture reads the waiting
// events without removing them and writes pointers before keys.
TEST(ReplayRecorder, WritesWhatTheGameIsAboutToReceiveAndLeavesItThere) {
    Screen::height = 1080;
    PointerQueue::Clear();
    Input::Reset();
    const std::string path = TempPath("recorded.jsonl");
    {
        // Kept in an inner block so that the recorder is destroyed, and its output complete,
        // before ReadAll opens the file.
        ReplayRecorder recorder(path);
        ASSERT_TRUE(recorder.ok());
        PointerQueue::Down(2, {100, 1000});
        PointerQueue::Move(2, {140, 980});
        Input::InjectKey(Key::Space, true);
        recorder.Capture(1.5f);
        const auto left = PointerQueue::Drain();
        ASSERT_EQ(left.size(), 2u);
        EXPECT_EQ(left[1].position, Vec2(140, 980));
    }
    std::vector<std::string> problems;
    const auto events = ReplayFile::Parse(ReadAll(path), problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, ReplayEvent::Type::Down);
    EXPECT_EQ(events[0].id, 2);
    EXPECT_EQ(events[0].position, Vec2(100, 80)) << "written from the top left";
    EXPECT_EQ(events[1].position, Vec2(140, 100));
    EXPECT_EQ(events[2].key, Key::Space);
    EXPECT_EQ(events[2].t, 1.5f);
    // Removes the injected Space press from the shared state.
    Input::Reset();
    Screen::height = 720;
    EXPECT_FALSE(ReplayRecorder(TempPath("no/such/dir/x.jsonl")).ok());
}

// Neither a folder nor a device has a useful length to compare: /dev/zero reports zero bytes yet
// can be read for ever, so a check of the reported size alone would let it through.
TEST(ReplayFile, OnlyAFileOfBoundedSizeIsRead) {
    const std::string folder = TempPath("replay-folder");
    std::filesystem::create_directories(folder);
    for (const std::string& path : {folder, std::string("/dev/zero")}) {
        std::vector<std::string> problems;
        EXPECT_FALSE(ReplayFile::Load(path, problems)) << path;
        ASSERT_EQ(problems.size(), 1u) << path;
        EXPECT_NE(problems[0].find(path), std::string::npos) << problems[0];
    }
    const std::string big = TempPath("big-replay.jsonl");
    {
        std::ofstream out(big);
        const std::string line = "{\"t\": 0, \"type\": \"key\", \"key\": \"w\", \"down\": true}\n";
        // At the test, written is the length so far, so the loop ends only once the total has
        // passed kMaxFileBytes. The lines are valid ones, which leaves the size as the reason to
        // refuse.
        for (size_t written = 0; written <= ReplayFile::kMaxFileBytes; written += line.size())
            out << line;
    }
    std::vector<std::string> problems;
    EXPECT_FALSE(ReplayFile::Load(big, problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("larger"), std::string::npos) << problems[0];
    std::filesystem::remove(big);
}

// A float ends near 3.4e38, so 1e39 and 4e38 fit a double but not the event, while 1e400 overflows
// a double as well. An id of 1e12 is beyond a 32-bit int. The remaining cases are an overlong
// line, a byte that is not valid UTF-8 and a missing closing brace.
TEST(ReplayFile, RefusesValuesNoFrameCanHoldAndOverlongLines) {
    const std::string cases[] = {
        "{\"t\": 1e39, \"type\": \"key\", \"key\": \"w\", \"down\": true}",
        "{\"t\": 1e400, \"type\": \"key\", \"key\": \"w\", \"down\": true}",
        "{\"t\": 1, \"type\": \"down\", \"id\": 0, \"x\": -1e39, \"y\": 2}",
        "{\"t\": 1, \"type\": \"move\", \"id\": 0, \"x\": 1, \"y\": 4e38}",
        "{\"t\": 1, \"type\": \"up\", \"id\": 1e12, \"x\": 1, \"y\": 2}",
        "{\"t\": 1, \"type\": \"key\", \"key\": \"w\", \"down\": true, \"note\": \"" + std::string(5000, 'x') +
            "\"}",
        "{\"t\": 1, \"type\": \"key\", \"key\": \"\xff\", \"down\": true}",
        "{\"t\": 1, \"type\": \"key\", \"key\": \"w\", \"down\": true",
    };
    for (const std::string& line : cases) {
        std::vector<std::string> problems;
        // The newline in front makes the bad line number 2, so the count must include the empty
        // line before it.
        EXPECT_TRUE(ReplayFile::Parse("\n" + line + "\n", problems).empty()) << line.substr(0, 80);
        ASSERT_EQ(problems.size(), 1u) << line.substr(0, 80);
        EXPECT_EQ(problems[0].rfind("line 2: ", 0), 0u) << problems[0];
        EXPECT_EQ(problems[0].find('\n'), std::string::npos) << problems[0];
    }
}

// Infinity and NaN have no JSON form, so the recorder leaves those events out and goes on; only
// the one at 2 seconds reaches the file.
TEST(ReplayRecorder, NeverWritesALineItCannotReadBackAndReportsAFullDisk) {
    const std::string path = TempPath("recorded-odd.jsonl");
    {
        ReplayRecorder recorder(path);
        ASSERT_TRUE(recorder.ok());
        ReplayEvent e;
        e.type = ReplayEvent::Type::Key;
        e.key = Key::W;
        for (float t : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(), 2.0f}) {
            e.t = t;
            recorder.Write(e);
        }
    }
    std::vector<std::string> problems;
    const auto events = ReplayFile::Parse(ReadAll(path), problems);
    EXPECT_TRUE(problems.empty()) << problems[0];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].t, 2.0f);
    Log::SetQuiet(true);
    // No event has been handed over yet, so ok() must already be false from construction, although
    // this device can be opened.
    EXPECT_FALSE(ReplayRecorder("/dev/full").ok());
    Log::SetQuiet(false);
}
