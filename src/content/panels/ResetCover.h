#pragma once

class SceneObject;
class Reset;

// The cover of a reset, "Resetting the world...", over everything on the panel canvas, and the two
// controls of the death panel that start a reset with or without an advertisement.
class ResetCover {
public:
    static Reset& Add(SceneObject& canvasObject);
    static void AddDeadPanelControls(SceneObject& deadPanel, Reset& reset);
};
