#pragma once

#include <functional>
#include <string>

#include "device/Advertisement.h"

// A full-screen advertisement that pays the player for watching it to the end: then
// onUserEarnedReward comes just before onClosed. The house network's reward is
// {"Reward", 1}; the game decides what it is worth.
class RewardedAd : public Advertisement {
public:
    explicit RewardedAd(std::string unitId) : Advertisement(AdKind::Rewarded, std::move(unitId)) {}

    std::function<void(const AdReward& reward)> onUserEarnedReward;

protected:
    bool OnWatchedToEnd() override { return Fire(onUserEarnedReward, AdReward{"Reward", 1}); }
};
