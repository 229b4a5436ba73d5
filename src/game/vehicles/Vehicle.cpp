/*
 * Carries a vehicle from creation to removal. Its body is held kinematic from waking until its
 * start, when it is set on the ground or taken away; initialization then joins the item registry
 * and sizes the controller from the stored level. Each frame the sea acts first, since it may
 * destroy the vehicle or put its driver out, then a driver who has just left is moved clear, and
 * last comes the distance check. Contact with enemies runs apart from this, through the trigger
 * callbacks.
 */
#include "game/vehicles/Vehicle.h"

#include "game/enemies/Enemy.h"
#include "game/items/ItemLevels.h"
#include "game/items/ItemManager.h"
#include "game/player/DizorController.h"
#include "game/player/RagController.h"
#include "game/ui/LangText.h"
#include "game/vehicles/VehicleDrop.h"
#include "game/vehicles/VehicleFooting.h"
#include "game/vehicles/VehicleSea.h"
#include "physics/AeroplaneController.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "physics/WheeledVehicleController.h"

namespace {
// The torque over all wheels is this many times the vehicle's power.
constexpr float kTorquePerPower = 12.0f;
// The aeroplane's engine power is this fraction of the vehicle's power.
constexpr float kEnginePerPower = 0.1f;
}  // namespace

const char* Vehicle::KindName(ItemType type) {
    return IsVehicle(type) ? ItemTypeName(type) : "";
}

// Matches the exact spelling, and leaves the type untouched when no vehicle kind has that name.
bool Vehicle::KindFromName(const std::string& name, ItemType& type) {
    for (int k = 0; k < ItemTypeCount; ++k)
        if (const ItemType kind = static_cast<ItemType>(k); IsVehicle(kind) && name == ItemTypeName(kind)) {
            type = kind;
            return true;
        }
    return false;
}

// The kind is set before the base initialization, which looks up the stored level by it. The base
// is called by its qualified name because the override is what calls this method: a virtual call
// would come straight back here.
void Vehicle::InitializeAs(ItemType type, UIType layout) {
    if (Initialized) return;
    itemType = type;
    Vehicle::Initialize();
    Initialized = true;
    uiType = layout;
}

void Vehicle::Start() {
    CheckFooting();
    // The footing check may have just switched the object off and taken it out of the registry;
    // initializing it now would register it again.
    if (Initialized || !sceneObject().activeSelf()) return;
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
    // The flag keeps a repeated initialization from adding the vehicle to the registry twice.
    if (ItemManager* items = scene().FindSingle<ItemManager>(); items && !joinedItems) {
        items->AddVehicle(*this);
        joinedItems = true;
    }
    level = StoredItemLevel(itemType);
    const Item item = CatalogueItem(scene(), itemType, level);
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
        // A power of 50 gives a torque of 600 over all wheels; an aeroplane of the same power gets
        // an engine power of 5.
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

// Changes this vehicle alone and stores nothing. Call it after initialization, which would
// otherwise overwrite the level with the stored one.
void Vehicle::ApplyLevel(int newLevel) {
    level = newLevel;
    SetItemPerformance(CatalogueItem(scene(), itemType, level));
    nameLevel = std::to_string(level);
    SetLevelLabel();
}

std::string Vehicle::NameWithLevel() const {
    // Before the label has any text, the name is built from the catalogue's default name instead.
    if (langText && !langText->Current.empty()) return langText->Current;
    return CatalogueItem(scene(), itemType, level).DefaultName + " Lv" + std::to_string(level);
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
    // The speed is the length of the whole velocity, so sliding sideways or falling counts as
    // rolling too.
    if (Driven() || Speed() <= kRestSpeed) return;
    if (carController) carController->Move(0.0f, 0.0f, 1.0f, 1.0f);
}

void Vehicle::Tick() {
    // True means the vehicle is already unregistered and being destroyed, so nothing more may be
    // done with it. The driver is asked for afterwards because this step can put him ashore.
    if (VehicleSea::Step(*this, Time::deltaTime)) return;
    const bool driven = Driven();
    // Comparing with the last frame catches the moment of getting off, whoever caused it, so he is
    // moved aside once and not every frame.
    if (wasDriven && !driven) StepDriverAside();
    wasDriven = driven;
    Thing::Tick();
    // The interval is tested first so that it advances every frame, near or far. The driver is
    // asked for again because the base tick has run since the last answer.
    if (!RemoveInterval.IsTimeHasCome(Time::deltaTime) || DistanceWIthDizor <= kRemoveDistance || Driven())
        return;
    if (ItemManager* items = scene().FindSingle<ItemManager>()) items->RemoveVehicle(*this);
    Destroy(sceneObject());
}

void Vehicle::StepDriverAside() {
    DizorController* dizor = scene().FindSingle<DizorController>();
    // A dead Dizor, one already in another vehicle or one in ragdoll is left where he is.
    if (!dizor || dizor->Dead || dizor->currentVehicle) return;
    if (const RagController* rag = scene().FindSingle<RagController>(); rag && rag->IsRag) return;
    // Let off over the open sea (an aeroplane's pilot), he comes down on the last land it flew over.
    if (shore && VehicleSea::OverOpenSea(scene(), dizor->transform().position())) {
        dizor->transform().SetPosition(*shore + Vec3::up() * VehicleSea::kAshoreLift);
        return;
    }
    // Off the vehicle's body he already stands clear. With all four sides walled in there is no
    // point to go to, and he stays where he is.
    if (!VehicleDrop::Over(*this, dizor->transform().position())) return;
    if (const std::optional<Vec3> beside = VehicleDrop::GetOffPoint(*this))
        dizor->transform().SetPosition(*beside + Vec3::up() * VehicleSea::kAshoreLift);
}

void Vehicle::Awake() {
    RigidBody* body = GetComponent<RigidBody>();
    // A body that is already kinematic is not marked as held, so the footing check will not set it
    // moving.
    if (!body || body->isKinematic()) return;
    body->SetIsKinematic(true);
    heldForFooting = true;
}

void Vehicle::CheckFooting() {
    if (!heldForFooting) return;
    // Cleared at once, so the check runs a single time for each hold.
    heldForFooting = false;
    if (RigidBody* body = GetComponent<RigidBody>()) body->SetIsKinematic(false);
    // Noted before settling, which may lift the vehicle: the warning then gives the place it was
    // put at.
    const Vec3 at = transform().position();
    const VehicleFooting::Verdict footing = VehicleFooting::Settle(*this);
    if (footing.insideOf.empty()) return;
    Log::Warning("vehicles: the ", KindName(itemType), " put at (", at.x, ", ", at.y, ", ", at.z,
                 ") is inside ", footing.insideOf, "; it is taken away");
    if (ItemManager* items = scene().FindSingle<ItemManager>()) items->RemoveVehicle(*this);
    // Out of the physics world now, before the step would push it through the street.
    sceneObject().SetActive(false);
    Destroy(sceneObject());
}

void Vehicle::OnTriggerEnter(Collider& other) {
    Enemy* enemy = other.GetComponent<Enemy>();
    if (!enemy) return;
    enemy->SetContactVehicle(this);
    enemy->ChangeDurability(1.0f);
    // At exactly 7 the vehicle still stops; above that the enemy takes the vehicle's power as
    // damage and is pushed along the line from the vehicle to it.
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
    // Cleared whichever vehicle the enemy was last in contact with, even if it has touched another
    // since.
    enemy->SetContactVehicle(nullptr);
    enemy->ChangeDurability(1.0f);
}
