#pragma once

#include <vector>

#include "game/core/SingletonComponent.h"
#include "game/core/UpdateInterval.h"

class Arm;
class Vehicle;

// Every arm and vehicle that has initialized, oldest first, kept within the item-amount setting:
// ten times a second the oldest of a list past the limit goes, never the arm Dizor holds nor the
// vehicle he rides.
class ItemManager : public SingletonComponent<ItemManager> {
public:
    UpdateInterval ui{0.1f, 0.0f};
    std::vector<Ref<Vehicle>> vehicles;
    std::vector<Ref<Arm>> arms;
    bool Initialized = false;

    void Initialize();
    void Clear();
    void AddArm(Arm& arm);
    void AddVehicle(Vehicle& vehicle);
    void RemoveArm(const Arm& arm);
    void RemoveVehicle(const Vehicle& vehicle);
    // The cap in force: the setting's, or its stored default where the scene has no setting.
    int MaxItemAmount() const;

    void Update() override;
};
