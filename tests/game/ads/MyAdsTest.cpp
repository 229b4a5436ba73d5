/*
 * Tests the cross-promotion banner from the address it requests to the opening of its link. A real
 * HTTP server on the local machine plays the promotion service, so requests pass through the
 * actual network code. The fixture holds a small scene with the two banner objects, launches MyAds
 * under a chosen platform, language and base address, and steps frames until the answer has been
 * taken in. The tests then compare three things: what the server was asked, whether the banner
 * shows, and which address was kept.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "device/DeviceInfo.h"
#include "device/HttpRequest.h"
#include "device/OpenUrl.h"
#include "game/ads/MyAds.h"
#include "game/ads/MyAdsConfig.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
// The promotion service on 127.0.0.1: answers every request with the status and body set here
// and keeps the targets it was asked for.
class PromoServer {
public:
    // The handler runs on the server's threads while the test calls Answer and Targets from its
    // own, so everything it shares with them is touched only under the mutex.
    PromoServer() {
        server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            targets.push_back(req.target);
            res.status = status;
            res.set_content(body, "text/plain");
        });
        // One request per connection, so that stopping does not wait for an idle keep-alive.
        server.set_keep_alive_max_count(1);
        // Binding to any free port avoids clashes with other programs. It is done before the
        // thread starts, so the port is already known when Base is called.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the accept loop has started would be lost, and the join would hang.
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The thread uses this object's members, so it has to be stopped and joined before they are
    // destroyed. After that nothing listens on the port any more, which the network error test
    // makes use of.
    ~PromoServer() {
        server.stop();
        thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }
    // Applies to requests handled from now on, so tests call it before Launch.
    void Answer(int s, std::string b) {
        std::lock_guard lock(mutex);
        status = s;
        body = std::move(b);
    }
    // Returns a copy made under the lock, so the caller can read it while further requests come
    // in.
    std::vector<std::string> Targets() {
        std::lock_guard lock(mutex);
        return targets;
    }

private:
    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    int port = 0;
    int status = 200;
    std::string body;
    std::vector<std::string> targets;
};

class CrossPromotion : public ::testing::Test {
protected:
    // Has to stand before the banner objects, whose initialisers create them in this scene.
    Scene scene;
    FrameLoop loop;
    SceneObject& bannerImage = scene.CreateObject("BannerImage");
    SceneObject& bannerButton = scene.CreateObject("BannerButton");
    MyAds* ads = nullptr;
    std::vector<std::string> logLines;
    // Declared after logLines because the callback appends to it; members are initialised in the
    // order of their declaration.
    int sink = Log::AddSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });

    void SetUp() override {
        // Ties the polling of requests to the frame loop, so that RunUntilAnswered has to do no
        // more than step frames.
        FrameLoop::AddService([] { HttpRequest::Poll(); });
    }
    // These settings belong to the whole process and would carry over into the next test. The log
    // sink also captures this fixture and must not outlive it.
    void TearDown() override {
        FrameLoop::ClearServices();
        Log::RemoveSink(sink);
        MyAdsConfig::SetBaseUrl("");
        DeviceInfo::SetLanguageOverride("");
        DeviceInfo::SetPlatformOverride(std::nullopt);
    }

    // The overrides are set before the component is created, so it cannot start with the old ones.
    // The banner objects are handed over straight afterwards, before any frame has run.
    void Launch(DevicePlatform platform, const char* language, const std::string& baseUrl) {
        DeviceInfo::SetPlatformOverride(platform);
        DeviceInfo::SetLanguageOverride(language);
        MyAdsConfig::SetBaseUrl(baseUrl);
        ads = &scene.CreateObject("MyAds").AddComponent<MyAds>();
        ads->AdObjs = {Ref<SceneObject>(&bannerImage), Ref<SceneObject>(&bannerButton)};
    }

    // Frames until the request has its answer and the routine has taken it, at most five seconds.
    void RunUntilAnswered() {
        // The limit is in real time, not in frames, because the answer comes from another thread
        // and the stepped frames do not wait for it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        loop.Step(scene, 1.0f / 60);
        while (!ads->RequestDone() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            loop.Step(scene, 1.0f / 60);
        }
        // A failed ASSERT leaves only this function; the calling test carries on with its own
        // checks.
        ASSERT_TRUE(ads->RequestDone());
        loop.Step(scene, 1.0f / 60);
    }
    // Both objects must be active, so a banner that is only half shown counts as not shown.
    bool BannerShown() const { return bannerImage.activeSelf() && bannerButton.activeSelf(); }
};
}  // namespace

// The base address may end with a slash or not, and the result has exactly one either way. Desktop
// is sent as platform 0, just like Android, and an empty base gives an empty address.
TEST(CrossPromotionAddress, PlatformAndCountry) {
    EXPECT_EQ(MyAds::RequestAddress("https://promo.example/", "17", DevicePlatform::Android,
                                    SystemLanguage::German),
              "https://promo.example/17/api/values/GetMyAds?platform=0&country=en");
    EXPECT_EQ(MyAds::RequestAddress("https://promo.example", "17", DevicePlatform::IPhone,
                                    SystemLanguage::ChineseTraditional),
              "https://promo.example/17/api/values/GetMyAds?platform=1&country=zh-cht");
    EXPECT_EQ(MyAds::RequestAddress("http://h/x/", "17", DevicePlatform::Desktop, SystemLanguage::Korean),
              "http://h/x/17/api/values/GetMyAds?platform=0&country=kr");
    EXPECT_EQ(MyAds::RequestAddress("", "17", DevicePlatform::IPhone, SystemLanguage::English), "");

    // Languages without a code of their own, such as German and Spanish, fall back to "en", and
    // plain Chinese is treated as simplified.
    const std::pair<SystemLanguage, const char*> codes[] = {{SystemLanguage::Japanese, "ja"},
                                                            {SystemLanguage::Korean, "kr"},
                                                            {SystemLanguage::Chinese, "zh-chs"},
                                                            {SystemLanguage::ChineseSimplified, "zh-chs"},
                                                            {SystemLanguage::ChineseTraditional, "zh-cht"},
                                                            {SystemLanguage::French, "fr"},
                                                            {SystemLanguage::Russian, "ru"},
                                                            {SystemLanguage::Portuguese, "pt-br"},
                                                            {SystemLanguage::German, "en"},
                                                            {SystemLanguage::Spanish, "en"},
                                                            {SystemLanguage::English, "en"},
                                                            {SystemLanguage::Unknown, "en"}};
    for (const auto& [language, code] : codes)
        EXPECT_EQ(MyAds::CountryCode(language), code);
}

TEST_F(CrossPromotion, GermanAndroidDeviceGetsItsBanner) {
    PromoServer server;
    server.Answer(200, "https://store.example/app/other-game");
    Launch(DevicePlatform::Android, "de_DE.UTF-8", server.Base());
    // A single frame, because the banner must be hidden at the start already and not just once the
    // answer is in.
    loop.Step(scene, 1.0f / 60);
    EXPECT_FALSE(bannerImage.activeSelf()) << "hidden from the first frame";
    RunUntilAnswered();
    EXPECT_EQ(server.Targets(), (std::vector<std::string>{"/17/api/values/GetMyAds?platform=0&country=en"}));
    EXPECT_TRUE(BannerShown());
    EXPECT_EQ(ads->latestStorePath, "https://store.example/app/other-game");

    // The tap opens that address through the desktop's opener.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("dizor-ads-" + std::to_string(getpid()));
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    std::filesystem::create_directories(dir);
    const std::filesystem::path opener = dir / "opener", opened = dir / "opened";
    // The script writes its argument to a temporary name and then renames it. The test waits for
    // the final name to exist, so it can never read a half-written file.
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << opened.string() << ".tmp' && mv '"
                          << opened.string() << ".tmp' '" << opened.string() << "'\n";
    // Without the execute right the script could not be started as a program.
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    SetUrlOpener(opener.string());
    ads->OpenUrl();
    // The opener is a separate program that may still be running when OpenUrl returns, so its file
    // is awaited for up to five seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(opened) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    SetUrlOpener("");
    std::string got;
    std::getline(std::ifstream(opened), got);
    EXPECT_EQ(got, "https://store.example/app/other-game");
    std::filesystem::remove_all(dir);
}

TEST_F(CrossPromotion, ChineseTraditionalOnIos) {
    PromoServer server;
    // The address contains "http" in its query though its scheme is another one, so finding that
    // text in the answer is not enough to show the banner.
    server.Answer(200, "itms-apps://apps.example/id1?from=http");
    Launch(DevicePlatform::IPhone, "zh_TW", server.Base());
    RunUntilAnswered();
    EXPECT_EQ(server.Targets(),
              (std::vector<std::string>{"/17/api/values/GetMyAds?platform=1&country=zh-cht"}));
    // The desktop's opener takes only http and https: a store address would open nothing.
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(ads->latestStorePath, "itms-apps://apps.example/id1?from=http");
}

TEST_F(CrossPromotion, AnswersThatLeaveTheBannerHidden) {
    // The last field is the address MyAds should hold afterwards. Error answers leave it empty
    // even when their body is a web address, while a 200 answer is kept even if it cannot be
    // shown.
    const struct {
        int status;
        const char* body;
        const char* kept;
    } cases[] = {
        {404, "https://store.example/app", ""},
        {500, "http://x", ""},
        {200, "id1234567", "id1234567"},
        {200, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " '" + c.body + "'");
        // A new server for each case, so that the count of one target belongs to this case alone.
        PromoServer server;
        server.Answer(c.status, c.body);
        // Switched on by hand, so that finding it hidden later is the work of MyAds and not a
        // leftover of the previous case.
        bannerImage.SetActive(true);
        Launch(DevicePlatform::Android, "en", server.Base());
        RunUntilAnswered();
        EXPECT_EQ(server.Targets().size(), 1u);
        EXPECT_FALSE(bannerImage.activeSelf());
        EXPECT_FALSE(bannerButton.activeSelf());
        EXPECT_EQ(ads->latestStorePath, c.kept);
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty list.
        EXPECT_TRUE(logLines.empty()) << logLines.front();
        // Removed at once, so that the next Launch does not run beside this component.
        DestroyImmediate(ads->sceneObject());
    }
}

TEST_F(CrossPromotion, NetworkErrorIsLogged) {
    std::string base;
    {
        // Leaving the scope stops the server, which yields an address with a real port that nobody
        // answers on.
        PromoServer closed;
        base = closed.Base();
    }
    Launch(DevicePlatform::Android, "ja", base);
    RunUntilAnswered();
    EXPECT_FALSE(BannerShown());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("cross-promotion"), std::string::npos);
    // A line longer than the bare prefix shows that the reason for the failure was added.
    EXPECT_GT(logLines[0].size(), std::string("cross-promotion request failed: ").size()) << "no error text";
}

// The request is made as the banner starts, or never: counting the requests in flight after the
// first frame tells, with no waiting for one that might still arrive.
TEST_F(CrossPromotion, NoBaseAddressMeansNoRequest) {
    // The first half proves that the measure works: with a base address, one frame is enough to
    // have one request in flight. Only then does a count of zero in the second half mean
    // something.
    PromoServer server;
    server.Answer(200, "https://store.example/app");
    Launch(DevicePlatform::Android, "en", server.Base());
    loop.Step(scene, 1.0f / 60);
    EXPECT_EQ(HttpRequest::InFlight(), 1u) << "a configured banner asks at its start";
    RunUntilAnswered();
    DestroyImmediate(ads->sceneObject());
    ASSERT_EQ(server.Targets().size(), 1u);
    // The first answer switched the banner on. It is put out by hand, so the last check sees only
    // what the second launch does.
    bannerImage.SetActive(false);
    bannerButton.SetActive(false);

    Launch(DevicePlatform::Android, "en", "");
    for (int i = 0; i < 20; ++i)
        loop.Step(scene, 1.0f / 60);
    EXPECT_EQ(HttpRequest::InFlight(), 0u);
    EXPECT_FALSE(ads->RequestDone());
    // Still the one target from the first half.
    EXPECT_EQ(server.Targets().size(), 1u);
    EXPECT_FALSE(BannerShown());
}
