#pragma once

class TemplateManager;

// The templates the HUD and the hits copy: the stick's knob and ring (resources "InputCenterImg"
// and "InputOutsideImg"), the blood of a hit and the floating damage number.
class HudTemplates {
public:
    static void RegisterStickImages();
    // Fills the template manager's Blood and DamageText.
    static void Fill(TemplateManager& templates);
};
