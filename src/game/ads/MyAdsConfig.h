#pragma once

#include <string>

// The base address of the cross-promotion service, for the whole process. The program's
// `--promo-url URL` sets it; empty (the default) means no request is made and no banner shown.
class MyAdsConfig {
public:
    static const std::string& BaseUrl();
    static void SetBaseUrl(std::string url);
};
