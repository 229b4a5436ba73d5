/*
 * Copies the Android advertisement unit identifier from the settings while enabled.
 */
#include "game/ads/AdUnitHolder.h"

#include "game/core/Setting.h"

void AdUnitHolder::Start() {
    enable = true;
    LoadAd();
}

void AdUnitHolder::LoadAd() {
    if (enable) adUnitId = Setting::AdUnitIdAndroid();
}
