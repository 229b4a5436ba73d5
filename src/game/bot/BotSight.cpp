/*
 * Turns the running scene into one plain snapshot: where the bot stands, how much room it has, and
 * which enemies, arms, vehicles and shop cards are about. Look finds the components by type and
 * copies their values, while the small helpers work out shares, screen places and free distances.
 * A part whose component is not found keeps the snapshot's defaults.
 */
#include "game/bot/BotSight.h"

#include <cmath>
#include <cstdlib>

#include "game/arms/Arm.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/enemies/SharkBehaviour.h"
#include "game/input/SiteManager.h"
#include "game/items/CoinHolder.h"
#include "game/items/ItemPanel.h"
#include "game/player/ArmManager.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "game/vehicles/Vehicle.h"
#include "math/Mathf.h"
#include "physics/Physics.h"
#include "render/Camera.h"
#include "scene/Engine.h"
#include "scene/Screen.h"

namespace {
// A whole of zero or less counts as full, which avoids the division; 30 of 120 gives 0.25. The
// result is not clamped.
float Share(float part, float whole) {
    return whole > 0.0f ? part / whole : 1.0f;
}

// A ground behaviour settles the answer alone; the shark one is asked only when there is none, and
// an enemy with neither does not fight.
bool Fights(const Enemy& e) {
    if (const GroundEnemyBehaviour* ground = e.GetComponent<GroundEnemyBehaviour>())
        return ground->currentBehaviour == BehaviourType::ChaseAndFight;
    const SharkBehaviour* shark = e.GetComponent<SharkBehaviour>();
    return shark && shark->currentBehaviour == BehaviourType::ChaseAndFight;
}

BotSight::Body Seen(const std::string& id, const std::string& kind, const Vec3& at, int level) {
    BotSight::Body b;
    b.id = id;
    b.kind = kind;
    b.position = at;
    b.level = level;
    return b;
}

// Where a point shows in the picture, as a person sees it on the glass.
void Place(BotSight::Body& body, const Vec3& at, const Camera* cam) {
    // Without a camera the body keeps its default screen place and visibility.
    if (!cam) return;
    const Vec3 p = cam->WorldToScreenPoint(at);
    // The y axis is flipped: on a screen 720 high, 700 becomes 20.
    body.screen = Vec2(p.x, static_cast<float>(Screen::height) - p.y);
    // The depth test is needed because a point behind the camera can still project inside the
    // picture's bounds.
    body.onScreen = p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(Screen::width) &&
                    p.y <= static_cast<float>(Screen::height);
}
// How far from `from` along `heading` (the dump's degrees) the first wall or thing stands, passing
// over what belongs to `self` (Dizor, or what he rides).
float Clear(const Scene& scene, const Vec3& from, float heading, const Transform& self) {
    // Heading 0 runs along +z and 90 along +x, hence sine for x and cosine for z.
    const float a = heading * Mathf::Deg2Rad;
    // A ray only reads the world.
    Scene& world = const_cast<Scene&>(scene);
    // The loop returns at the first foreign hit, so it relies on the hits coming nearest first.
    for (const RaycastHit& hit :
         Physics::RaycastAll(world, from, Vec3(std::sin(a), 0.0f, std::cos(a)), BotSight::kSightLine,
                             Layers::GetMask({"Wall", "Default"}))) {
        const Transform* t = hit.transform();
        // The ray starts within his own body or vehicle, whose colliders would otherwise read as a
        // wall right at hand. A hit without a transform counts as an obstacle.
        if (t && (t == &self || t->IsChildOf(self))) continue;
        return hit.distance;
    }
    return BotSight::kSightLine;
}
}  // namespace

BotSight BotSight::Look(const Scene& scene) {
    BotSight s;
    s.screenWidth = Screen::width;
    s.screenHeight = Screen::height;
    const DizorController* dizor = scene.FindObjectOfType<DizorController>();
    const ArmManager* hand = scene.FindObjectOfType<ArmManager>();
    const Arm* held = hand ? hand->currentArm.get() : nullptr;
    const Vehicle* driven = dizor ? dizor->currentVehicle.get() : nullptr;
    if (dizor) {
        s.me = dizor->transform().position();
        s.heading = dizor->transform().eulerAngles().y;
        s.hp = Share(dizor->Hp, dizor->MaxHp);
        s.dead = dizor->Dead;
        s.riding = driven != nullptr;
        // Must come before the rays below, which are cast relative to this heading.
        if (driven) s.heading = driven->transform().eulerAngles().y;
        const Transform& self = driven ? driven->transform() : dizor->transform();
        const Vec3 chest = s.me + Vec3(0.0f, 1.2f, 0.0f);
        s.open = Clear(scene, chest, s.heading, self);
        // Headings need no wrapping here: 30 gives -60 on the left, and sine and cosine accept it.
        s.openLeft = Clear(scene, chest, s.heading - 90.0f, self);
        s.openRight = Clear(scene, chest, s.heading + 90.0f, self);
    }
    if (held) s.arm = Arm::KindName(held->itemType);
    const LerpCamera* lerp = scene.FindObjectOfType<LerpCamera>();
    const Camera* cam = lerp ? lerp->thisCamera.get() : nullptr;
    // Euler angles may come as 0 to 360; this makes them signed, so 350 becomes -10.
    if (cam) s.tilt = Mathf::DeltaAngle(0.0f, cam->transform().eulerAngles().x);
    const SiteManager* site = scene.FindObjectOfType<SiteManager>();
    if (site && site->CurrentSite) s.reach = site->CurrentSite->Distance;
    if (const CoinHolder* coins = scene.FindObjectOfType<CoinHolder>()) s.coins = coins->Value;
    if (const EnemyManager* enemies = scene.FindObjectOfType<EnemyManager>())
        for (const auto& [id, e] : enemies->Enemys) {
            if (!e || e->Dead) continue;
            bool locked = false;
            if (site)
                for (const auto& entry : site->LockedOnEnemys)
                    locked = locked || entry.first == id;
            // An empty level text counts as level 1, while text that does not start with a number
            // gives 0. The reference holds only until the next enemy is added.
            BotSight::Body& b =
                s.enemies.emplace_back(Seen(id, "", e->transform().position(),
                                            e->nameLevel.empty() ? 1 : std::atoi(e->nameLevel.c_str())));
            b.health = Share(e->Durability, e->MaxDurability);
            b.locked = locked;
            b.fights = Fights(*e);
            // The screen place comes from the first probe point if it is set, else from the
            // enemy's own position; the world position is the enemy's own either way.
            const Ref<Transform>* probe = e->InSitePosList.empty() ? nullptr : &e->InSitePosList.front();
            Place(b, probe && *probe ? (*probe)->position() : e->transform().position(), cam);
        }
    for (const Arm* arm : scene.FindObjectsOfType<Arm>())
        if (arm != held)
            s.arms.push_back(
                Seen(arm->ThingId, Arm::KindName(arm->itemType), arm->transform().position(), arm->level));
    for (const Vehicle* v : scene.FindObjectsOfType<Vehicle>())
        if (v != driven)
            s.vehicles.push_back(
                Seen(v->ThingId, Vehicle::KindName(v->itemType), v->transform().position(), v->level));
    // A card under a switched-off parent is left out, since a player could not see it.
    for (const ItemPanel* card : scene.FindObjectsOfType<ItemPanel>())
        if (card->sceneObject().activeInHierarchy())
            s.cards.push_back({ItemTypeName(card->itemType), card->item.Level, card->item.Price,
                               IsVehicle(card->itemType)});
    return s;
}
