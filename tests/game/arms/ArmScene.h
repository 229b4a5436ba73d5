#pragma once

#include <string>
#include <utility>
#include <vector>

#include "audio/AudioSource.h"
#include "game/arms/Arm.h"
#include "game/arms/GunArm.h"
#include "game/arms/SniperMask.h"
#include "game/arms/TankAmmo.h"
#include "game/core/TemplateManager.h"
#include "game/enemies/Enemy.h"
#include "game/input/SiteManager.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "render/ParticleSystem.h"
#include "support/EnemyWorld.h"
#include "ui/Image.h"

// The enemy world with a sight whose locked set the test chooses (its own refresh is switched off,
// so the set stays as the sight would have built it this frame) and the scope overlay.
// A rocket as the launcher copies it: a small body without gravity, a sphere collider and the
// explosion waiting as an inactive child.
inline Template Rocket() {
    return Template("Rocket", [](SceneObject& root) {
        RigidBody& body = root.AddComponent<RigidBody>();
        body.SetMass(1);
        body.SetUseGravity(false);
        root.AddComponent<SphereCollider>(0.2f);
        SceneObject& ex = root.CreateChild("Explosion");
        ex.SetActive(false);
        TankAmmo& ammo = root.AddComponent<TankAmmo>();
        ammo.rigid = Ref<RigidBody>(body);
        ammo.ex = Ref<SceneObject>(ex);
    });
}

struct ArmScene : EnemyWorld {
    SiteManager* site = nullptr;
    SniperMask* mask = nullptr;

    ArmScene() {
        SceneObject& sight = scene.CreateObject("Site");
        sight.AddComponent<Image>();
        site = &sight.AddComponent<SiteManager>();
        site->SetEnabled(false);
        SceneObject& scope = scene.CreateObject("SniperMask");
        mask = &scope.AddComponent<SniperMask>();
        mask->A = Ref<Image>(scope.CreateChild("A").AddComponent<Image>());
        mask->D = Ref<Image>(scope.CreateChild("D").AddComponent<Image>());
        mask->A->color.a = mask->D->color.a = 0;
        TemplateManager* templates = TemplateManager::Ins(scene);
        templates->RocketAmmo = Rocket();
        templates->SniperTrail = Template("SniperTrail", [](SceneObject&) {});
    }

    // An arm of kind T lying at `at`: a box body, a muzzle effect one unit ahead, a sound.
    template <class T>
    T& Make(const Vec3& at = Vec3(0, 0.5f, 2)) {
        Template arm("Arm", [](SceneObject& root) {
            root.AddComponent<RigidBody>().SetMass(2);
            root.AddComponent<BoxCollider>(Vec3(0.1f, 0.2f, 0.6f));
            SceneObject& muzzle = root.CreateChild("Muzzle");
            muzzle.transform().SetLocalPosition(Vec3(0, 0, 0.4f));
            ParticleSystem& ps = muzzle.AddComponent<ParticleSystem>();
            ps.playOnAwake = false;
            AudioSource& sound = root.AddComponent<AudioSource>();
            sound.playOnAwake = false;
            T& gun = root.AddComponent<T>();
            if constexpr (std::is_base_of_v<GunArm, T>) {
                gun.particle = Ref<ParticleSystem>(ps);
                gun.audioSource = Ref<AudioSource>(sound);
            }
        });
        return *scene.Instantiate(arm, at).GetComponent<T>();
    }

    void Lock(const std::vector<Enemy*>& enemies) {
        site->LockedOnEnemys.clear();
        for (Enemy* e : enemies)
            site->LockedOnEnemys.emplace_back(e->ThingId, Ref<Enemy>(*e));
    }
    // Frames at 60 per second with fire held: the arm's own step and the held-fire poll each frame.
    void HoldFire(Arm& arm, int frames) {
        arm.InputFire(true);
        for (int i = 0; i < frames; ++i) {
            arm.HoldingFire();
            Frames(1);
        }
        arm.InputFire(false);
    }
};
