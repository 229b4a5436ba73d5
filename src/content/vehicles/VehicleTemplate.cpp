/*
 * Assembles each vehicle from its shape when its template is run, and hands templates and icons to
 * the scene's item catalogue. Install fills the slots through Of, which only binds a shape to
 * Build. Build then works in a fixed order: model, rigid body and colliders, controller, sound,
 * marker points, and last the kind's behaviour, whose references point at the objects made before
 * it. The kind in the shape chooses the flight or wheeled controller, the engine clip and the
 * behaviour class.
 */
#include "content/vehicles/VehicleTemplate.h"

#include "audio/AudioSource.h"
#include "content/Translated.h"
#include "content/arms/ArmTemplate.h"
#include "content/sound/Synth.h"
#include "content/vehicles/EngineNote.h"
#include "content/vehicles/LeanIntoTurns.h"
#include "content/vehicles/VehicleIcon.h"
#include "content/vehicles/VehicleModel.h"
#include "content/vehicles/VehicleShape.h"
#include "content/vehicles/VehicleTuning.h"
#include "game/core/GameLayers.h"
#include "game/items/ItemDefine.h"
#include "game/vehicles/AirPlane.h"
#include "game/vehicles/Scooter.h"
#include "game/vehicles/Tank.h"
#include "game/vehicles/Truck.h"
#include "physics/AeroplaneController.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "physics/WheeledVehicleController.h"
#include "scene/Engine.h"

namespace VehicleTemplate {
namespace {
// The scooter has no case of its own: its engine is also the fallback for a kind not listed.
std::shared_ptr<const AudioClip> EngineOf(ItemType kind) {
    switch (kind) {
        case ItemType::Truck:
            return Synth::TruckEngine();
        case ItemType::Tank:
            return Synth::TankEngine();
        case ItemType::AirPlane:
            return Synth::AeroplaneEngine();
        default:
            return Synth::ScooterEngine();
    }
}

// The position is in the parent's space, so the point travels with the vehicle.
Transform& Point(SceneObject& parent, const char* name, const Vec3& at) {
    SceneObject& obj = parent.CreateChild(name);
    obj.transform().SetLocalPosition(at);
    return obj.transform();
}

// Null means the kind has no vehicle behaviour; Build tests for it before it fills in the fields.
Vehicle* AddVehicleClass(SceneObject& root, ItemType kind) {
    switch (kind) {
        case ItemType::Scooter:
            return &root.AddComponent<Scooter>();
        case ItemType::Truck:
            return &root.AddComponent<Truck>();
        case ItemType::Tank:
            return &root.AddComponent<Tank>();
        case ItemType::AirPlane:
            return &root.AddComponent<AirPlane>();
        default:
            return nullptr;
    }
}

void Build(const VehicleShape& s, SceneObject& root) {
    root.layer = GameLayers::Vehicle;
    VehicleModel parts = VehicleModel::Build(s, root, true);
    parts.rider->SetActive(false);

    RigidBody& body = root.AddComponent<RigidBody>();
    body.SetMass(s.mass);
    body.SetCenterOfMass(s.centerOfMass);
    body.SetAngularDrag(0.3f);
    for (const VehicleShape::Box& box : s.colliders)
        root.AddComponent<BoxCollider>(box.size, box.center);
    // A child of its own keeps this sensing volume apart from the solid boxes on the root, which
    // carry the vehicle's collisions.
    SceneObject& trigger = root.CreateChild("Trigger");
    trigger.layer = GameLayers::Vehicle;
    BoxCollider& feel = trigger.AddComponent<BoxCollider>(s.trigger.size, s.trigger.center);
    feel.SetIsTrigger(true);

    if (s.kind == ItemType::AirPlane) {
        // The plane rolls on its three wheels; the flight model does the rest.
        for (const VehicleShape::WheelSpot& w : s.wheels)
            root.AddComponent<SphereCollider>(s.wheelRadius, w.at);
        AeroplaneController& air = root.AddComponent<AeroplaneController>();
        VehicleTuning::Wings(air);
        for (SceneObject* wheel : parts.wheels)
            air.AddWheel(*wheel, s.wheelRadius);
    } else {
        WheeledVehicleController& car = root.AddComponent<WheeledVehicleController>();
        VehicleTuning::Wheels(car, s.kind);
        // The model's wheels and the shape's wheel spots are matched by index, so both lists must
        // keep the same order and the shape must have at least as many entries.
        for (size_t i = 0; i < parts.wheels.size(); ++i)
            car.AddWheel(*parts.wheels[i], s.wheelRadius, s.wheels[i].steered, s.wheels[i].driven);
        // Two wheels get the lean, three or more do not. The component receives the model's frame
        // as well as the controller.
        if (s.wheels.size() < 3) {
            LeanIntoTurns& lean = root.AddComponent<LeanIntoTurns>();
            lean.frame = Ref<Transform>(*parts.frame);
            lean.car = Ref<WheeledVehicleController>(car);
        }
    }

    Translated(root, Vehicle::KindName(s.kind));
    AudioSource& hum = root.AddComponent<AudioSource>();
    hum.clip = EngineOf(s.kind);
    // Looped, but silent and not started on awake: the vehicle makes no engine sound until the
    // source is started and its volume raised.
    hum.loop = true;
    hum.playOnAwake = false;
    hum.volume = 0.0f;
    EngineNote& note = root.AddComponent<EngineNote>();
    note.hum = Ref<AudioSource>(hum);
    if (parts.propeller) note.propeller = Ref<Transform>(*parts.propeller);

    Transform& label = Point(root, "ShowInfoPos", s.labelPoint);
    Transform& camera = Point(root, "CameraPos", s.cameraPoint);
    Transform& letGo = Point(root, "LetGoPos", s.letGo);
    Vehicle* vehicle = AddVehicleClass(root, s.kind);
    // A kind without a behaviour class stops here and keeps its body, controller, sound and
    // points. The fields below are filled after the component is added, so its constructor cannot
    // use them.
    if (!vehicle) return;
    vehicle->thingType = ThingType::Vehicle;
    vehicle->rigid = Ref<RigidBody>(body);
    vehicle->RidingDizor = Ref<SceneObject>(parts.rider);
    vehicle->CameraPos = Ref<Transform>(camera);
    vehicle->LetGoPos = Ref<Transform>(letGo);
    vehicle->ShowInfoPos = Ref<Transform>(label);
    // The probes all share one name, so the list, in the shape's order, is the way to tell them
    // apart.
    for (const Vec3& p : s.probes)
        vehicle->InSitePosList.emplace_back(Point(root, "Probe", p));
    // The cast succeeds for the tank alone. Its model must supply both a turret and a muzzle,
    // since both are dereferenced here.
    if (auto* tank = dynamic_cast<Tank*>(vehicle)) {
        tank->TankHead = Ref<Transform>(parts.turret->transform());
        tank->Launcher = Ref<Transform>(*parts.muzzle);
        // A second source, on the turret, lets a shot sound without replacing the engine's looping
        // clip.
        AudioSource& gun = parts.turret->AddComponent<AudioSource>();
        gun.clip = Synth::TankGun();
        gun.playOnAwake = false;
        tank->Launch = Ref<AudioSource>(gun);
        tank->TankAmmoPref = ArmTemplate::Rocket();
    }
}
}  // namespace

Template Of(ItemType kind) {
    const VehicleShape* shape = VehicleShapeOf(kind);
    if (!shape) return Template();
    // The lambda keeps the pointer, not a copy, so the shape must outlive every template made from
    // it.
    return Template(std::string("Vehicle") + Vehicle::KindName(kind),
                    [shape](SceneObject& root) { Build(*shape, root); });
}

void Install(Scene& scene) {
    ItemDefine* define = scene.FindSingle<ItemDefine>();
    if (!define) {
        Log::Warning("vehicles: no item catalogue in the scene; its vehicle slots stay empty");
        return;
    }
    // A new kind needs a template line and an icon line here, besides its cases in AddVehicleClass
    // and EngineOf.
    define->Scooter = Of(ItemType::Scooter);
    define->Truck = Of(ItemType::Truck);
    define->Tank = Of(ItemType::Tank);
    define->AirPlane = Of(ItemType::AirPlane);
    define->Icon_Scooter = VehicleIcon(ItemType::Scooter);
    define->Icon_Truck = VehicleIcon(ItemType::Truck);
    define->Icon_Tank = VehicleIcon(ItemType::Tank);
    define->Icon_AirPlane = VehicleIcon(ItemType::AirPlane);
}
}  // namespace VehicleTemplate
