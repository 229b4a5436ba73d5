#pragma once

#include "scene/Engine.h"

class RigidBody;

// The rocket and tank shell: flies straight from its first frame, blows up on its first contact
// with anything but another projectile or 10 s after it appeared, and hurts the three enemies
// nearest the blast within 7.5.
class TankAmmo : public Component {
public:
    float elapsed = 0.0f;
    Ref<RigidBody> rigid;
    Ref<SceneObject> ex;
    float Power = 100.0f;

    static constexpr float Speed = 50.0f;
    static constexpr float LifeSeconds = 10.0f;
    static constexpr float BlastRadius = 7.5f;
    static constexpr int BlastCount = 3;

    void SetPower(float _Power) { Power = _Power; }
    void Bomb();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;

private:
    // A contact and the timeout can both come in one frame; the blast happens once.
    bool bombed = false;
    // Where the last physics step left it: at 50 a second a rocket crosses a thin wall between two
    // steps without touching it, so each step also looks along the way it came.
    Vec3 lastPos;
    void Touched(SceneObject* other);
};
