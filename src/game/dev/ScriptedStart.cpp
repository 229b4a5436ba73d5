/*
 * Turns command-line text into checked placements held in static storage, then carries them out
 * once the scene starts. Parsing needs no scene: a bad value comes back as an error message and
 * leaves the stored requests as they were. At the start the world amounts go first, then the
 * coins, the spawner switch and the placements in the order given. A placement's name alone picks
 * its path: arm kinds are tried first, then vehicles, then enemies, and each path makes the
 * object, puts it at the point and gives it its level.
 */
#include "game/dev/ScriptedStart.h"
#include "game/dev/WorldAmounts.h"

#include <array>
#include <charconv>

#include "game/arms/Arm.h"
#include "game/core/Arms.h"
#include "game/core/Enemys.h"
#include "game/core/Vehicles.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemySpawner.h"
#include "game/items/CoinHolder.h"
#include "game/items/ItemDefine.h"
#include "game/vehicles/Vehicle.h"
#include "navigation/NavAgent.h"
#include "physics/Collider.h"

namespace {
// Templates a placement can name: the enemy kinds and the arm kinds.
constexpr std::array<const char*, EnemyTypeCount> kEnemyNames = {
    "Cheetah", "Giraffe", "Gorilla", "Hyena", "Robo", "Creature", "Monster", "Man", "Trex", "Shark"};

// KnownNames casts 0 to 9 to ItemType, so the arm kinds must hold the first ten values of that
// enum.
constexpr int kArmKindCount = 10;

// The result is cast straight to EnemyType in Place, so the table must keep the order of that
// enum. An unknown name gives -1, and the match is case-sensitive.
int EnemyIndex(const std::string& name) {
    for (size_t i = 0; i < kEnemyNames.size(); ++i)
        if (name == kEnemyNames[i]) return static_cast<int>(i);
    return -1;
}

// A plain decimal number within the range, the whole text of it.
bool ReadFloat(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The read stops at the first character that does not fit, so "12m" leaves ptr short of the
    // end and is refused. "nan" and "inf" do parse, but both fail the bound, as a comparison with
    // NaN is false.
    return ec == std::errc() && ptr == end && std::abs(out) <= 100000.0f;
}
}  // namespace

// The list is made on first use and outlives any scene, so the command line can fill it before a
// scene exists. Callers get the list itself, not a copy.
std::vector<ScriptedStart::Placement>& ScriptedStart::Placements() {
    static std::vector<Placement> placements;
    return placements;
}

bool& ScriptedStart::SpawnOn() {
    static bool on = true;
    return on;
}

std::string ScriptedStart::KnownNames() {
    std::string names;
    for (const char* n : kEnemyNames)
        names += (names.empty() ? "" : ", ") + std::string(n);
    for (int i = 0; i < kArmKindCount; ++i)
        names += ", " + std::string(Arm::KindName(static_cast<ItemType>(i)));
    for (ItemType v : {ItemType::Scooter, ItemType::Truck, ItemType::Tank, ItemType::AirPlane})
        names += ", " + std::string(Vehicle::KindName(v));
    return names;
}

std::string ScriptedStart::AddPlacement(const std::string& value) {
    const size_t at = value.find('@');
    if (at == std::string::npos) return "expected NAME[:LEVEL]@X,Y,Z";
    std::string name = value.substr(0, at);
    // The level suffix is cut off here only to look the name up: whether it is an arm or a vehicle
    // decides the lowest level, which must be known before the level is read.
    if (const size_t colon = name.find(':'); colon != std::string::npos) name.resize(colon);
    ItemType armKind;
    const bool arm = Arm::KindFromName(name, armKind) || Vehicle::KindFromName(name, armKind);
    // Arms and vehicles start at level 0, enemies at 1.
    const int minLevel = arm ? 0 : 1;
    Placement p;
    // Without a suffix the lowest level stands: "Trex@0,0,5" gives level 1, an arm gives 0.
    p.level = minLevel;
    name = value.substr(0, at);
    if (const size_t colon = name.find(':'); colon != std::string::npos) {
        const std::string level = name.substr(colon + 1);
        name.resize(colon);
        auto [ptr, ec] = std::from_chars(level.data(), level.data() + level.size(), p.level);
        // The whole suffix must be digits of a number in range: "Trex:0" is refused because
        // enemies begin at 1, and "Trex:" and "Trex:2x" fail as well.
        if (level.empty() || ec != std::errc() || ptr != level.data() + level.size() || p.level < minLevel ||
            p.level > kMaxLevel)
            return "the level must be a whole number from " + std::to_string(minLevel) + " to " +
                   std::to_string(kMaxLevel);
    }
    if (EnemyIndex(name) < 0 && !arm)
        return "unknown template \"" + name + "\" (known: " + KnownNames() + ")";
    p.name = name;
    std::string_view rest(value);
    rest.remove_prefix(at + 1);
    float xyz[3];
    // The first two numbers end at a comma and the third takes all that is left. So "1,2" fails
    // for want of a second comma, and "1,2,3,4" fails because its last part, "3,4", is not one
    // number.
    for (int i = 0; i < 3; ++i) {
        const size_t comma = rest.find(',');
        const std::string_view part = i < 2 ? rest.substr(0, comma) : rest;
        if ((i < 2 && comma == std::string_view::npos) || !ReadFloat(part, xyz[i]))
            return "the point must be three numbers X,Y,Z, each within 100000";
        if (i < 2) rest.remove_prefix(comma + 1);
    }
    p.at = Vec3(xyz[0], xyz[1], xyz[2]);
    // Stored only after every check has passed. Nothing looks for duplicates, so the same value
    // given twice places two objects.
    Placements().push_back(p);
    return "";
}

std::string ScriptedStart::SetSpawn(const std::string& value) {
    if (value != "on" && value != "off") return "expected on or off";
    SpawnOn() = value == "on";
    return "";
}

int& ScriptedStart::Coins() {
    static int coins = 0;
    return coins;
}

void ScriptedStart::Start() {
    WorldAmounts::ApplyRequested(scene());
    // Zero, the starting value, means no coins were asked for, and the holder is then left alone.
    if (Coins() > 0)
        if (CoinHolder* holder = CoinHolder::Ins(scene())) holder->ChangedCoin(Coins());
    // Placed enemies do not depend on the spawner, as Place makes them through EnemyDefine, so a
    // scene with spawning off can still hold chosen ones.
    if (!SpawnOn())
        if (EnemySpawner* spawner = scene().FindSingle<EnemySpawner>()) spawner->SetEnabled(false);
    for (const Placement& p : Placements())
        Place(p);
}

void ScriptedStart::PlaceArm(ItemType type, const Placement& placement) {
    ItemDefine* define = ItemDefine::Ins(scene());
    const Template* tmpl = define ? define->GetTemplate(type) : nullptr;
    // The pointer is null without an ItemDefine, and the template it points to may itself be
    // empty. Both end in the warning, and the remaining placements still go ahead.
    if (!tmpl || !*tmpl) {
        Log::Warning("--place: the " + placement.name + " template is not in this build");
        return;
    }
    Arms* container = Arms::Ins(scene());
    SceneObject& obj = scene().Instantiate(*tmpl, container ? &container->transform() : nullptr);
    obj.transform().SetPosition(placement.at);
    Arm* arm = obj.GetComponent<Arm>();
    if (!arm) {
        Log::Warning("--place: the " + placement.name + " template holds no arm");
        return;
    }
    arm->ApplyLevel(placement.level);
    // The point is on the ground: an arm half sunk into a thin street would be pushed through it.
    if (arm->col) {
        // The bounds are read after the move and the level, so they describe the arm as it will
        // lie. With the point at height 0 and the arm's lowest edge at -0.3, sunk is 0.3 and the
        // arm is raised to 0.3, its edge on the ground. An arm whose edge is already above the
        // point is not lowered.
        const float sunk = placement.at.y - arm->col->bounds().min().y;
        if (sunk > 0.0f) obj.transform().SetPosition(placement.at + Vec3(0, sunk, 0));
    }
}

void ScriptedStart::PlaceVehicle(ItemType type, const Placement& placement) {
    ItemDefine* define = ItemDefine::Ins(scene());
    const Template* tmpl = define ? define->GetTemplate(type) : nullptr;
    if (!tmpl || !*tmpl) {
        Log::Warning("--place: the " + placement.name + " template is not in this build");
        return;
    }
    Vehicles* container = Vehicles::Ins(scene());
    SceneObject& obj = scene().Instantiate(*tmpl, container ? &container->transform() : nullptr);
    obj.transform().SetPosition(placement.at);
    Vehicle* vehicle = obj.GetComponent<Vehicle>();
    if (!vehicle) {
        Log::Warning("--place: the " + placement.name + " template holds no vehicle");
        return;
    }
    // A vehicle sizes itself before its first frame; the chosen level comes after that.
    vehicle->Initialize();
    // Initialize must stay ahead of this call, or the vehicle's own sizing would come after the
    // chosen level.
    vehicle->ApplyLevel(placement.level);
}

void ScriptedStart::Place(const Placement& placement) {
    if (ItemType type; Arm::KindFromName(placement.name, type)) {
        PlaceArm(type, placement);
        return;
    }
    if (ItemType type; Vehicle::KindFromName(placement.name, type)) {
        PlaceVehicle(type, placement);
        return;
    }
    const int kind = EnemyIndex(placement.name);
    EnemyDefine* define = EnemyDefine::Ins(scene());
    // AddPlacement has refused unknown names already, so kind is negative only for an entry put
    // into Placements() directly.
    if (kind < 0 || !define) return;
    Enemy* enemy = define->CreateEnemy(static_cast<EnemyType>(kind), placement.level);
    if (!enemy) {
        Log::Warning("--place: the " + placement.name + " template is not in this build");
        return;
    }
    // As the spawner does: the agent lets go of its old place before the enemy moves.
    Transform& t = enemy->transform();
    NavAgent* agent = enemy->GetComponent<NavAgent>();
    if (agent) agent->SetEnabled(false);
    t.SetPosition(placement.at);
    if (agent) agent->SetEnabled(true);
    if (Enemys* container = Enemys::Ins(scene())) t.SetParent(&container->transform(), true);
}
