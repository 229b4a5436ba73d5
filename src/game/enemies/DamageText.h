#pragma once

#include "scene/Engine.h"

class Text;
class Outline;

// A damage number floating on the HUD over the world point that was hit; it fades, faster and
// faster, and destroys itself.
class DamageText : public Component {
public:
    static constexpr Color BlueDamage{0, 0, 1, 0.5f};
    static constexpr Color RedDamage{1, 0, 0, 0.5f};

    Ref<Text> ThisText;
    Ref<Outline> ThisOutline;
    Vec3 pos;

    void Initialize(float value, const Color& OutLineColor, const Vec3& worldPos);
    void Update() override;
    // The text of a value as the number shows it: rounded, no decimals.
    static std::string Format(float value);

private:
    Routine FadeOut();
};
