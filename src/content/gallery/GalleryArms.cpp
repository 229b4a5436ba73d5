/*
 * Makes the gallery entries for the arms: each kind alone, in Dizor's hand and as an icon, then
 * the effects. The functions above Entries build nothing at once; each returns a closure that
 * fills a slot when it is called, so it captures plain values and no references to locals. Two
 * components go on working afterwards: one moves the rocket and the tracer so that their trails
 * draw, the other pulls the left hand to the weapon during the animator's IK pass.
 */
#include "content/gallery/GalleryArms.h"

#include <cmath>

#include "animation/Animator.h"
#include "content/arms/ArmIcon.h"
#include "content/arms/ArmShape.h"
#include "content/arms/ArmTemplate.h"
#include "content/dizor/DizorBody.h"
#include "content/effects/ArmEffects.h"
#include "content/gallery/GalleryIconDisc.h"
#include "content/gallery/GalleryPose.h"
#include "game/arms/Arm.h"
#include "physics/RigidBody.h"
#include "render/ParticleSystem.h"
#include "render/TrailRenderer.h"
#include "scene/Engine.h"

namespace {
using E = GalleryEntry;
constexpr const char* kAlone = "Arms";
constexpr const char* kInHand = "Arms: in Dizor's hand";
constexpr const char* kEffects = "Arms: effects";
constexpr const char* kIcons = "Arms: icons";

// Kinds not listed here are treated as fire arms and get the aiming pose in InHand.
bool IsMelee(ItemType kind) {
    return kind == ItemType::GolfClub || kind == ItemType::Katana;
}

// Flies its object to and fro across the slot so that a trail has something to leave behind.
class Shuttle : public Component {
public:
    float halfWidth = 1.5f;
    float speed = 4.0f;
    void Update() override {
        t += Time::deltaTime * speed;
        // The distance flown wraps at four half-widths. With the defaults that is 6 units, which
        // at speed 4 takes 1.5 seconds a pass; the tracer's speed of 9 cuts it to about 0.67.
        const float span = 4.0f * halfWidth;
        const float at = std::fmod(t, span);
        // A value smaller than the last one means the distance has wrapped and the object is about
        // to jump back to its start. The trail is emptied then, or it would draw a streak across
        // the whole slot.
        if (at < last)
            if (TrailRenderer* trail = GetComponentInChildren<TrailRenderer>()) trail->Clear();
        last = at;
        transform().SetLocalPosition(Vec3(at - halfWidth, y, 0));
    }
    float y = 0.8f;

private:
    float t = 0.0f;
    float last = 0.0f;
};

// The support hand goes to the arm's left-hand point as it does in play: half-way from the aiming
// pose, in place and in turn.
class LeftHandOnGrip : public Component {
public:
    Ref<Transform> target;
    // Runs in the animator's IK pass and needs the Animator on the same object; without it, or
    // without a target, the hand keeps its animated pose. The weights of 0.5 put the hand midway
    // between that pose and the target.
    void OnAnimatorIK(int) override {
        Animator* anim = GetComponent<Animator>();
        if (!anim || !target) return;
        anim->SetBool("Both", true);
        anim->SetIKPosition(AvatarIKGoal::LeftHand, target->position());
        anim->SetIKPositionWeight(AvatarIKGoal::LeftHand, 0.5f);
        anim->SetIKRotation(AvatarIKGoal::LeftHand, target->rotation());
        anim->SetIKRotationWeight(AvatarIKGoal::LeftHand, 0.5f);
    }
};

// Shown side on, barrel to the right, lifted off the floor as if on a stand.
GalleryEntry::Build Alone(ItemType kind) {
    return [kind](SceneObject& slot) {
        SceneObject& holder = slot.CreateChild("Arm");
        const bool melee = IsMelee(kind);
        holder.transform().SetLocalPosition(Vec3(melee ? 0.0f : -0.1f, melee ? 0.2f : 0.35f, 0));
        holder.transform().SetLocalRotation(melee ? Quat::Euler(0, 90, 0) : Quat::Euler(0, 90, 0));
        ArmTemplate::Model(kind, holder);
    };
}

// Dizor aiming a fire arm (or raising a melee one), the model in his right fist.
GalleryEntry::Build InHand(ItemType kind) {
    return [kind](SceneObject& slot) {
        SceneObject& dizor = slot.CreateChild("Dizor");
        dizor.transform().SetLocalRotation(Quat::Euler(0, 35, 0));
        DizorBodyParts parts = BuildDizorBody(dizor);
        parts.animator->applyRootMotion = false;
        GalleryPose& pose = dizor.AddComponent<GalleryPose>();
        const bool melee = IsMelee(kind);
        const ArmShape* shape = ArmShapeOf(kind);
        const bool both = shape && shape->leftHand;
        // This runs after the builder has returned, so it copies both flags. Melee kinds leave the
        // animator at its defaults.
        pose.setUp = [melee, both](Animator& a) {
            if (melee) return;
            a.SetLayerWeight(a.GetLayerIndex("Aim Layer"), 1.0f);
            a.SetFloat("Aim_Angle", 5.0f);
            a.SetBool("Both", both);
        };
        pose.seconds = 0.5f;
        // Without a hand bone or a shape Dizor still stands posed, but empty-handed.
        if (!parts.rightHandPos || !shape) return;
        SceneObject& held = parts.rightHandPos->sceneObject().CreateChild("Held");
        // Shifting the model back by its grip point brings that point onto the hand's origin. A
        // grip at z 0.1, for example, puts the model at z -0.1.
        held.transform().SetLocalPosition(-shape->grip);
        ArmTemplate::Model(kind, held);
        if (!both) return;
        // The target hangs under the held model, so it follows the right hand as the pose moves.
        SceneObject& grip = held.CreateChild("LeftIKTransform");
        grip.transform().SetLocalPosition(*shape->leftHand);
        grip.transform().SetLocalRotation(shape->leftHandRotation);
        dizor.AddComponent<LeftHandOnGrip>().target = Ref<Transform>(grip.transform());
    };
}

// The shop's icon on a soft disc, as its card will show it.
GalleryEntry::Build Icon(ItemType kind) {
    return [kind](SceneObject& cell) { GalleryIconDisc(cell, ArmIcon(kind)); };
}

GalleryEntry::Build Flash(bool stream) {
    return [stream](SceneObject& slot) {
        SceneObject& muzzle = slot.CreateChild("Muzzle");
        muzzle.transform().SetLocalPosition(Vec3(0, 0.8f, 0));
        muzzle.transform().SetLocalRotation(Quat::Euler(0, 90, 0));
        ParticleSystem& ps = ArmEffects::MuzzleFlash(muzzle, stream);
        // In the gallery no shot sets the flash off, so it must start by itself and repeat.
        ps.loop = true;
        ps.playOnAwake = true;
    };
}

GalleryEntry::Build Flame() {
    return [](SceneObject& slot) {
        SceneObject& nozzle = slot.CreateChild("Nozzle");
        // The entry is 6 units wide, from -3 to 3, so a nozzle at -2.8 leaves nearly the whole
        // width for the flames.
        nozzle.transform().SetLocalPosition(Vec3(-2.8f, 0.6f, 0));
        nozzle.transform().SetLocalRotation(Quat::Euler(0, 90, 0));
        ParticleSystem& ps = ArmEffects::Flame(nozzle);
        ps.rateOverTime = 12.0f;
        ps.playOnAwake = true;
    };
}

GalleryEntry::Build Lightning() {
    return [](SceneObject& slot) {
        SceneObject& from = slot.CreateChild("LightObj");
        from.transform().SetLocalPosition(Vec3(-1.3f, 0.9f, 0));
        ArmEffects::Lightning(from).transform().SetLocalPosition(Vec3(2.6f, 0.2f, 0));
    };
}

GalleryEntry::Build Rocket() {
    return [](SceneObject& slot) {
        SceneObject& rocket = slot.CreateChild("Rocket");
        rocket.transform().SetLocalRotation(Quat::Euler(0, 90, 0));
        ArmEffects::RocketBody(rocket);
        // A body driven by physics would fall and fight the Shuttle, which sets the position each
        // frame.
        if (RigidBody* body = rocket.GetComponent<RigidBody>()) body->SetIsKinematic(true);
        rocket.AddComponent<Shuttle>();
    };
}

GalleryEntry::Build Explosion() {
    return [](SceneObject& slot) {
        SceneObject& ex = slot.CreateChild("Explosion");
        ex.transform().SetLocalPosition(Vec3(0, 1.5f, 0));
        ArmEffects::Explosion(ex);
        // The blast is made of several particle systems; each must loop, or its part would be
        // missing after the first round.
        for (ParticleSystem* ps : ex.GetComponentsInChildren<ParticleSystem>()) {
            ps->loop = true;
            ps->duration = 1.0f;
        }
    };
}

GalleryEntry::Build Tracer() {
    return [](SceneObject& slot) {
        // The tracer comes as a template, so it is copied into the slot rather than built on a new
        // child.
        SceneObject& tracer = slot.scene().Instantiate(ArmEffects::SniperTrail(), &slot.transform());
        tracer.transform().SetLocalRotation(Quat::Euler(0, 90, 0));
        Shuttle& fly = tracer.AddComponent<Shuttle>();
        fly.speed = 9.0f;
        fly.y = 1.0f;
    };
}
}  // namespace

std::vector<GalleryEntry> GalleryArms::Entries() {
    std::vector<GalleryEntry> out;
    const Vec2 figure(1.3f, 1.3f);
    for (int k = 0; k < ArmKindCount; ++k) {
        const auto kind = static_cast<ItemType>(k);
        const std::string name = Arm::KindName(kind);
        const ArmShape* shape = ArmShapeOf(kind);
        // The longer of the box's depth and height sets the slot's width, with 20 percent to
        // spare: 1.0 gives 1.2, and anything under 0.5 gives 0.6. A kind without a shape counts as
        // 1.0.
        const float length = shape ? std::max(shape->boxSize.z, shape->boxSize.y) : 1.0f;
        out.push_back(E::World(kAlone, name, Vec2(std::max(length, 0.5f) * 1.2f, 0.5f), 1.3f, Alone(kind)));
        out.push_back(E::World(kInHand, name, figure, 1.9f, InHand(kind)));
    }
    // A second loop keeps the icons together after the world entries, which alternate between two
    // pages.
    for (int k = 0; k < ArmKindCount; ++k)
        out.push_back(E::Ui(kIcons, Arm::KindName(static_cast<ItemType>(k)), Vec2(170, 170),
                            Icon(static_cast<ItemType>(k))));
    const Vec2 wide(3.5f, 2.0f);
    out.push_back(E::World(kEffects, "Muzzle flash", Vec2(1.0f, 1.0f), 1.4f, Flash(false)));
    out.push_back(
        E::World(kEffects, "Rifle's flash while fire is held", Vec2(1.0f, 1.0f), 1.4f, Flash(true)));
    out.push_back(E::World(kEffects, "Flames", Vec2(6.0f, 2.5f), 3.0f, Flame()));
    out.push_back(E::World(kEffects, "Lightning", wide, 2.0f, Lightning()));
    out.push_back(E::World(kEffects, "Rocket with its trail", wide, 1.6f, Rocket()));
    out.push_back(E::World(kEffects, "Explosion", Vec2(5.0f, 4.0f), 4.5f, Explosion()));
    out.push_back(E::World(kEffects, "Sniper tracer", wide, 1.6f, Tracer()));
    return out;
}
