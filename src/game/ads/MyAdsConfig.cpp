/*
 * Holds one address in a function-local static, created empty on first use.
 */
#include "game/ads/MyAdsConfig.h"

#include <utility>

namespace {
std::string& Url() {
    static std::string url;
    return url;
}
}  // namespace

const std::string& MyAdsConfig::BaseUrl() {
    return Url();
}

void MyAdsConfig::SetBaseUrl(std::string url) {
    Url() = std::move(url);
}
