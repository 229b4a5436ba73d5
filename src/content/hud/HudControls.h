#pragma once

class SceneObject;
class Canvas;
class InputProxy;
class InputUIManager;

// The thirteen touch controls, the camera drag area and their wiring to the input state: buttons
// press and release (Turn and GetOff are tapped), the Move area is the walking stick, Aim and
// Throw are drag areas as well as buttons, and the right half of the screen turns the camera.
class HudControls {
public:
    static void Build(SceneObject& canvasObject, Canvas& canvas, InputProxy& input, InputUIManager& layouts);
};
