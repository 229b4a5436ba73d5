#pragma once

class SceneObject;

// Whether a tap at the centre of a shown control lands on it: a control under a panel, an
// advertisement or the reset's cover is on screen but out of the player's reach, and one whose
// centre lies beyond the window's edge is out of it too.
namespace ControlReach {
bool Touchable(const SceneObject& control);
}
