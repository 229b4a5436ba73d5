#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "game/arms/Arm.h"
#include "game/items/ItemPanel.h"
#include "game/items/ItemPanelManager.h"
#include "game/vehicles/Vehicle.h"
#include "scene/Engine.h"
#include "ui/Button.h"
#include "ui/Image.h"

// The shop's part of the state dump, declared where the dump is made (the JSON type stays out of
// the game's headers).
namespace ShopDump {
// panels.shop ("open" or "closed") and itemsInWorld ({arms, vehicles}).
void Add(const Scene& scene, nlohmann::ordered_json& dump);
// Every shop control on screen: ShopOpen, ShopClose, ShopPrev, ShopNext, and on the shown page
// TapPanel:<kind> and, below the top level, TapButton:<kind>.
void Controls(const Scene& scene, const std::function<void(const std::string&, const SceneObject&)>& add);

void Add(const Scene& scene, nlohmann::ordered_json& dump) {
    const ItemPanelManager* shop = scene.FindSingle<ItemPanelManager>();
    dump["panels"]["shop"] = shop && shop->IsOpen() ? "open" : "closed";
    dump["itemsInWorld"]["arms"] = scene.FindObjectsOfType<Arm>().size();
    dump["itemsInWorld"]["vehicles"] = scene.FindObjectsOfType<Vehicle>().size();
}

void Controls(const Scene& scene, const std::function<void(const std::string&, const SceneObject&)>& add) {
    auto shown = [](const SceneObject* obj) { return obj && obj->activeInHierarchy(); };
    for (const char* name : {"ShopOpen", "ShopClose", "ShopPrev", "ShopNext"})
        if (const SceneObject* obj = scene.Find(name); shown(obj)) add(name, *obj);
    for (const ItemPanel* card : scene.FindObjectsOfType<ItemPanel>()) {
        const std::string kind = ItemTypeName(card->itemType);
        if (!shown(&card->sceneObject())) continue;
        add("TapPanel:" + kind, card->sceneObject());
        if (card->Button && shown(&card->Button->sceneObject()))
            add("TapButton:" + kind, card->Button->sceneObject());
    }
}
}  // namespace ShopDump
