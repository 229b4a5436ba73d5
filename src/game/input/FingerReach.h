#pragma once

class Scene;
class SceneObject;

// Whether a finger on the centre of a shown control would reach it: nothing of another canvas
// (a panel, its dimmer) takes the touch there first. The HUD's own floating labels and take
// buttons do not hide a control of the HUD.
bool FingerReaches(const Scene& scene, const SceneObject& control);
