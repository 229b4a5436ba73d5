#pragma once

#include "scene/Template.h"

class TemplateManager;

// The templates the HUD and the hits copy: the stick's knob and ring (resources "InputCenterImg"
// and "InputOutsideImg"), the blood of a hit, the floating damage number, the name label, the take
// button and the flying coin.
class HudTemplates {
public:
    static void RegisterStickImages();
    // Fills the template manager's Blood, DamageText, InfoText, TakeImage and Coin.
    static void Fill(TemplateManager& templates);
    // The one-decimal number ShowDamage copies.
    static Template ShownNumber();
};
