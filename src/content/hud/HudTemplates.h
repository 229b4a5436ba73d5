#pragma once

#include "math/Color.h"
#include "scene/Template.h"
#include "ui/TextAnchor.h"

class SceneObject;
class Text;
class TemplateManager;

// The templates the HUD and the hits copy: the stick's knob and ring (resources "InputCenterImg"
// and "InputOutsideImg"), the blood of a hit, the floating damage number, the name label, the take
// button and the flying coin.
class HudTemplates {
public:
    static void RegisterStickImages();
    // Fills the template manager's Blood, DamageText, InfoText, TakeImage and Coin.
    static void Fill(TemplateManager& templates);
    // A line of HUD text on `obj`: no wrapping, a soft shadow, never taking a touch.
    static Text& Line(SceneObject& obj, int fontSize, Color color, TextAnchor alignment);
    // The one-decimal number ShowDamage copies.
    static Template ShownNumber();
};
