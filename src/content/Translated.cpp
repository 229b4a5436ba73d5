#include "content/Translated.h"

#include "game/ui/Lang.h"
#include "game/ui/LangText.h"
#include "scene/Engine.h"

void Translated(SceneObject& object, const std::string& english) {
    LangText& lang = object.AddComponent<LangText>();
    lang.Default = english;
    lang.Japanese = Lang::GetLang(english, DeviceLanguage::Japanese);
    // Made outside a scene's building, it has woken already: show the text now.
    if (lang.IsAwake()) lang.ChangeLang();
}
