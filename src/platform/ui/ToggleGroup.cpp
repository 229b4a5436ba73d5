/*
 * Holds the member toggles and switches them through Toggle::Set, which calls back into the group;
 * registering twice has no effect, and dead references are dropped on Unregister.
 */
#include "ui/ToggleGroup.h"

#include <algorithm>

#include "ui/Toggle.h"

void ToggleGroup::Register(Toggle& t) {
    for (const auto& r : toggles)
        if (r.get() == &t) return;
    toggles.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    std::erase_if(toggles, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& t, bool notify) {
    // A copy, because listeners run by Set may register or unregister toggles during the loop.
    const auto snapshot = toggles;
    for (const auto& r : snapshot)
        if (r && r.get() != &t) r->Set(false, notify);
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool keep = allowSwitchOff;
    // Without this, Set would turn the last toggle straight back on.
    allowSwitchOff = true;
    const auto snapshot = toggles;
    for (const auto& r : snapshot)
        if (r) r->Set(false, notify);
    allowSwitchOff = keep;
}
