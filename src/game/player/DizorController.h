/*
 * Update walks him and probes the ground while he is on foot; FixedUpdate drives currentVehicle
 * when one is set. SetVehicle switches between the two, getting him out of the old vehicle first,
 * and null only gets him out.
 */
#pragma once

#include <optional>

#include "game/core/SingletonComponent.h"
#include "game/core/UpdateInterval.h"

class Animator;
class AudioSource;
class Collider;
class Renderer;
class Vehicle;

// Dizor himself: walking by animation, the ground probe and falls, health and death, and getting
// into, driving and out of vehicles.
class DizorController : public SingletonComponent<DizorController> {
public:
    static constexpr float MaxHp = 100.0f;

    float Hp = MaxHp;
    Ref<Collider> characterController;
    Ref<Renderer> skinnedMeshRenderer;
    Ref<Animator> Anim;
    bool Aiming = false;
    bool Dead = false;
    Ref<Vehicle> currentVehicle;
    Ref<AudioSource> audioSource;
    float GotDamageElapsed = 0.0f;
    // A probe that hits ground stops this routine before starting another, so two never move his
    // height at once.
    RoutineHandle c_LerpGround;
    // Seconds spent falling, not a speed: LerpGround adds frame time, and Update zeroes it once
    // grounded.
    float FalingSpeed = 0.0f;
    UpdateInterval OnGroundUI{0.05f, 0.0f};

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void MoveProcess();
    void Walk();
    bool CheckOnGround();
    float GetDistance(const Vec3& pos) const;
    void GetDamage(float damage, std::optional<Vec3> force = std::nullopt);
    void Die();
    Routine ShowDeadPanel();
    void SetVehicle(Vehicle* vehicle);
    void DriveCar();
    void DriveAirPlane();
    void ShowMe(bool show);

private:
    Routine LerpGround(float hitPointY, bool fall);
    void TurnRigTowardVehicle(float dt, bool lookBack);
};
