/*
 * Compares a vehicle's height with the sea's surface once a frame. Above it, a driven vehicle
 * keeps noting the dry ground below; under it, the vehicle is slowed, its driver is sent back to
 * the last ground noted, and at full depth it is unregistered and destroyed. The noted shore lives
 * on the vehicle, so it is still there when the driver is let off in the air.
 */
#include "game/vehicles/VehicleSea.h"

#include "game/core/GameLayers.h"
#include "game/core/World.h"
#include "game/items/ItemManager.h"
#include "game/player/DizorController.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleFooting.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "physics/RigidBody.h"

namespace {
// Dry means this much above the surface: the wet sand of the shore does not count.
constexpr float kDryMargin = 0.3f;
// How far down the shore is looked for: an aeroplane notes the land it flies over.
constexpr float kShoreReach = 500.0f;
}  // namespace

std::optional<float> VehicleSea::SurfaceHeight(Scene& scene) {
    const World* world = World::Ins(scene);
    if (!world) return std::nullopt;
    // The first of the two sea objects that exists gives the height, even if both do.
    for (const Ref<SceneObject>& sea : {world->WaterPro, world->WaterBasic})
        if (sea) return sea->transform().position().y;
    return std::nullopt;
}

void VehicleSea::NoteShore(Vehicle& vehicle, float surface) {
    vehicle.shoreElapsed += Time::deltaTime;
    if (vehicle.shoreElapsed < kShoreInterval) return;
    vehicle.shoreElapsed = 0.0f;
    // Starting one unit up keeps the ray out of the ground when the vehicle's origin lies level
    // with it.
    const Vec3 from = vehicle.transform().position() + Vec3::up();
    for (const RaycastHit& hit :
         Physics::RaycastAll(vehicle.scene(), from, Vec3::down(), kShoreReach, VehicleFooting::kWorldMask)) {
        const Collider* c = hit.collider;
        if (!c || (hit.rigidbody && hit.rigidbody == vehicle.rigid.get())) continue;
        // Ground, not a roof nor anything that moves: no place to be put down.
        if (c->attachedRigidbody() || c->sceneObject().layer == GameLayers::Wall) return;
        // With the surface at 0, ground at 0.3 is still wet. The nearest hit settles the matter,
        // and a refused one leaves the earlier shore in place.
        if (hit.point.y > surface + kDryMargin) vehicle.shore = hit.point;
        return;
    }
}

bool VehicleSea::OverOpenSea(Scene& scene, const Vec3& point) {
    if (!SurfaceHeight(scene)) return false;
    // Triggers and moving bodies do not count as land, so a point above another vehicle at sea is
    // still open sea.
    for (const RaycastHit& hit :
         Physics::RaycastAll(scene, point, Vec3::down(), kShoreReach, VehicleFooting::kWorldMask))
        if (hit.collider && !hit.collider->isTrigger() && !hit.collider->attachedRigidbody()) return false;
    return true;
}

bool VehicleSea::Step(Vehicle& vehicle, float dt) {
    const std::optional<float> surface = SurfaceHeight(vehicle.scene());
    if (!surface) return false;
    const float y = vehicle.transform().position().y;
    const bool driven = vehicle.Driven();
    if (y >= *surface) {
        if (driven) NoteShore(vehicle, *surface);
        return false;
    }
    // A frame of 0.05 s keeps 0.8 of the speed. Without the floor at zero, a frame longer than
    // 0.25 s would turn the velocity round.
    if (RigidBody* body = vehicle.rigid.get())
        body->SetVelocity(body->velocity() * std::max(0.0f, 1.0f - kWaterDrag * dt));
    if (driven) {
        DizorController* dizor = DizorController::Ins(vehicle.scene());
        // Getting off sets Dizor's position too, so the move ashore has to come after it.
        dizor->SetVehicle(nullptr);
        if (vehicle.shore) dizor->transform().SetPosition(*vehicle.shore + Vec3::up() * kAshoreLift);
    }
    // Until it is 4 under, the vehicle stays in the world and the rest of its frame still runs.
    if (y > *surface - kSunkDepth) return false;
    if (ItemManager* items = vehicle.scene().FindSingle<ItemManager>()) items->RemoveVehicle(vehicle);
    Destroy(vehicle.sceneObject());
    return true;
}
