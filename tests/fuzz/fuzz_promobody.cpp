#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "device/OpenUrl.h"
#include "game/ads/MyAds.h"

// The promotion service's answer and the configured base address are text from outside.
// Deciding on the banner, building the request and checking what a tap would open must end
// without a crash for any of them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int status = 100 + data[0] * 2;
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    const bool shown = MyAds::ShowsBanner(status, body);
    if (shown && (status != 200 || body.find("http") == std::string_view::npos)) std::abort();
    IsOpenableUrl(body);

    const auto language =
        static_cast<SystemLanguage>(data[0] % (static_cast<int>(SystemLanguage::Unknown) + 1));
    const std::string address = MyAds::RequestAddress(body, "17", DevicePlatform::IPhone, language);
    if (!body.empty() && !address.starts_with(body)) std::abort();
    if (!body.empty() && !address.ends_with("&country=" + MyAds::CountryCode(language))) std::abort();
    return 0;
}
