#pragma once

#include <string>

#include "game/ui/DeviceLanguage.h"
#include "scene/Engine.h"

class Text;

// Keeps one text label in the device's language, optionally between a fixed prefix and suffix
// (the name labels of enemies, arms and vehicles put their level in the suffix).
class LangText : public Component {
public:
    bool Initialized = false;
    // The label written; the text label of this object when not set.
    Ref<Text> targetText;
    // The English text, which is also the key of the translation table.
    std::string Default;
    std::string Japanese;
    std::string Current;
    std::string pre;
    std::string suf;

    void Awake() override;
    void Initialize();
    void ChangeLang();
    void ChangeLang(DeviceLanguage l);
};
