#pragma once

#include "scene/Engine.h"

class Text;

// A number with one decimal over a point near a transform, hidden while the point is out of the
// camera's view, gone after a second.
class DamageTextScript : public Component {
public:
    Ref<Text> text;
    Vec3 p;

    void Initialize(const Transform& t, float value);
    void Update() override;
    bool InAngle(const Vec3& pos) const;

private:
    Routine FadeOut();
};
