#include "game/vehicles/Vehicle.h"

#include "game/enemies/Enemy.h"
#include "game/items/ItemDefine.h"
#include "game/items/ItemManager.h"
#include "game/player/DizorController.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/LangText.h"
#include "physics/AeroplaneController.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "physics/WheeledVehicleController.h"

namespace {
// The torque over all wheels is this many times the vehicle's power.
constexpr float kTorquePerPower = 12.0f;
// The aeroplane's engine power is this fraction of the vehicle's power.
constexpr float kEnginePerPower = 0.1f;

Item Catalogue(const Scene& scene, ItemType type, int level) {
    if (ItemDefine* define = scene.FindSingle<ItemDefine>()) return define->GetItemConsiderLevel(type, level);
    static ItemDefine own;
    return own.GetItemConsiderLevel(type, level);
}

// The player's level of the kind once the store is open; tests and scripted runs play level 0.
int StoredLevel(ItemType type) {
    if (!SaveDataManager::Initialized()) return 0;
    const auto& levels = SaveDataManager::GetSaveData().ItemLevel;
    const auto it = levels.find(type);
    return it == levels.end() ? 0 : it->second;
}

struct KindName {
    ItemType type;
    const char* name;
};
constexpr KindName kKinds[] = {{ItemType::Scooter, "Scooter"},
                               {ItemType::Truck, "Truck"},
                               {ItemType::Tank, "Tank"},
                               {ItemType::AirPlane, "AirPlane"}};
}  // namespace

const char* Vehicle::KindName(ItemType type) {
    for (const auto& kind : kKinds)
        if (kind.type == type) return kind.name;
    return "";
}

bool Vehicle::KindFromName(const std::string& name, ItemType& type) {
    for (const auto& kind : kKinds)
        if (name == kind.name) {
            type = kind.type;
            return true;
        }
    return false;
}

void Vehicle::InitializeAs(ItemType type, UIType layout) {
    if (Initialized) return;
    itemType = type;
    Vehicle::Initialize();
    Initialized = true;
    uiType = layout;
}

void Vehicle::Start() {
    if (Initialized) return;
    Initialize();
    Initialized = true;
    // A template may add its controller after the vehicle itself.
    if (!carController)
        carController = Ref<WheeledVehicleController>(GetComponent<WheeledVehicleController>());
}

void Vehicle::Initialize() {
    carController = Ref<WheeledVehicleController>(GetComponent<WheeledVehicleController>());
    if (!airController) airController = Ref<AeroplaneController>(GetComponent<AeroplaneController>());
    if (!rigid) rigid = Ref<RigidBody>(GetComponent<RigidBody>());
    if (ItemManager* items = scene().FindSingle<ItemManager>(); items && !joinedItems) {
        items->AddVehicle(*this);
        joinedItems = true;
    }
    level = StoredLevel(itemType);
    const Item item = Catalogue(scene(), itemType, level);
    nameLevel = std::to_string(level);
    Thing::Initialize();
    SetItemPerformance(item);
    SetLevelLabel();
}

void Vehicle::SetItemPerformance(const Item& item) {
    VehiclePower = item.VehiclePower;
    UsePower = item.Power;
    if (carController) {
        carController->SetTopSpeed(VehiclePower);
        carController->SetFullTorqueOverAllWheels(kTorquePerPower * VehiclePower);
        VehicleSite =
            std::make_shared<SiteInfo>(Vec2(item.AimX, item.AimY), item.Range, static_cast<int>(item.LockOn));
    } else if (airController) {
        airController->SetMaxEnginePower(kEnginePerPower * VehiclePower);
    }
}

void Vehicle::SetLevelLabel() {
    if (!langText) return;
    langText->suf = " Lv" + nameLevel;
    langText->ChangeLang();
}

void Vehicle::ApplyLevel(int newLevel) {
    level = newLevel;
    SetItemPerformance(Catalogue(scene(), itemType, level));
    nameLevel = std::to_string(level);
    SetLevelLabel();
}

std::string Vehicle::NameWithLevel() const {
    if (langText && !langText->Current.empty()) return langText->Current;
    return Catalogue(scene(), itemType, level).DefaultName + " Lv" + std::to_string(level);
}

void Vehicle::TapThis() {
    if (DizorController* dizor = DizorController::Ins(scene())) dizor->SetVehicle(this);
}

bool Vehicle::Driven() const {
    const DizorController* dizor = scene().FindSingle<DizorController>();
    return dizor && dizor->currentVehicle.get() == this;
}

float Vehicle::Speed() const {
    return rigid ? rigid->velocity().Magnitude() : 0.0f;
}

void Vehicle::BrakeWhenLeft() {
    if (Driven() || Speed() <= kRestSpeed) return;
    if (carController) carController->Move(0.0f, 0.0f, 1.0f, 1.0f);
}

void Vehicle::Tick() {
    Thing::Tick();
    if (!RemoveInterval.IsTimeHasCome(Time::deltaTime) || DistanceWIthDizor <= kRemoveDistance || Driven())
        return;
    if (ItemManager* items = scene().FindSingle<ItemManager>()) items->RemoveVehicle(*this);
    Destroy(sceneObject());
}

void Vehicle::OnTriggerEnter(Collider& other) {
    Enemy* enemy = other.GetComponent<Enemy>();
    if (!enemy) return;
    enemy->SetContactVehicle(this);
    enemy->ChangeDurability(1.0f);
    if (Speed() <= kRamSpeed) {
        if (rigid) {
            rigid->SetVelocity(Vec3::zero());
            rigid->SetAngularVelocity(Vec3::zero());
        }
        return;
    }
    const Vec3 direction = (enemy->transform().position() - transform().position()).Normalized();
    enemy->GetDamage(VehiclePower, direction * kRamPush);
}

void Vehicle::OnTriggerExit(Collider& other) {
    Enemy* enemy = other.GetComponent<Enemy>();
    if (!enemy) return;
    enemy->SetContactVehicle(nullptr);
    enemy->ChangeDurability(1.0f);
}
