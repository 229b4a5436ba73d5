#pragma once

#include "scene/Engine.h"

// The eased slide shared by the shop, settings and death panels: every frame the panel covers
// twice the frame time of what is left of the way, so it lands within half a second.
class PanelSlide {
public:
    // Activates `panel`, slides its local position to the origin (show) or to `hidePos`, and
    // deactivates it after a hide.
    static Routine Move(Ref<SceneObject> panel, Vec3 hidePos, bool show);
};
