#pragma once

#include <functional>

#include "ui/UiShape.h"

class SceneObject;

// A round control in the HUD's manner: a translucent disc with a white rim and icon that takes
// touches only inside its circle. The HUD's top buttons and the shop's controls are all made so.
class RoundButton {
public:
    static SceneObject& Build(SceneObject& parent, const char* name, float size, UiShape icon,
                              std::function<void()> onClick);
    // One of the small buttons along the top of the screen, left of the coin counter, `fromRight`
    // units from the screen's right edge to its centre.
    static SceneObject& AtTop(SceneObject& hudCanvas, const char* name, float fromRight, UiShape icon,
                              std::function<void()> onClick);
};
