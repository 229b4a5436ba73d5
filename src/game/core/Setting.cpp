#include "game/core/Setting.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "scene/Screen.h"

namespace {
struct Values {
    std::string GameID = "17";
    std::string AdUnitIdAndroid;
    std::string AdUnitIdIos;
    bool Debug = false;
    std::string host;
    std::string hallhost;
    std::string hall;
};

std::optional<Setting::Config>& PendingConfig() {
    static std::optional<Setting::Config> config;
    return config;
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

const Values& Get() {
    static const Values values = [] {
        Values v;
        Setting::Config c = PendingConfig().value_or(
            Setting::Config{Env("DIZOR_AD_UNIT_ANDROID"), Env("DIZOR_AD_UNIT_IOS"), Env("DIZOR_HALL_HOST")});
        v.AdUnitIdAndroid = c.adUnitIdAndroid;
        v.AdUnitIdIos = c.adUnitIdIos;
        v.hallhost = c.hallHost.empty() ? std::string() : c.hallHost + "/home/gameinfo?gameid=";
        v.hall = v.hallhost + v.GameID;
        return v;
    }();
    return values;
}
}  // namespace

void Setting::Configure(const Config& config) { PendingConfig() = config; }

const std::string& Setting::GameID() { return Get().GameID; }
const std::string& Setting::AdUnitIdAndroid() { return Get().AdUnitIdAndroid; }
const std::string& Setting::AdUnitIdIos() { return Get().AdUnitIdIos; }
namespace {
// The screen as it is before any resolution change scales it down: taken at the first read of the
// size itself, which is in the main scene, made once the window has its size, and not at the
// first read of any other value.
const std::pair<int, int>& ScreenAtStart() {
    static const std::pair<int, int> size{Screen::width, Screen::height};
    return size;
}
}  // namespace

int Setting::OriginWidth() { return ScreenAtStart().first; }
int Setting::OriginHeight() { return ScreenAtStart().second; }
bool Setting::Debug() { return Get().Debug; }
const std::string& Setting::host() { return Get().host; }
const std::string& Setting::hallhost() { return Get().hallhost; }
const std::string& Setting::hall() { return Get().hall; }
