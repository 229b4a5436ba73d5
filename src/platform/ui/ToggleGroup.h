#pragma once

#include <vector>

#include "scene/Component.h"

class Toggle;

// At most one of its toggles is on; unless switching off is allowed, one stays on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // Turns every other toggle off.
    void NotifyToggleOn(Toggle& t, bool notify);

    std::vector<Ref<Toggle>> toggles;
};
