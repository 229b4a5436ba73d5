#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/TitleScene.h"
#include "game/ads/MyAds.h"
#include "game/ads/MyAdsConfig.h"
#include "scene/Engine.h"
#include "scene/SceneManager.h"
#include "support/MainSceneRun.h"
#include "support/PromoService.h"

namespace {
using Json = nlohmann::json;

// The main scene started against `base`, played until the banner's request has its answer (at
// most five seconds of the machine's time), or for `frames` frames when the service stays silent.
Json PlayedAgainst(const std::string& base, int frames = 0, bool title = false) {
    MyAdsConfig::SetBaseUrl(base);
    MainSceneRun game({}, AdFill::Never);
    if (title) {
        EXPECT_TRUE(SceneManager::LoadNow(TitleScene::kName));
    }
    const MyAds* ads = game.scene().FindObjectOfType<MyAds>();
    EXPECT_TRUE(ads);
    if (frames > 0) {
        game.Frames(frames);
        EXPECT_FALSE(ads && ads->RequestDone()) << "still waiting, and the frames ran on";
    } else {
        // Game time never runs ahead of the machine's: the request's own time limit counts game
        // time, and frames run free would spend it before a loaded machine's server answers.
        const auto start = std::chrono::steady_clock::now();
        const auto deadline = start + std::chrono::seconds(5);
        for (int stepped = 0; ads && !ads->RequestDone() && std::chrono::steady_clock::now() < deadline;) {
            if (std::chrono::steady_clock::now() - start < stepped * std::chrono::milliseconds(17)) {
                std::this_thread::yield();
                continue;
            }
            game.Frames(1);
            ++stepped;
        }
        EXPECT_TRUE(ads && ads->RequestDone());
        game.Frames(2);
    }
    MyAdsConfig::SetBaseUrl("");
    return game.Dump();
}
}  // namespace

TEST(PromoBannerInTheGame, ShowsOnlyAnAddressTheOpenerOpensTrimmedOfWhiteSpace) {
    const struct {
        int status;
        const char* body;
        bool shown;
        Json address;
    } cases[] = {
        {200, "https://store.example/app/17\n", true, "https://store.example/app/17"},
        {200, "market://details?id=com.example.http", false, "market://details?id=com.example.http"},
        {404, "https://store.example/app/17", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        PromoService service(c.status, c.body);
        const Json dump = PlayedAgainst(service.Base());
        EXPECT_EQ(dump["banner"]["shown"], c.shown);
        EXPECT_EQ(dump["banner"]["address"], c.address);
        bool listed = false;
        for (const Json& control : dump["controls"])
            listed = listed || control["name"] == "Banner";
        EXPECT_EQ(listed, c.shown);
    }
}

TEST(PromoBannerInTheGame, TheTitleAsksTooAndShowsItsOwnBanner) {
    for (const auto& [body, shown] :
         {std::pair{"https://store.example/app/17\n", true}, std::pair{"", false}}) {
        SCOPED_TRACE(body);
        PromoService service(200, body);
        const Json dump = PlayedAgainst(service.Base(), 0, true);
        EXPECT_EQ(dump["banner"]["shown"], shown);
        bool listed = false;
        for (const Json& control : dump["controls"])
            listed = listed || control["name"] == "Banner";
        EXPECT_EQ(listed, shown) << "a tap at the banner reaches it";
    }
}

TEST(PromoBannerInTheGame, AServiceThatNeverAnswersLeavesItHiddenAndTheFramesRunning) {
    SilentService service;
    ASSERT_TRUE(service.Listening());
    // Two seconds of play: well within the request's own time limit.
    const Json dump = PlayedAgainst(service.Base(), 120);
    EXPECT_FALSE(dump["banner"]["shown"]);
}
