#pragma once

#include <optional>

#include "game/ui/DeviceLanguage.h"
#include "scene/Component.h"

// The coin count in the shop's header, where the player watches it fall as he buys: it shows
// what the HUD's counter shows, which the dimmed game behind the shop hides.
class ShopCoins : public Component {
public:
    // The device's language unless set (a gallery page shows another).
    std::optional<DeviceLanguage> shownLanguage;

    void LateUpdate() override;
};
