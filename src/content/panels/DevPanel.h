#pragma once

class SceneObject;

// The developer panel, closed at start, on the panel canvas, and its hidden spot on the HUD: the
// top left corner, over the start of the health line, where play never taps five times in a row.
class DevPanel {
public:
    static void Add(SceneObject& panelCanvas, SceneObject& hud);
};
