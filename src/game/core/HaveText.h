#pragma once

#include <string>

#include "game/core/SingletonComponent.h"

class Text;

// The HUD line that names the held arm.
class HaveText : public SingletonComponent<HaveText> {
public:
    Ref<Text> t;

    void SetText(const std::string& str);
};
