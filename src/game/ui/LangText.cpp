#include "game/ui/LangText.h"

#include "game/ui/Lang.h"
#include "ui/Text.h"

void LangText::Awake() {
    Initialize();
}

void LangText::Initialize() {
    if (Initialized) return;
    if (!targetText) targetText = Ref<Text>(GetComponent<Text>());
    Initialized = true;
    ChangeLang();
}

void LangText::ChangeLang() {
    Initialize();
    ChangeLang(Lang::currentLang());
}

void LangText::ChangeLang(DeviceLanguage l) {
    Initialize();
    // English and Japanese come from the scene's own fields; every other language from the table,
    // for the device's language.
    std::string text;
    if (l == DeviceLanguage::English)
        text = Default;
    else if (l == DeviceLanguage::Japanese)
        text = Japanese;
    else
        text = Lang::GetLang(Default);
    Current = pre + text + suf;
    if (targetText) targetText->text = Current;
}
