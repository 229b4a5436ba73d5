#pragma once

#include <string>

#include "game/core/SingletonComponent.h"

// Keeps the advertisement unit identifier and the flag the developer panel switches.
class AdUnitHolder : public SingletonComponent<AdUnitHolder> {
public:
    std::string adUnitId;
    bool enable = true;

    void Start() override;
    void LoadAd();
    void ChangeAdEnable(bool value) { enable = value; }
    void ShowAd() {}
};
