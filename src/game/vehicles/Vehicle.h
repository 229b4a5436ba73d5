#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/core/Thing.h"
#include "game/core/UpdateInterval.h"
#include "game/input/SiteInfo.h"
#include "game/input/UIType.h"
#include "game/items/ItemType.h"

class RigidBody;
class WheeledVehicleController;
class AeroplaneController;
struct Item;

// Base of the four vehicles: the controller sized from the kind's level, the ride button, the
// brake of a vehicle left rolling, ramming enemies, and the despawn when far from Dizor.
class Vehicle : public Thing {
public:
    ItemType itemType = ItemType::Scooter;
    UIType uiType = UIType::Car;
    Ref<Transform> LetGoPos;
    Ref<SceneObject> RidingDizor;
    Ref<WheeledVehicleController> carController;
    Ref<AeroplaneController> airController;
    Ref<Transform> CameraPos;
    Ref<RigidBody> rigid;
    float VehiclePower = 0.0f;
    std::shared_ptr<SiteInfo> VehicleSite;
    float UsePower = 0.0f;
    UpdateInterval RemoveInterval{1.0f, 0.0f};
    // The level the controller was sized at.
    int level = 0;
    // The last dry ground under it while driven, where the sea puts its driver back ashore.
    std::optional<Vec3> shore;
    float shoreElapsed = 0.0f;
    // Whether Dizor drove it at its last frame.
    bool wasDriven = false;

    static constexpr float kRemoveDistance = 100.0f;
    // Left without a driver, a vehicle faster than this brakes itself.
    static constexpr float kRestSpeed = 1.0f;
    // Slower than this, an enemy in the way stops the vehicle dead and is not hurt.
    static constexpr float kRamSpeed = 7.0f;
    static constexpr float kRamPush = 50.0f;

    // Templates set the kind too; a vehicle built in code is one all the same.
    Vehicle() { thingType = ThingType::Vehicle; }

    void Initialize() override;
    // A vehicle made with the scene comes before the HUD and the registries; it initializes here.
    void Start() override;
    void TapThis() override;
    void Tick() override;
    // A new vehicle is held still until it starts: by then the ground under it is solid, and one
    // put into the ground stands on it, one put inside a building is taken away with a warning.
    void Awake() override;
    // Every frame while fire is held and Dizor drives this vehicle.
    virtual void HoldingFire() {}

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Whether Dizor drives this vehicle now.
    bool Driven() const;
    float Speed() const;
    // The statistics and label of another level (a scripted start places vehicles at a chosen level).
    void ApplyLevel(int newLevel);
    // The name and level as the label shows them ("Scooter Lv0").
    std::string NameWithLevel() const;

    // The kind's name in code and on the command line ("Scooter", "AirPlane"); empty for an arm.
    static const char* KindName(ItemType type);
    // The vehicle kind of a name KindName gives; false for any other name.
    static bool KindFromName(const std::string& name, ItemType& type);

protected:
    // The concrete vehicles' initialization: their identity, then the base, once.
    void InitializeAs(ItemType type, UIType layout);
    // A wheeled vehicle nobody drives brakes while it rolls faster than kRestSpeed.
    void BrakeWhenLeft();

private:
    void SetItemPerformance(const Item& item);
    void SetLevelLabel();
    bool joinedItems = false;
    void CheckFooting();
    // Getting off raises Dizor where he sat; left standing on the vehicle's body, he steps down
    // beside it; let off over the open sea, he comes down on the last land it went over.
    void StepDriverAside();
    bool heldForFooting = false;
};
