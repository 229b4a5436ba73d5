#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "device/AdPresenter.h"
#include "device/AdTypes.h"

// The advertising SDK as the game sees it. On a desktop there is no ad network: a local
// house network fills every request after a short delay on its own worker thread, and every
// callback (initialization, loads, shows, rewards) reaches the game on the frame-loop
// thread through MainThreadQueue::Main(), so nothing happens before the next Drain.
// The advertisements themselves are InterstitialAd and RewardedAd.
class AdsSdk {
public:
    // `onComplete` runs on the frame-loop thread once the network is ready. Loading before
    // that is allowed.
    static void Initialize(std::function<void()> onComplete);

    // Process-wide; Always unless set. Always answers a load within 0.1 s, Never fails it
    // after 0.1 s, Slow answers after 2 s, all on DeviceClock. A load takes the fill in force
    // when it starts.
    static void SetFill(AdFill fill);
    static AdFill Fill();
    // "always", "never" or "slow", for the program's `--ads`.
    static std::optional<AdFill> FillFromName(std::string_view name);

    // Not owned; set to nullptr before the presenter goes away. With no presenter a shown
    // advertisement opens, earns its reward and closes within the next Drain, so headless
    // runs and tests get the whole event sequence without any UI.
    static void SetPresenter(AdPresenter* presenter);
    static AdPresenter* Presenter();

    // True once the house network has answered everything due by DeviceClock::Now(): with the
    // clock stopped, nothing more reaches MainThreadQueue::Main() until it is advanced.
    static bool NetworkSettled();
};
