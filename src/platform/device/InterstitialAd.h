#pragma once

#include <string>

#include "device/Advertisement.h"

// A full-screen advertisement shown between moments of play.
class InterstitialAd : public Advertisement {
public:
    explicit InterstitialAd(std::string unitId) : Advertisement(AdKind::Interstitial, std::move(unitId)) {}
};
