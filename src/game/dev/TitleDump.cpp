/*
 * Walks the scene's Button components and pairs each one a tap could work with its object's name,
 * after checking that the current scene is the title. The pointers returned belong to the scene,
 * so the list is good only while those objects live.
 */
#include "game/dev/TitleDump.h"

#include <algorithm>

#include "game/ads/MyAds.h"
#include "game/ui/SceneMove.h"
#include "scene/Engine.h"
#include "ui/Button.h"

std::vector<std::pair<std::string, const SceneObject*>> TitleDump::Controls(const Scene& scene) {
    std::vector<std::pair<std::string, const SceneObject*>> list;
    const SceneMove* move = scene.FindObjectOfType<SceneMove>();
    if (!move || move->currentScene != Scenes::Title) return list;
    const MyAds* promo = scene.FindObjectOfType<MyAds>();
    for (const Button* button : scene.FindObjectsOfType<Button>()) {
        const SceneObject& obj = button->sceneObject();
        if (!obj.activeInHierarchy() || !button->enabled() || !button->interactable) continue;
        // A banner is recognised by object identity, not name; without a MyAds in the scene no
        // button counts as one.
        const bool banner =
            promo && std::any_of(promo->AdObjs.begin(), promo->AdObjs.end(),
                                 [&obj](const Ref<SceneObject>& o) { return o.get() == &obj; });
        if (!banner) list.emplace_back(obj.name, &obj);
    }
    return list;
}
