#pragma once

#include <string>

#include "platform/device/Advertisement.h"

namespace dizor {

// A full-screen advertisement shown between moments of play.
class InterstitialAd : public Advertisement {
public:
    explicit InterstitialAd(std::string unitId) : Advertisement(AdKind::Interstitial, std::move(unitId)) {}
};

}  // namespace dizor
