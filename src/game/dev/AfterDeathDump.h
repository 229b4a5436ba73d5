#pragma once

#include <string>
#include <utility>
#include <vector>

class Scene;
class SceneObject;

// What follows a death, in a state dump: the death panel and the reset's cover under `panels`,
// the advertisements under `ads`, and the controls a replay taps to reset or to watch one.
namespace AfterDeathDump {
// Sets `panels.dead` (whether the death panel is out), `panels.reset` (the cover's opacity),
// `panels.dev` (whether the developer panel is open), `banner` (shown, and the address the service
// gave) and
// `ads` (which advertisements are loaded, whether one is on screen and of which kind, whether the
// rewarded button is offered, the unit holder's enable flag). Keys of `panels` set by others stay. Made for
// the dump's JSON type alone.
template <class Json>
void AddTo(const Scene& scene, Json& dump);

// TapReset and NoAdReset while the death panel is out, ShowRewardedAd while offered, AdClose while
// an advertisement shows it, Banner while shown, the hidden spot OnCheat, and TapMoneyMax, Warp, ResetData
// and AdToggle while the developer panel is open: the names and the controls, those on screen only.
std::vector<std::pair<std::string, const SceneObject*>> Controls(const Scene& scene);
}  // namespace AfterDeathDump
