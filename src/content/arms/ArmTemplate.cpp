/*
 * Turns the plain data of an ArmShape into templates for complete scene objects and puts them into
 * the scene's catalogue. Install fills the slots of ItemDefine through Of, whose template calls
 * Build for each copy; Build adds the model, body, collider, name, sound, effects and hand points,
 * then the kind's behaviour, and wires them together. What the behaviour needs at creation travels
 * in an ArmParts, which is therefore filled before AddArmClass runs. The rocket has a template of
 * its own, stored in the TemplateManager.
 */
#include "content/arms/ArmTemplate.h"

#include <algorithm>

#include "audio/AudioSource.h"
#include "content/Translated.h"
#include "content/arms/ArmClasses.h"
#include "content/arms/ArmIcon.h"
#include "content/arms/ArmShape.h"
#include "content/effects/ArmEffects.h"
#include "content/sound/Synth.h"
#include "game/arms/Arm.h"
#include "game/arms/TankAmmo.h"
#include "game/core/GameLayers.h"
#include "game/core/TemplateManager.h"
#include "game/items/ItemDefine.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "render/ParticleSystem.h"
#include "scene/Engine.h"

namespace ArmTemplate {
namespace {
// Least side of the collider, not of the model. The handgun's box of 0.06 by 0.17 by 0.23 becomes
// 0.16 by 0.17 by 0.23.
constexpr float kMinSide = 0.16f;

// One material shared by every arm model. It can be plain white because the parts carry their own
// colours in the mesh; changing it at run time would change all arms at once.
std::shared_ptr<Material> Paint() {
    static const std::shared_ptr<Material> m = [] {
        auto p = Material::Create(Color::white());
        p->name = "Arm";
        return p;
    }();
    return m;
}

// The golf club and the katana have no case and take the swish from the default. A new fire arm
// without a case would swish too.
std::shared_ptr<const AudioClip> SoundOf(ItemType kind) {
    switch (kind) {
        case ItemType::Handgun:
            return Synth::Handgun();
        case ItemType::Revolver:
            return Synth::Revolver();
        case ItemType::ShotGun:
            return Synth::ShotGun();
        case ItemType::AssaultRifle:
            return Synth::AssaultRifle();
        case ItemType::Sniper:
            return Synth::Sniper();
        case ItemType::FlameThrower:
            return Synth::FlameThrower();
        case ItemType::Taser:
            return Synth::Taser();
        case ItemType::RocketLauncher:
            return Synth::RocketWhoosh();
        default:
            return Synth::Swish();
    }
}

// The catalogue's name of the kind, the key of its translations.
std::string NameKey(ItemType kind) {
    // A private catalogue, made on the first call and used only for names, so a template can be
    // built without looking for the scene's ItemDefine.
    static ItemDefine catalogue;
    return catalogue.GetItemConsiderLevel(kind, 0).DefaultName;
}

// The sound repeats for these kinds until it is stopped; for the others it ends after one play.
bool Loops(ItemType kind) {
    return kind == ItemType::AssaultRifle || kind == ItemType::FlameThrower || kind == ItemType::Taser;
}

Transform& Point(SceneObject& root, const char* name, const Vec3& at, const Quat& turn = Quat::identity()) {
    SceneObject& obj = root.CreateChild(name);
    obj.transform().SetLocalPosition(at);
    obj.transform().SetLocalRotation(turn);
    return obj.transform();
}

// The muzzle's effect; the fire arms switch the muzzle object on while fire is held.
void Effects(const ArmShape& s, SceneObject& root, ArmParts& parts) {
    // The melee arms get no muzzle object, and their `parts.particle` stays unset.
    if (s.kind == ItemType::GolfClub || s.kind == ItemType::Katana) return;
    SceneObject& muzzle = root.CreateChild("Muzzle");
    muzzle.transform().SetLocalPosition(s.muzzle);
    // The flame and the taser return early, so their muzzle object stays active; only the flash of
    // the other fire arms starts with it switched off.
    if (s.kind == ItemType::FlameThrower) {
        parts.particle = Ref<ParticleSystem>(ArmEffects::Flame(muzzle));
        return;
    }
    if (s.kind == ItemType::Taser) {
        SceneObject& light = muzzle.CreateChild("LightObj");
        // The lightning needs both ends: `lightObj` is the object it is built on, at the muzzle,
        // and `lightEnd` is the transform of what Lightning returns.
        parts.lightEnd = Ref<Transform>(ArmEffects::Lightning(light).transform());
        parts.lightObj = Ref<Transform>(light.transform());
        // Only the lightning is hidden here. It is a child of its own so that it can be switched
        // apart from the flash on the muzzle.
        light.SetActive(false);
        parts.particle = Ref<ParticleSystem>(ArmEffects::MuzzleFlash(muzzle, false));
        return;
    }
    parts.particle = Ref<ParticleSystem>(ArmEffects::MuzzleFlash(muzzle, s.kind == ItemType::AssaultRifle));
    muzzle.SetActive(false);
}

// Fills an empty root with one arm. The order matters in two places: `parts` has to be complete
// before AddArmClass takes it, and the points have to exist before the arm's references are set.
void Build(const ArmShape& s, SceneObject& root) {
    root.layer = GameLayers::Item;
    Model(s.kind, root);
    RigidBody& body = root.AddComponent<RigidBody>();
    body.SetMass(s.mass);
    body.SetAngularDrag(0.5f);
    // No side thinner than a hand's width: the long thin boxes of the rifles, dropped onto the
    // street, fell through it.
    const Vec3 size(std::max(s.boxSize.x, kMinSide), std::max(s.boxSize.y, kMinSide),
                    std::max(s.boxSize.z, kMinSide));
    // The centre is not moved when a side is widened, so the extra width spreads evenly to both
    // sides of the arm.
    BoxCollider& box = root.AddComponent<BoxCollider>(size, s.boxCenter);
    Translated(root, NameKey(s.kind));
    ArmParts parts;
    AudioSource& sound = root.AddComponent<AudioSource>();
    sound.clip = SoundOf(s.kind);
    // Without this an arm could sound as soon as its copy appears.
    sound.playOnAwake = false;
    sound.loop = Loops(s.kind);
    parts.audioSource = Ref<AudioSource>(sound);
    Effects(s, root, parts);
    Transform& grip = Point(root, "RigntHandPoint", s.grip);
    Transform& label = Point(root, "ShowInfoPos", s.labelPoint);
    // The probe sits at the middle of the collider, and becomes the one entry this function adds
    // to the arm's InSitePosList.
    Transform& probe = Point(root, "Probe", s.boxCenter);
    // Stays null for arms without a left-hand hold, and LeftIKTransform is then left unset below.
    Transform* left = s.leftHand ? &Point(root, "LeftIKTransform", *s.leftHand, s.leftHandRotation) : nullptr;
    Arm* arm = AddArmClass(root, s.kind, parts);
    // With no behaviour for the kind, the object remains a model with a body, a sound and its
    // points, and nothing is wired.
    if (!arm) return;
    arm->thingType = ThingType::Arm;
    arm->RigntHandPoint = Ref<Transform>(grip);
    if (left) arm->LeftIKTransform = Ref<Transform>(*left);
    arm->ShowInfoPos = Ref<Transform>(label);
    arm->InSitePosList.emplace_back(probe);
    arm->rigid = Ref<RigidBody>(body);
    arm->col = Ref<Collider>(box);
}

}  // namespace

// RocketBody has to run first: the RigidBody and the "Explosion" child looked up below are
// expected from it.
Template Rocket() {
    return Template("RocketAmmo", [](SceneObject& root) {
        ArmEffects::RocketBody(root);
        TankAmmo& ammo = root.AddComponent<TankAmmo>();
        ammo.rigid = Ref<RigidBody>(root.GetComponent<RigidBody>());
        SceneObject* ex = root.FindDeep("Explosion", true);
        ammo.ex = Ref<SceneObject>(ex);
        AudioSource& whoosh = root.AddComponent<AudioSource>();
        whoosh.clip = Synth::RocketWhoosh();
        // The blast's sound sits on the explosion object, apart from the whoosh on the root. If no
        // such child is found, `ammo.ex` refers to nothing and the blast has no sound.
        if (ex) {
            AudioSource& boom = ex->AddComponent<AudioSource>();
            boom.clip = Synth::Explosion();
        }
    });
}
// The lambda keeps only a pointer to the shape. It may run long after this call, which works
// because the table of shapes is never destroyed or moved while the program runs.
Template Of(ItemType kind) {
    const ArmShape* shape = ArmShapeOf(kind);
    if (!shape) return Template();
    return Template(std::string("Arm") + Arm::KindName(kind),
                    [shape](SceneObject& root) { Build(*shape, root); });
}

// Build uses this as well, so the arm in the street and its icon cannot differ. The mesh goes on a
// child and is shared by all copies; a kind without a shape adds nothing.
void Model(ItemType kind, SceneObject& parent) {
    const ArmShape* shape = ArmShapeOf(kind);
    if (!shape) return;
    parent.CreateChild("Model").AddComponent<MeshRenderer>(shape->mesh, Paint());
}

// Needs the ItemDefine to be in the scene already. Without one it returns before the rocket and
// the sniper trail too, so the template manager also stays unfilled.
void Install(Scene& scene) {
    ItemDefine* define = scene.FindSingle<ItemDefine>();
    if (!define) {
        Log::Warning("arms: no item catalogue in the scene; its arm slots stay empty");
        return;
    }
    define->AssaultRifle = Of(ItemType::AssaultRifle);
    define->FlameThrower = Of(ItemType::FlameThrower);
    define->GolfClub = Of(ItemType::GolfClub);
    define->Handgun = Of(ItemType::Handgun);
    define->Katana = Of(ItemType::Katana);
    define->Revolver = Of(ItemType::Revolver);
    define->RocketLauncher = Of(ItemType::RocketLauncher);
    define->ShotGun = Of(ItemType::ShotGun);
    define->Sniper = Of(ItemType::Sniper);
    define->Taser = Of(ItemType::Taser);
    define->Icon_AssaultRifle = ArmIcon(ItemType::AssaultRifle);
    define->Icon_FlameThrower = ArmIcon(ItemType::FlameThrower);
    define->Icon_GolfClub = ArmIcon(ItemType::GolfClub);
    define->Icon_Handgun = ArmIcon(ItemType::Handgun);
    define->Icon_Katana = ArmIcon(ItemType::Katana);
    define->Icon_Revolver = ArmIcon(ItemType::Revolver);
    define->Icon_RocketLauncher = ArmIcon(ItemType::RocketLauncher);
    define->Icon_ShotGun = ArmIcon(ItemType::ShotGun);
    define->Icon_Sniper = ArmIcon(ItemType::Sniper);
    define->Icon_Taser = ArmIcon(ItemType::Taser);
    // The manager is optional: if the scene has none, the arms are installed all the same and
    // these two are skipped without a warning.
    if (TemplateManager* templates = scene.FindSingle<TemplateManager>()) {
        templates->RocketAmmo = Rocket();
        templates->SniperTrail = ArmEffects::SniperTrail();
    }
}
}  // namespace ArmTemplate
