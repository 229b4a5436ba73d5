/*
 * Collects one moment of a scene into a JSON text whose layout stays the same from run to run, and
 * lists the points where a tap would reach a control. ToJson fills the object key by key from
 * small helpers, each of which looks up its own component and gives null, an empty list or a
 * default when that is absent. The control list is built by ControlSpots, which gathers from the
 * HUD, the world and the other dump helpers and passes nearly all of it through AddSpot's reach
 * test. Write saves the same text to a file.
 */
#include "game/dev/StateDump.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "animation/Animator.h"
#include "game/arms/Arm.h"
#include "game/arms/SniperMask.h"
#include "game/arms/TankAmmo.h"
#include "game/core/Thing.h"
#include "game/core/ThingManager.h"
#include "game/dev/AfterDeathDump.h"
#include "game/dev/ControlReach.h"
#include "game/dev/LiveCounts.h"
#include "game/dev/SaveDump.h"
#include "game/dev/SettingsDump.h"
#include "game/dev/TitleDump.h"
#include "game/dev/VehicleDump.h"
#include "game/dev/ViewArea.h"
#include "game/enemies/DeadLock.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/enemies/SharkBehaviour.h"
#include "game/input/InputUIManager.h"
#include "game/input/SiteManager.h"
#include "game/items/CoinHolder.h"
#include "game/player/ArmManager.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "game/player/RagController.h"
#include "game/vehicles/Vehicle.h"
#include "render/Camera.h"
#include "scene/Engine.h"
#include "scene/Screen.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace ShopDump {
// These two must keep the exact signatures of the definitions in ShopDump.cpp: a difference would
// still compile here and fail only at the link.
void Add(const Scene& scene, nlohmann::ordered_json& dump);
void Controls(const Scene& scene, const std::function<void(const std::string&, const SceneObject&)>& add);
}  // namespace ShopDump

namespace {
// Indexed by the value of UIType: Layout casts the index back to ask which controls a layout
// shows.
const char* const kLayoutNames[] = {"NoArm",  "ThrowArm", "AttackArm", "FireArm", "NoAimFireArm",
                                    "Sniper", "Car",      "Tank",      "AirPlane"};
// Indexed by the enemy's type number; a number outside the table is written as null.
const char* const kKinds[] = {"Cheetah",  "Giraffe", "Gorilla", "Hyena", "Robo",
                              "Creature", "Monster", "Man",     "Trex",  "Shark"};
const char* const kBehaviours[] = {"RandomWalk", "ChaseAndFight", "RunAway"};
// ShownControl pairs these names with its array of fields by position. A new control must be added
// to both at the same place, or a name would report another button's state or index past the
// fields.
const char* const kControls[] = {"Turn",  "GetOff", "Aim",  "Throw", "Attack", "Fire",    "Left",
                                 "Right", "Accel",  "Back", "Stop",  "Move",   "TankFire"};

using Json = nlohmann::ordered_json;

// Six significant digits, as a person reads them, and the same bytes for the same state.
Json Num(double v) {
    char buf[32];
    // Printing and reading back does the rounding: 1234.5678 becomes "1234.57" and then 1234.57,
    // and a float 0.1, which is 0.10000000149 as a double, comes out as 0.1.
    std::snprintf(buf, sizeof(buf), "%.6g", v);
    return std::strtod(buf, nullptr);
}

Json Vec(const Vec3& v) {
    return Json::array({Num(v.x), Num(v.y), Num(v.z)});
}

Json NameOrNull(const std::string* name) {
    return name ? Json(*name) : Json(nullptr);
}

template <class T>
T* Find(const Scene& scene) {
    return scene.FindObjectOfType<T>();
}

Json Dizor(const Scene& scene) {
    const DizorController* dizor = Find<DizorController>(scene);
    if (!dizor) return nullptr;
    // The rag doll and the arm manager are looked up apart from Dizor and may be absent; the dump
    // then says not ragged and no arm.
    const RagController* rag = Find<RagController>(scene);
    const ArmManager* arms = Find<ArmManager>(scene);
    const Arm* arm = arms ? arms->currentArm.get() : nullptr;
    const Vehicle* vehicle = dizor->currentVehicle.get();
    // Being on the ground is read from the animator's flag, and without an animator it counts as
    // true.
    const bool onGround = dizor->Anim ? dizor->Anim->GetBool("onGround") : true;
    Json o;
    o["position"] = Vec(dizor->transform().position());
    o["heading"] = Num(dizor->transform().eulerAngles().y);
    o["hp"] = Num(dizor->Hp);
    o["dead"] = dizor->Dead;
    o["rag"] = rag && rag->IsRag;
    o["onGround"] = onGround;
    o["vehicle"] = NameOrNull(vehicle ? &vehicle->sceneObject().name : nullptr);
    if (arm) {
        Json held;
        held["kind"] = std::string(Arm::KindName(arm->itemType));
        held["level"] = arm->level;
        o["arm"] = held;
    } else {
        o["arm"] = nullptr;
    }
    return o;
}

Json CameraState(const Scene& scene) {
    const LerpCamera* lerp = Find<LerpCamera>(scene);
    // The following camera's own lens is preferred; another camera in the scene is used only when
    // there is no follower or it has none.
    const Camera* cam = lerp && lerp->thisCamera ? lerp->thisCamera.get() : Find<Camera>(scene);
    if (!cam) return nullptr;
    Json o;
    o["position"] = Vec(cam->transform().position());
    o["fov"] = Num(cam->fieldOfView);
    return o;
}

// The control named kControls[i], if it is on screen.
const SceneObject* ShownControl(const InputUIManager& layouts, size_t i) {
    // In the order of kControls, which supplies the index.
    const Ref<SceneObject>* fields[] = {&layouts.Turn,    &layouts.GetOff, &layouts.Aim,  &layouts.Throw,
                                        &layouts.Attack,  &layouts.Fire,   &layouts.Left, &layouts.Right,
                                        &layouts.Accel,   &layouts.Back,   &layouts.Stop, &layouts.Move,
                                        &layouts.TankFire};
    const SceneObject* obj = fields[i]->get();
    return obj && obj->activeInHierarchy() ? obj : nullptr;
}

// A name that is not in kControls counts as not shown.
bool Shown(const InputUIManager& layouts, const char* control) {
    for (size_t i = 0; i < std::size(kControls); ++i)
        if (std::string_view(kControls[i]) == control) return ShownControl(layouts, i) != nullptr;
    return false;
}

// The layout whose controls are exactly those on screen. Two layouts show the same controls; the
// held arm's own layout decides between them.
Json Layout(const Scene& scene, const InputUIManager& layouts) {
    const ArmManager* arms = Find<ArmManager>(scene);
    // Minus one equals no layout index, so with empty hands the first layout that fits is kept.
    const int preferred = arms && arms->currentArm ? static_cast<int>(arms->currentArm->uiType) : -1;
    int match = -1;
    for (int t = 0; t < static_cast<int>(std::size(kLayoutNames)); ++t) {
        // Each control must agree both ways: one the layout wants but is hidden breaks the match,
        // and so does one on screen that the layout lacks.
        bool same = true;
        for (const char* c : kControls)
            same = same && InputUIManager::Shows(static_cast<UIType>(t), c) == Shown(layouts, c);
        // The first fit is taken, and a later one replaces it only if it is the held arm's. If
        // layouts 2 and 5 both fit, an arm of layout 5 changes the match from 2 to 5, while an arm
        // of layout 2 leaves it at 2.
        if (same && (match < 0 || t == preferred)) match = t;
    }
    // Null when no layout fits, as when only some of a layout's buttons are on screen.
    return match < 0 ? Json(nullptr) : Json(kLayoutNames[match]);
}

Json Hud(const Scene& scene) {
    const InputUIManager* layouts = Find<InputUIManager>(scene);
    if (!layouts) return nullptr;
    Json visible = Json::array();
    // Walking the table keeps the names in its order, whatever order the buttons have in the
    // scene.
    for (const char* c : kControls)
        if (Shown(*layouts, c)) visible.push_back(c);
    Json o;
    o["layout"] = Layout(scene, *layouts);
    o["visible"] = std::move(visible);
    return o;
}
Json ColorJson(const Color& c) {
    return Json::array({Num(c.r), Num(c.g), Num(c.b), Num(c.a)});
}

// Searches the sight's lock list by id; without a sight nothing is locked.
bool Locked(const SiteManager* site, const std::string& id) {
    if (!site) return false;
    for (const auto& entry : site->LockedOnEnemys)
        if (entry.first == id) return true;
    return false;
}

Json EnemyState(const Enemy& e, const SiteManager* site) {
    const int kind = static_cast<int>(e.enemyType);
    const GroundEnemyBehaviour* ground = e.GetComponent<GroundEnemyBehaviour>();
    const SharkBehaviour* shark = e.GetComponent<SharkBehaviour>();
    // Ground enemies and sharks keep their behaviour in different components, yet both numbers
    // index kBehaviours, so the two enums must agree with that table. An enemy with neither gets
    // -1, written as null.
    const int behaviour = ground  ? static_cast<int>(ground->currentBehaviour)
                          : shark ? static_cast<int>(shark->currentBehaviour)
                                  : -1;
    Json o;
    o["id"] = e.ThingId;
    o["kind"] = kind >= 0 && kind < static_cast<int>(std::size(kKinds)) ? Json(kKinds[kind]) : Json(nullptr);
    // The level is kept as text: "12" gives 12, and an empty text counts as level 1.
    o["level"] = e.nameLevel.empty() ? 1 : std::atoi(e.nameLevel.c_str());
    o["position"] = Vec(e.transform().position());
    o["durability"] = Num(e.Durability);
    o["maxDurability"] = Num(e.MaxDurability);
    o["behaviour"] = behaviour >= 0 && behaviour < static_cast<int>(std::size(kBehaviours))
                         ? Json(kBehaviours[behaviour])
                         : Json(nullptr);
    o["inCamera"] = e.InCamera;
    o["inSite"] = e.InSite;
    o["reachRay"] = e.ReachRay;
    o["locked"] = Locked(site, e.ThingId);
    return o;
}

Json Enemies(const Scene& scene) {
    Json list = Json::array();
    const EnemyManager* enemies = Find<EnemyManager>(scene);
    // Without a manager the list is empty rather than null, so a reader can loop over it either
    // way.
    if (!enemies) return list;
    const SiteManager* site = Find<SiteManager>(scene);
    for (const auto& [id, enemy] : enemies->Enemys)
        if (enemy) list.push_back(EnemyState(*enemy, site));
    return list;
}

// Every arm in the world, held or lying, in the order the scene holds them.
Json ArmsState(const Scene& scene) {
    Json list = Json::array();
    const ArmManager* hand = Find<ArmManager>(scene);
    // May be null with empty hands; no arm in the list equals it then, and all are marked as not
    // held.
    const Arm* held = hand ? hand->currentArm.get() : nullptr;
    for (const Arm* arm : scene.FindObjectsOfType<Arm>()) {
        Json o;
        o["id"] = arm->ThingId;
        o["kind"] = std::string(Arm::KindName(arm->itemType));
        o["level"] = arm->level;
        o["position"] = Vec(arm->transform().position());
        o["held"] = arm == held;
        list.push_back(std::move(o));
    }
    return list;
}

// The sight's rectangle in window pixels, its range and lock-on count, whom it locks, its tint.
Json Sight(const Scene& scene) {
    const SiteManager* site = Find<SiteManager>(scene);
    if (!site) return nullptr;
    Json o;
    const Rect r = site->myRect ? site->myRect->ScreenRect() : Rect();
    o["size"] = Json::array({Num(r.width), Num(r.height)});
    // Range and lock count belong to the current site, so both are null while none is chosen.
    o["distance"] = site->CurrentSite ? Num(site->CurrentSite->Distance) : Json(nullptr);
    o["maxLockOn"] = site->CurrentSite ? Json(site->CurrentSite->MaxLockOn) : Json(nullptr);
    Json locked = Json::array();
    for (const auto& entry : site->LockedOnEnemys)
        locked.push_back(entry.first);
    o["locked"] = std::move(locked);
    o["tint"] = site->myImage ? ColorJson(site->myImage->color) : Json(nullptr);
    return o;
}

// How opaque the scope overlay is (its dark mask; the reticle fades with it or alone).
Json Scope(const Scene& scene) {
    const SniperMask* mask = Find<SniperMask>(scene);
    if (!mask) return nullptr;
    const Image* shown = mask->A ? mask->A.get() : mask->D.get();
    // The colour's alpha counts only while the image is really drawn: at alpha 0.8 on an inactive
    // object or a disabled image the opacity is still 0.
    const bool visible = shown && shown->sceneObject().activeInHierarchy() && shown->enabled();
    Json o;
    o["opacity"] = Num(visible ? shown->color.a : 0.0f);
    return o;
}

// The centre of a shown control in window pixels from the top left, where a replay taps it; none
// for a control that something else covers there, since a tap would reach that instead.
void AddSpot(std::vector<ControlSpot>& list, const std::string& name, const SceneObject& obj) {
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    if (!rt || !ControlReach::Touchable(obj)) return;
    const Rect r = rt->ScreenRect();
    // The rectangle is measured from the bottom of the window and a spot from the top, so y is
    // turned over. In a window 720 high, a control at x 200, y 100, sized 60 by 40, has its centre
    // at 230, 120 and gives the spot 230, 600.
    list.push_back({name, r.x + r.width * 0.5f, Screen::height - (r.y + r.height * 0.5f)});
}

// Goes through the public ControlSpots, so the dump and code that asks for the spots directly get
// the same list.
Json Controls(const Scene& scene) {
    Json list = Json::array();
    for (const ControlSpot& spot : StateDump::ControlSpots(scene)) {
        Json o;
        o["name"] = spot.name;
        o["at"] = Json::array({Num(spot.x), Num(spot.y)});
        list.push_back(std::move(o));
    }
    return list;
}
}  // namespace

std::vector<ControlSpot> StateDump::ControlSpots(const Scene& scene) {
    std::vector<ControlSpot> list;
    if (const InputUIManager* layouts = Find<InputUIManager>(scene)) {
        // HUD controls come first, in the table's order. The order of the sources below is part of
        // the output too, so moving one changes the dump's bytes.
        for (size_t i = 0; i < std::size(kControls); ++i)
            if (const SceneObject* shown = ShownControl(*layouts, i)) AddSpot(list, kControls[i], *shown);
    }
    // This spot is added as ViewArea gives it, without AddSpot's reach test.
    if (std::optional<ControlSpot> view = ViewArea::Spot(scene)) list.push_back(*view);
    if (const ThingManager* things = Find<ThingManager>(scene)) {
        for (const auto& [id, thing] : things->Things) {
            // A thing can be taken by tap only while its image is on screen. The id in the name
            // tells apart several things lying near each other.
            if (!thing || !thing->TakeImage || !thing->TakeImage->sceneObject().activeInHierarchy()) continue;
            AddSpot(list, "Take:" + id, thing->TakeImage->sceneObject());
        }
    }
    ShopDump::Controls(
        scene, [&list](const std::string& name, const SceneObject& obj) { AddSpot(list, name, obj); });
    // The pointers can be used unchecked, since SettingsDump lists only objects that exist and are
    // active.
    for (const auto& [name, obj] : SettingsDump::Controls(scene))
        AddSpot(list, name, *obj);
    for (const auto& [name, obj] : AfterDeathDump::Controls(scene))
        AddSpot(list, name, *obj);
    for (const auto& [name, obj] : TitleDump::Controls(scene))
        AddSpot(list, name, *obj);
    return list;
}

std::string StateDump::ToJson(const Scene& scene) {
    Json o;
    o["frame"] = Time::frameCount;
    // Rounded to six digits like the other numbers, so late in a run it grows coarser: 12345.678
    // is written as 12345.7. The frame number stays exact.
    o["time"] = Num(Time::timeExact);
    o["dizor"] = Dizor(scene);
    o["camera"] = CameraState(scene);
    o["hud"] = Hud(scene);
    o["enemies"] = Enemies(scene);
    o["arms"] = ArmsState(scene);
    o["corpses"] = scene.FindObjectsOfType<DeadLock>().size();
    const ThingManager* things = Find<ThingManager>(scene);
    o["things"] = things ? things->Things.size() : 0;
    o["sight"] = Sight(scene);
    o["scope"] = Scope(scene);
    // Counts every TankAmmo, tank shells among them; the figures under `live` split the same
    // objects into shells and rockets.
    o["rockets"] = scene.FindObjectsOfType<TankAmmo>().size();
    VehicleDump::Add(scene, o);
    const CoinHolder* coins = Find<CoinHolder>(scene);
    o["coins"] = coins ? coins->Value : 0;
    o["coinsShown"] = coins ? coins->LateValue : 0;
    // The map becomes an object sorted by kind name, and an empty object when no progress has been
    // opened.
    o["items"] = SaveDump();
    // This call and the settings one below both write inside `panels`, which is created on first
    // use. Each must set its own key only, as assigning `panels` whole would drop what the other
    // wrote.
    ShopDump::Add(scene, o);
    SettingsDump::AddTo(scene, o);
    AfterDeathDump::AddTo(scene, o);
    LiveCounts::Of(scene).ForEach([&o](std::string_view name, size_t n) { o["live"][std::string(name)] = n; });
    o["controls"] = Controls(scene);
    // Keys in the order set, numbers already rounded, names that are not UTF-8 mended: the same
    // state gives the same bytes.
    return o.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool StateDump::Write(const Scene& scene, const std::string& path) {
    // The text is complete before the file is opened, so a failure while building it leaves an
    // earlier dump on disk untouched.
    const std::string text = ToJson(scene);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A failed open, write or close leaves the stream in a failed state and the later steps are
    // skipped, so the one test at the end covers all three.
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // A full disk shows only when the buffer reaches the file, at the close.
    if (out) out.close();
    if (out) return true;
    Log::Error("cannot write the state dump ", path, ": ", std::strerror(errno));
    return false;
}
