/*
 * Covers the check that decides which addresses may be opened, and the launch of an external
 * opener program. The first test passes strings straight to the check. The fixture replaces the
 * opener with a script that logs its arguments, so a launch can be observed through a file, while
 * failures are read from captured log lines. The chosen opener outlives a single test, so the
 * fixture sets it again after each one.
 */
#include "device/OpenUrl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

TEST(OpenUrl, OnlyWellFormedHttpAndHttpsAddressesPass) {
    const std::vector<std::string> accepted = {
        "http://example.com",
        "https://example.com/",
        "HTTPS://EXAMPLE.COM/Path?q=1&r=%20#top",
        "https://play.example.com/store/apps/details?id=com.example.game",
        "http://127.0.0.1:8080/x",
        "https://[::1]/",
    };
    // The explicit length 22 keeps the embedded NUL: 20 characters of address, the NUL and the x.
    // Built from the literal alone, the string would end at the slash and equal an accepted
    // address. The last entry is well formed and fails on its length, 9020 characters.
    const std::vector<std::string> refused = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "intent://example.com/#Intent;end",
        "example.com",
        "http:example.com",
        "http://",
        "https:///path",
        " https://example.com",
        "https://exa mple.com",
        "https://example.com/\n",
        "https://example.com/\r",
        "https://example.com/\t",
        "https://example.com/\x01",
        "https://example.com/\x7f",
        std::string("https://example.com/\0x", 22),
        "https://example.com/\"><script>",
        "https://例え.jp/",
        "https://example.com/" + std::string(9000, 'a'),
    };
    for (const std::string& url : accepted)
        EXPECT_TRUE(IsOpenableUrl(url)) << url;
    for (const std::string& url : refused)
        EXPECT_FALSE(IsOpenableUrl(url)) << url;
}

class OpenUrlLaunch : public testing::Test {
protected:
    // The opener stands in for xdg-open and writes down every argument list it gets.
    void SetUp() override {
        opener = folder / "opener";
        // Appends "count|first argument" to a file named like the script plus ".log", where
        // WaitForLog looks. The temporary stream closes at the end of this statement, so the
        // script is complete, and no longer open for writing, before it is run.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> \"$0.log\"\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        SetUrlOpener(opener.string());
    }
    void TearDown() override { SetUrlOpener(""); }

    // Polls because the opener is a separate process that may write after OpenUrl has returned.
    // The file is read afresh every 10 ms until it holds the wanted number of newlines; a file
    // that does not exist yet reads as empty text. After 10 s it returns what it has, so the
    // caller's comparison fails instead of hanging.
    std::string WaitForLog(std::size_t lines) const {
        const auto end = std::chrono::steady_clock::now() + 10s;
        std::string text;
        while (std::chrono::steady_clock::now() < end) {
            std::ifstream in(opener.string() + ".log");
            text = std::string(std::istreambuf_iterator<char>(in), {});
            if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
            std::this_thread::sleep_for(10ms);
        }
        return text;
    }

    TempFolder folder;
    std::filesystem::path opener;
};

TEST_F(OpenUrlLaunch, StartsTheOpenerWithTheAddressAsItsOnlyArgument) {
    // A shell would split this at ";" and run "$(id)".
    const std::string url = "https://example.com/a;b&c=$(id)'x'";
    ASSERT_TRUE(IsOpenableUrl(url));
    EXPECT_EQ(UrlOpener(), opener.string());
    EXPECT_TRUE(OpenUrl(url));
    // The leading 1 is the script's argument count, so an address split into several words would
    // show here.
    EXPECT_EQ(WaitForLog(1), "1|" + url + "\n");
}

// Starting the opener is synchronous and so is the complaint when it is missing: with a missing
// opener, a refused address that still tried to start it would say so at once.
TEST_F(OpenUrlLaunch, RefusedAddressesAreLoggedAndNeverReachTheOpener) {
    SetUrlOpener((folder / "no-such-opener").string());
    LogCapture log;
    EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(OpenUrl("javascript:alert(1)"));
    EXPECT_FALSE(OpenUrl(""));
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("refused \"file:///etc/passwd\""), std::string::npos) << log.lines[0];
    for (const std::string& line : log.lines)
        EXPECT_EQ(line.find("cannot start"), std::string::npos) << line;

    SetUrlOpener(opener.string());
    EXPECT_TRUE(OpenUrl("https://example.com/only"));
    EXPECT_EQ(WaitForLog(1), "1|https://example.com/only\n");
}

TEST_F(OpenUrlLaunch, AMissingOpenerIsReportedNotFatal) {
    SetUrlOpener((folder / "no-such-opener").string());
    LogCapture log;
    EXPECT_FALSE(OpenUrl("https://example.com/"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cannot start"), std::string::npos) << log.lines[0];
    SetUrlOpener("");
    EXPECT_EQ(UrlOpener(), "xdg-open");
}

}  // namespace
