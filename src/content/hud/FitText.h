#pragma once

#include <string>

#include "math/Vec2.h"
#include "scene/Component.h"

// Keeps a label's text inside its box: whenever the text or the box changes, the label takes the
// largest font size up to `maxSize` at which every line fits, down to `minSize`. Translations run
// much longer in some languages than in others; a fixed size would either be small everywhere
// or spill out of the card in German or Russian.
class FitText : public Component {
public:
    int maxSize = 32;
    int minSize = 14;

    void LateUpdate() override { Fit(); }
    // At once, for a text set this frame (a test, or a label measured before it is drawn).
    void Fit();

private:
    std::string fittedText;
    Vec2 fittedBox;
};
