#pragma once

#include <string>

#include "math/Color.h"
#include "math/Vec2.h"

class Button;
class SceneObject;

// A rounded button with a translated caption, as the death, developer and advertisement panels
// use them. `name` names its scene object, which is how a scripted run finds it.
class PanelButton {
public:
    static Button& Add(SceneObject& parent, const std::string& name, const std::string& english, Vec2 anchor,
                       Vec2 position, Vec2 size, Color face, Color ink, int fontSize = 34);
    // The same rounded face and caption with no button on it, for a toggle or a heading.
    static SceneObject& Face(SceneObject& parent, const std::string& name, const std::string& english,
                             Vec2 anchor, Vec2 position, Vec2 size, Color face, Color ink, int fontSize = 34);
};
