#pragma once

#include <string>

// Static configuration, fixed the first time any value is read. The advertisement unit
// identifiers and the game-information host are configuration (environment variables
// DIZOR_AD_UNIT_ANDROID, DIZOR_AD_UNIT_IOS, DIZOR_HALL_HOST, or Configure before first use);
// none is built in.
class Setting {
public:
    struct Config {
        std::string adUnitIdAndroid;
        std::string adUnitIdIos;
        std::string hallHost;
    };
    // Takes effect only before the first read.
    static void Configure(const Config& config);

    static const std::string& GameID();
    static const std::string& AdUnitIdAndroid();
    static const std::string& AdUnitIdIos();
    static int OriginWidth();
    static int OriginHeight();
    static bool Debug();
    static const std::string& host();
    static const std::string& hallhost();
    static const std::string& hall();
};
