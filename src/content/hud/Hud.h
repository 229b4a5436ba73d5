#pragma once

class Scene;

// The HUD of the main scene: the screen-space canvas "InfoCanvas" with the touch controls and
// their input state, the layout switcher, the health and held-item lines, the lock-on sight, the
// scope overlay, the stick images, and the blood and damage-number templates (into the scene's
// TemplateManager, which must exist already).
void BuildHud(Scene& scene);
