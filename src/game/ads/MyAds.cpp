/*
 * Asks the cross-promotion service for a store address and reveals the banner objects if a usable
 * one arrives. Start hides them and starts GetPath, which waits for the answer and trims it into
 * latestStorePath, the string OpenUrl later opens. The request stays a member, so RequestDone can
 * still report on it after the routine ends.
 */
#include "game/ads/MyAds.h"

#include "device/DeviceInfo.h"
#include "device/HttpRequest.h"
#include "device/OpenUrl.h"
#include "game/ads/MyAdsConfig.h"
#include "game/core/Setting.h"

// Defined here because the header only declares HttpRequest, and destroying the unique_ptr needs
// the complete type.
MyAds::MyAds() = default;
MyAds::~MyAds() = default;

void MyAds::Start() {
    EnableAdsObjects(false);
    c_GetPath = StartRoutine(GetPath());
}

void MyAds::EnableAdsObjects(bool b) {
    for (const Ref<SceneObject>& obj : AdObjs)
        if (obj) obj->SetActive(b);
}

// The leading colons pick the global function; without them the name would find this method.
void MyAds::OpenUrl() {
    ::OpenUrl(latestStorePath);
}

// Not plain ISO language codes: Korean gives "kr", not "ko". Unspecified Chinese counts as
// simplified, and unlisted languages get English.
std::string MyAds::CountryCode(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Japanese:
            return "ja";
        case SystemLanguage::Korean:
            return "kr";
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return "zh-chs";
        case SystemLanguage::ChineseTraditional:
            return "zh-cht";
        case SystemLanguage::French:
            return "fr";
        case SystemLanguage::Russian:
            return "ru";
        case SystemLanguage::Portuguese:
            return "pt-br";
        default:
            return "en";
    }
}

std::string MyAds::RequestAddress(std::string_view baseUrl, std::string_view gameId, DevicePlatform platform,
                                  SystemLanguage language) {
    if (baseUrl.empty()) return {};
    std::string address(baseUrl);
    // The service's base address ends in a slash; a configured one without it means the same.
    if (address.back() != '/') address += '/';
    address += gameId;
    address += "/api/values/GetMyAds?platform=";
    address += platform == DevicePlatform::IPhone ? "1" : "0";
    address += "&country=" + CountryCode(language);
    return address;
}

// A service that ends its answer with a line break or pads it still names the same page.
std::string MyAds::Trimmed(std::string_view body) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const size_t first = body.find_first_not_of(kSpace);
    // A blank body must end here, since substr would throw on npos. For "  ab\n", first is 2 and
    // last is 3, which leaves the two characters "ab".
    if (first == std::string_view::npos) return {};
    const size_t last = body.find_last_not_of(kSpace);
    return std::string(body.substr(first, last - first + 1));
}

bool MyAds::RequestDone() const {
    return request && request->IsDone();
}

// "http" may stand anywhere in the body, so this is a rough test; GetPath also asks IsOpenableUrl.
bool MyAds::ShowsBanner(int status, std::string_view body) {
    return status == 200 && !body.empty() && body.find("http") != std::string_view::npos;
}

Routine MyAds::GetPath() {
    const std::string address = RequestAddress(MyAdsConfig::BaseUrl(), Setting::GameID(),
                                               DeviceInfo::Platform(), DeviceInfo::Language());
    // With no base address the request stays null, and RequestDone stays false.
    if (address.empty()) co_return;
    request = std::make_unique<HttpRequest>(address);
    co_await Done(*request);
    if (!request->Error().empty()) {
        Log::Warning("cross-promotion request failed: ", request->Error());
        co_return;
    }
    if (request->Status() != 200) co_return;
    latestStorePath = Trimmed(request->Body());
    // A banner whose address the opener refuses (a store scheme on a desktop) would open nothing.
    if (ShowsBanner(request->Status(), latestStorePath) && IsOpenableUrl(latestStorePath))
        EnableAdsObjects(true);
}
