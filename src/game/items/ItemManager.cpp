/*
 * Keeps lists of arms and vehicles in the order they were added and trims them on a timer. Update
 * reads the cap, then passes each list that exceeds it to TrimOldest, together with the object in
 * use. RemoveArm and RemoveVehicle only take an entry off its list and do not destroy the object.
 */
#include "game/items/ItemManager.h"

#include <algorithm>

#include "game/arms/Arm.h"
#include "game/player/ArmManager.h"
#include "game/player/DizorController.h"
#include "game/settings/ItemAmount.h"
#include "game/vehicles/Vehicle.h"

namespace {
template <class T>
void RemoveEntry(std::vector<Ref<T>>& list, const T& item) {
    // Matches by address and erases the first hit; an item not in the list changes nothing, and
    // the rest keep their order.
    const auto it = std::find_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.get() == &item; });
    if (it != list.end()) list.erase(it);
}

// Drops entry 0, or entry 1 where entry 0 is the spared one, destroying what is left of it.
template <class T>
void TrimOldest(std::vector<Ref<T>>& list, const T* spared) {
    const size_t index = list[0] && list[0].get() == spared ? 1 : 0;
    if (list[index]) Destroy(list[index]->sceneObject());
    list.erase(list.begin() + static_cast<long>(index));
}
}  // namespace

void ItemManager::Initialize() {
    Clear();
    Initialized = true;
}

void ItemManager::Clear() {
    arms.clear();
    vehicles.clear();
}

void ItemManager::AddArm(Arm& arm) {
    arms.emplace_back(arm);
}
void ItemManager::AddVehicle(Vehicle& vehicle) {
    vehicles.emplace_back(vehicle);
}
void ItemManager::RemoveArm(const Arm& arm) {
    RemoveEntry(arms, arm);
}
void ItemManager::RemoveVehicle(const Vehicle& vehicle) {
    RemoveEntry(vehicles, vehicle);
}

int ItemManager::MaxItemAmount() const {
    const ItemAmount* amount = scene().FindSingle<ItemAmount>();
    return amount ? amount->MaxItemAmount : ItemAmount::DefaultMaxItemAmount;
}

void ItemManager::Update() {
    if (!ui.IsTimeHasCome(Time::deltaTime)) return;
    // A negative cap counts as zero; cast directly to size_t it would become huge and stop the
    // trimming. One entry goes per list and pass, so 13 against a cap of 10 takes three passes.
    const size_t max = static_cast<size_t>(std::max(MaxItemAmount(), 0));
    if (arms.size() > max) {
        const ArmManager* hand = scene().FindSingle<ArmManager>();
        TrimOldest(arms, hand ? hand->currentArm.get() : nullptr);
    }
    if (vehicles.size() > max) {
        const DizorController* dizor = scene().FindSingle<DizorController>();
        TrimOldest(vehicles, dizor ? dizor->currentVehicle.get() : nullptr);
    }
}
