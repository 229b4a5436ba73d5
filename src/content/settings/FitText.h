#pragma once

#include <string>

#include "scene/Component.h"

class Text;

// Keeps a one-line label inside its box: whenever its text changes (a translation arrives), the
// font shrinks from the size it was given until the line fits, never below `minFontSize`.
class FitText : public Component {
public:
    Ref<Text> text;
    int minFontSize = 14;

    void LateUpdate() override { Fit(); }
    void Fit();

private:
    std::string fitted;
    int givenSize = 0;
};
