#pragma once

#include <vector>

#include "scene/Engine.h"

class Text;

// The shop's cards come in pages that fit any screen from 4:3 to 16:9 at a size a thumb can hit:
// one page shows at a time, with its number.
class ShopPager : public Component {
public:
    std::vector<Ref<SceneObject>> pages;
    Ref<Text> pageText;

    void Start() override { ShowPage(0); }
    // Wraps around past either end.
    void Turn(int delta);
    void ShowPage(int index);
    int page() const { return current; }

private:
    int current = 0;
};
