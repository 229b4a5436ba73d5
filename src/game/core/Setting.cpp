#include "game/core/Setting.h"

#include <cstdlib>
#include <optional>

#include "scene/Screen.h"

namespace {
struct Values {
    std::string GameID = "17";
    std::string AdUnitIdAndroid;
    std::string AdUnitIdIos;
    int OriginWidth = 0;
    int OriginHeight = 0;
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
        // The screen as it is before any resolution change scales it down.
        v.OriginWidth = Screen::width;
        v.OriginHeight = Screen::height;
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
int Setting::OriginWidth() { return Get().OriginWidth; }
int Setting::OriginHeight() { return Get().OriginHeight; }
bool Setting::Debug() { return Get().Debug; }
const std::string& Setting::host() { return Get().host; }
const std::string& Setting::hallhost() { return Get().hallhost; }
const std::string& Setting::hall() { return Get().hall; }
