#pragma once

#include <functional>

#include "device/AdTypes.h"

// Draws a shown house advertisement: a full-screen overlay with a close control. The app
// layer implements it with the UI toolkit and hands it to AdsSdk::SetPresenter.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // Called on the frame-loop thread when an advertisement opens. Call `onClosed` exactly
    // once, on the frame-loop thread, when the player closes the overlay; `watchedToEnd`
    // tells whether a rewarded advertisement earned its reward (ignored for interstitials).
    virtual void Show(AdKind kind, std::function<void(bool watchedToEnd)> onClosed) = 0;
};
