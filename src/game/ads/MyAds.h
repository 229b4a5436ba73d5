#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/DevicePlatform.h"
#include "device/SystemLanguage.h"
#include "game/core/SingletonComponent.h"

class HttpRequest;

// The cross-promotion banner: asks the service once per scene start which store page to promote
// for this game, platform and language, and shows the banner only if an address comes back.
class MyAds : public SingletonComponent<MyAds> {
public:
    MyAds();
    ~MyAds() override;

    std::string latestStorePath;
    std::vector<Ref<SceneObject>> AdObjs;
    RoutineHandle c_GetPath;

    void Start() override;
    void EnableAdsObjects(bool b);
    // Bound to the banner's tap.
    void OpenUrl();
    Routine GetPath();
    // True once this start's request has its answer or error (false when none was made).
    bool RequestDone() const;

    // The service's address for this game; empty when no base address is configured.
    static std::string RequestAddress(std::string_view baseUrl, std::string_view gameId,
                                      DevicePlatform platform, SystemLanguage language);
    static std::string CountryCode(SystemLanguage language);
    // Whether an answer names a page the banner may open.
    static bool ShowsBanner(int status, std::string_view body);
    // The body without the white space around it.
    static std::string Trimmed(std::string_view body);

private:
    std::unique_ptr<HttpRequest> request;
};
