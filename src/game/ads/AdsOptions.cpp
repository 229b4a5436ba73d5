/*
 * Registers three options whose handlers check the value, store it in process-wide advertisement
 * settings and return an error text, or an empty string on success. A refused value leaves the
 * earlier setting as it was.
 */
#include "game/ads/AdsOptions.h"

#include "app/CommandLine.h"
#include "device/AdsSdk.h"
#include "game/ads/MyAdsConfig.h"
#include "game/ads/NewAdsManager.h"

void RegisterAdsOptions(CommandLine& commandLine) {
    commandLine.Add({"--promo-url", "URL",
                     "base address of the cross-promotion service (default none: no banner)",
                     [](Options&, const std::string& v) {
                         if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                             return std::string("must start with http:// or https://");
                         MyAdsConfig::SetBaseUrl(v);
                         return std::string();
                     }});
    commandLine.Add({"--ads", "FILL", "house advertisements: always | never | slow (default always)",
                     [](Options&, const std::string& v) {
                         const auto fill = AdsSdk::FillFromName(v);
                         if (!fill) return std::string("must be always, never or slow");
                         AdsSdk::SetFill(*fill);
                         return std::string();
                     }});
    commandLine.Add({"--ad-units", "INTERSTITIAL,REWARDED",
                     "the two advertisement unit identifiers (default none; the house network fills any)",
                     [](Options&, const std::string& v) {
                         // The first comma splits the value and neither side may be empty: "a,"
                         // and ",b" are refused, while "a,b,c" gives "a" and "b,c".
                         const size_t comma = v.find(',');
                         if (comma == std::string::npos || comma == 0 || comma + 1 == v.size())
                             return std::string("must be two identifiers separated by a comma");
                         NewAdsManager::InterstitialUnitId() = v.substr(0, comma);
                         NewAdsManager::RewardedUnitId() = v.substr(comma + 1);
                         return std::string();
                     }});
}
