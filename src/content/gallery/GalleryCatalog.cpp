/*
 * Assembles the full list of gallery entries once and shares it by constant reference. Make holds
 * the entries written out by hand, each with a page title, a caption, a size and a builder taken
 * from the helper namespaces; GalleryCatalog then appends the enemies, the arms, the vehicles, two
 * shop screens and the settings, in that order. World entries give a ground size and a height, Ui
 * entries a flat size.
 */
#include "content/gallery/GalleryCatalog.h"

#include "animation/Animator.h"
#include "content/city/CityTemplates.h"
#include "content/gallery/GalleryAfterDeath.h"
#include "content/gallery/GalleryArms.h"
#include "content/gallery/GalleryCity.h"
#include "content/gallery/GalleryDizor.h"
#include "content/gallery/GalleryEnemies.h"
#include "content/gallery/GalleryHud.h"
#include "content/gallery/GallerySettings.h"
#include "content/gallery/GalleryShop.h"
#include "content/gallery/GalleryVehicles.h"
#include "content/hud/HudIcons.h"

namespace {
using E = GalleryEntry;
using Look = BuildingMeshes::Look;
using GalleryCity::BuildingShape;
using GalleryDizor::Posed;

// The poses here come from animator values alone: FB is 0.5 for walking, 1 for running and -1 for
// walking back, LR is 1 for strafing, and clearing onGround gives the fall. The number after each
// lambda is the time at which the pose is shown.
constexpr const char* kMoves = "Dizor: moving";
// Both kicks set the same Kick flag and differ just in time, 0.29 against 0.91, so retiming the
// kick animation means choosing these two moments again. Throwing, taking and flinching use
// triggers, the other actions here flags or the aim layer.
constexpr const char* kActions = "Dizor: actions";
constexpr const char* kDown = "Dizor: down, rag doll, riding, a hit";
// One shape is shown in its near, mid and far looks side by side, so that a change in one look can
// be compared with the others.
constexpr const char* kBuildings = "City: buildings";
constexpr const char* kTowers = "City: towers and stand-ins";
// Captions count from 1 but the template index from 0, so "House 3" is index 2. The last argument
// is 0 for the near version and 1 for the far one. The trees follow the same pattern.
constexpr const char* kHouses = "City: houses";
constexpr const char* kTrees = "City: trees and fountains";
constexpr const char* kSmall = "City: fences, benches, bins, hydrants";
// The five hanging signs are likewise captioned 1 to 5 for indices 0 to 4.
constexpr const char* kStreet = "City: lamps, signs, flags";
// Both qualities use a patch size of 12, the same as the slot's sides; change them together.
constexpr const char* kSea = "City: the sea";
// The string given to Control picks the control and must keep its exact spelling; the caption is
// free text. Move has a larger cell than the others and passes a second argument.
constexpr const char* kControls = "HUD: controls";
// Pictures from HudIcons and plain UiShape symbols share this page, drawn at 96 in cells of 130,
// which leaves 17 on each side. The two scope pictures fill their cells and are tinted with
// kScope. They stand further down the list, among the entries of the stick page.
constexpr const char* kIcons = "HUD: icons";
// The sights are 300 across in cells of 360, leaving 30 on each side. The flag on the damage
// numbers tells Dizor's from an enemy's.
constexpr const char* kStick = "HUD: stick, sight, damage numbers";
// The buttons are smaller than their cells: 330 by 110 in 360 by 130 leaves 15 at the sides and 10
// above and below. The Warp button belongs to this page too, though it is listed among the
// advertisements.
constexpr const char* kAfterDeath = "After a death: the panels";
constexpr const char* kAds = "After a death: advertisements";

// The scope shows black over the view.
constexpr Color kScope{0.0f, 0.0f, 0.0f, 0.85f};
// Shared by the upright poses; kLying is twice as wide because a body on the ground spreads out
// sideways.
const Vec2 kFigure{1.1f, 1.1f};
const Vec2 kLying{2.2f, 1.2f};
constexpr float kTall = 1.9f;

// Shortens the pose lambdas. It takes floats, so flags and triggers are set on the animator
// directly.
void Set(Animator& a, const char* name, float value) {
    a.SetFloat(name, value);
}

// The first three numbers are the two ground sides and the height, and Make repeats them as slot
// sizes: 12, 12 and 11.5 here. Whoever resizes a shape must change its three entries as well, or
// the building won't fit its slot. The same holds for the office and the tower.
const BuildingShape kShop{12, 12, 11.5f, 1, true, 101};
const BuildingShape kOffice{14, 12, 29.0f, 2, false, 102};
const BuildingShape kTower{16, 16, 57.0f, 3, true, 103};

std::vector<GalleryEntry> Make() {
    // The vector copies its elements out of this braced list, so GalleryEntry has to stay
    // copyable.
    return {
        E::World(kMoves, "Standing", kFigure, kTall, Posed([](Animator&) {}, 1.0f, 20.0f)),
        E::World(kMoves, "Walking", kFigure, kTall, Posed([](Animator& a) { Set(a, "FB", 0.5f); }, 0.25f)),
        E::World(kMoves, "Running", kFigure, kTall, Posed([](Animator& a) { Set(a, "FB", 1.0f); }, 0.25f)),
        E::World(kMoves, "Walking back", kFigure, kTall,
                 Posed([](Animator& a) { Set(a, "FB", -1.0f); }, 0.3f)),
        E::World(kMoves, "Strafing", kFigure, kTall, Posed([](Animator& a) { Set(a, "LR", 1.0f); }, 0.25f)),
        E::World(kMoves, "Falling", kFigure, kTall,
                 Posed([](Animator& a) { a.SetBool("onGround", false); }, 0.5f)),

        E::World(kActions, "Kicking", kFigure, kTall,
                 Posed([](Animator& a) { a.SetBool("Kick", true); }, 0.29f)),
        E::World(kActions, "Kick (roundhouse)", kFigure, kTall,
                 Posed([](Animator& a) { a.SetBool("Kick", true); }, 0.91f)),
        E::World(kActions, "Swinging an arm", kFigure, kTall,
                 Posed([](Animator& a) { a.SetBool("Hit", true); }, 0.5f)),
        E::World(kActions, "Throwing", kFigure, kTall,
                 Posed([](Animator& a) { a.SetTrigger("Throw"); }, 0.45f)),
        E::World(kActions, "Taking", kFigure, kTall, Posed([](Animator& a) { a.SetTrigger("Take"); }, 0.3f)),
        E::World(kActions, "Hit (flinch)", kFigure, kTall,
                 Posed([](Animator& a) { a.SetTrigger("GetDamage"); }, 0.12f)),
        E::World(kActions, "Aiming", kFigure, kTall,
                 Posed(
                     [](Animator& a) {
                         // A layer shows only as far as its weight, so it is raised to 1 for the
                         // aim angle to be seen. Unlike the arms' in-hand page, this pose has no
                         // weapon and doesn't set Both.
                         a.SetLayerWeight(a.GetLayerIndex("Aim Layer"), 1.0f);
                         Set(a, "Aim_Angle", 10.0f);
                     },
                     0.5f)),

        E::World(kDown, "Lying on his back\nFBpose", kLying, 0.5f, GalleryDizor::Lying(false, 90.0f)),
        E::World(kDown, "Lying face down\nFFpose", kLying, 0.5f, GalleryDizor::Lying(true, 90.0f)),
        E::World(kDown, "Rag doll\nRagPref", Vec2(2.2f, 1.4f), 0.6f, GalleryDizor::RagDoll()),
        E::World(kDown, "Riding\nRidingDizor", kFigure, 1.6f, GalleryDizor::Riding()),
        E::World(kDown, "Blood", kFigure, 1.6f, GalleryHud::Blood()),

        E::World(kBuildings, "Shop: near", {12, 12}, 11.5f, GalleryCity::Building(kShop, Look::Near)),
        E::World(kBuildings, "Shop: mid", {12, 12}, 11.5f, GalleryCity::Building(kShop, Look::Mid)),
        E::World(kBuildings, "Shop: far", {12, 12}, 11.5f, GalleryCity::Building(kShop, Look::Far)),
        E::World(kBuildings, "Office: near", {14, 12}, 29.0f, GalleryCity::Building(kOffice, Look::Near)),
        E::World(kBuildings, "Office: mid", {14, 12}, 29.0f, GalleryCity::Building(kOffice, Look::Mid)),
        E::World(kBuildings, "Office: far", {14, 12}, 29.0f, GalleryCity::Building(kOffice, Look::Far)),

        E::World(kTowers, "Tower: near", {16, 16}, 57.0f, GalleryCity::Building(kTower, Look::Near)),
        E::World(kTowers, "Tower: mid", {16, 16}, 57.0f, GalleryCity::Building(kTower, Look::Mid)),
        E::World(kTowers, "Tower: far", {16, 16}, 57.0f, GalleryCity::Building(kTower, Look::Far)),
        E::World(kTowers, "Stand-in with bands", {22, 22}, 36.0f, GalleryCity::StandIn(true)),
        E::World(kTowers, "Stand-in", {22, 22}, 36.0f, GalleryCity::StandIn(false)),

        E::World(kHouses, "House 1: near", {10, 9}, 6.0f, GalleryCity::Copy(CityTemplates::House, 0, 0)),
        E::World(kHouses, "House 1: far", {10, 9}, 6.0f, GalleryCity::Copy(CityTemplates::House, 0, 1)),
        E::World(kHouses, "House 2: near", {10, 9}, 6.0f, GalleryCity::Copy(CityTemplates::House, 1, 0)),
        E::World(kHouses, "House 2: far", {10, 9}, 6.0f, GalleryCity::Copy(CityTemplates::House, 1, 1)),
        E::World(kHouses, "House 3: near", {10, 9}, 6.0f, GalleryCity::Copy(CityTemplates::House, 2, 0)),
        E::World(kHouses, "House 3: far", {10, 9}, 6.0f, GalleryCity::Copy(CityTemplates::House, 2, 1)),
        E::World(kHouses, "House 4: near", {10, 9}, 6.0f, GalleryCity::Copy(CityTemplates::House, 3, 0)),
        E::World(kHouses, "House 4: far", {10, 9}, 6.0f, GalleryCity::Copy(CityTemplates::House, 3, 1)),

        E::World(kTrees, "Tree 1: near", {4, 4}, 6.0f, GalleryCity::Copy(CityTemplates::Tree, 0, 0)),
        E::World(kTrees, "Tree 1: far", {4, 4}, 6.0f, GalleryCity::Copy(CityTemplates::Tree, 0, 1)),
        E::World(kTrees, "Tree 2: near", {4, 4}, 6.0f, GalleryCity::Copy(CityTemplates::Tree, 1, 0)),
        E::World(kTrees, "Tree 2: far", {4, 4}, 6.0f, GalleryCity::Copy(CityTemplates::Tree, 1, 1)),
        E::World(kTrees, "Palm", {4, 4}, 8.0f, GalleryCity::Prop(PropKind::Palm, 0, 0)),
        E::World(kTrees, "Fountain: near", {6, 6}, 3.0f, GalleryCity::Prop(PropKind::Fountain, 0, 0)),
        E::World(kTrees, "Fountain: far", {6, 6}, 3.0f, GalleryCity::Prop(PropKind::Fountain, 0, 1)),

        E::World(kSmall, "Park railing", {4.5f, 1.2f}, 1.2f, GalleryCity::Copy(CityTemplates::Fence, 0, 0)),
        E::World(kSmall, "Garden picket", {4.5f, 1.2f}, 1.2f, GalleryCity::Copy(CityTemplates::Fence, 1, 0)),
        E::World(kSmall, "Bench: near", {2.6f, 1.5f}, 1.0f, GalleryCity::Prop(PropKind::Bench, 0, 0)),
        E::World(kSmall, "Bench: far", {2.6f, 1.5f}, 1.0f, GalleryCity::Prop(PropKind::Bench, 0, 1)),
        E::World(kSmall, "Bin: near", {1.6f, 1.5f}, 1.0f, GalleryCity::Prop(PropKind::Bin, 0, 0)),
        E::World(kSmall, "Bin: far", {1.6f, 1.5f}, 1.0f, GalleryCity::Prop(PropKind::Bin, 0, 1)),
        E::World(kSmall, "Hydrant: near", {1.6f, 1.5f}, 1.0f, GalleryCity::Prop(PropKind::Hydrant, 0, 0)),
        E::World(kSmall, "Hydrant: far", {1.6f, 1.5f}, 1.0f, GalleryCity::Prop(PropKind::Hydrant, 0, 1)),

        E::World(kStreet, "Lamp: near", {2.4f, 2}, 6.0f, GalleryCity::Prop(PropKind::Lamp, 0, 0)),
        E::World(kStreet, "Lamp: far", {2.4f, 2}, 6.0f, GalleryCity::Prop(PropKind::Lamp, 0, 1)),
        E::World(kStreet, "Sign: near", {2.4f, 2}, 3.0f, GalleryCity::Prop(PropKind::Sign, 0, 0)),
        E::World(kStreet, "Sign: far", {2.4f, 2}, 3.0f, GalleryCity::Prop(PropKind::Sign, 0, 1)),
        E::World(kStreet, "Hanging sign: 1", {2.4f, 2}, 5.6f, GalleryCity::HangingSign(0)),
        E::World(kStreet, "Hanging sign: 2", {2.4f, 2}, 5.6f, GalleryCity::HangingSign(1)),
        E::World(kStreet, "Hanging sign: 3", {2.4f, 2}, 5.6f, GalleryCity::HangingSign(2)),
        E::World(kStreet, "Hanging sign: 4", {2.4f, 2}, 5.6f, GalleryCity::HangingSign(3)),
        E::World(kStreet, "Hanging sign: 5", {2.4f, 2}, 5.6f, GalleryCity::HangingSign(4)),
        E::World(kStreet, "Flag", {2.4f, 2}, 9.0f, GalleryCity::Prop(PropKind::Flag, 0, 0)),

        E::World(kSea, "Sea, detailed\nWaterPro", {12, 12}, 1.0f,
                 GalleryCity::Sea(Water::Quality::Detailed, 12)),
        E::World(kSea, "Sea, simple\nWaterBasic", {12, 12}, 1.0f,
                 GalleryCity::Sea(Water::Quality::Simple, 12)),

        E::Ui(kControls, "Move (the stick's area)", {300, 260}, GalleryHud::Control("Move", 0.4f)),
        E::Ui(kControls, "Turn", {170, 170}, GalleryHud::Control("Turn")),
        E::Ui(kControls, "Attack", {170, 170}, GalleryHud::Control("Attack")),
        E::Ui(kControls, "Throw", {170, 170}, GalleryHud::Control("Throw")),
        E::Ui(kControls, "Aim", {170, 170}, GalleryHud::Control("Aim")),
        E::Ui(kControls, "Fire", {170, 170}, GalleryHud::Control("Fire")),
        E::Ui(kControls, "GetOff", {170, 170}, GalleryHud::Control("GetOff")),
        E::Ui(kControls, "Accel", {170, 170}, GalleryHud::Control("Accel")),
        E::Ui(kControls, "Back", {170, 170}, GalleryHud::Control("Back")),
        E::Ui(kControls, "Stop", {170, 170}, GalleryHud::Control("Stop")),
        E::Ui(kControls, "Left", {170, 170}, GalleryHud::Control("Left")),
        E::Ui(kControls, "Right", {170, 170}, GalleryHud::Control("Right")),
        E::Ui(kControls, "TankFire", {170, 170}, GalleryHud::Control("TankFire")),

        E::Ui(kIcons, "Fire", {130, 130}, GalleryHud::Icon(HudIcons::Fire, {96, 96})),
        E::Ui(kIcons, "Throw", {130, 130}, GalleryHud::Icon(HudIcons::Throw, {96, 96})),
        E::Ui(kIcons, "Stop", {130, 130}, GalleryHud::Icon(HudIcons::Stop, {96, 96})),
        E::Ui(kIcons, "TankFire", {130, 130}, GalleryHud::Icon(HudIcons::TankFire, {96, 96})),
        E::Ui(kIcons, "Fist", {130, 130}, GalleryHud::Shape(UiShape::Fist, 96)),
        E::Ui(kIcons, "Crosshair", {130, 130}, GalleryHud::Shape(UiShape::Crosshair, 96)),
        E::Ui(kIcons, "Rotate", {130, 130}, GalleryHud::Shape(UiShape::Rotate, 96)),
        E::Ui(kIcons, "Exit", {130, 130}, GalleryHud::Shape(UiShape::Exit, 96)),
        E::Ui(kIcons, "Arrow", {130, 130}, GalleryHud::Shape(UiShape::ArrowUp, 96)),
        E::Ui(kStick, "Knob\nInputCenterImg", {360, 360}, GalleryHud::Resource("InputCenterImg")),
        E::Ui(kStick, "Ring\nInputOutsideImg", {360, 360}, GalleryHud::Resource("InputOutsideImg")),
        E::Ui(kStick, "Sight", {360, 360}, GalleryHud::Sight(false, 300)),
        E::Ui(kStick, "Sight, locked on", {360, 360}, GalleryHud::Sight(true, 300)),
        E::Ui(kIcons, "Scope surround", {384, 216},
              GalleryHud::Icon(HudIcons::ScopeSurround, {384, 216}, kScope)),
        E::Ui(kIcons, "Scope cross hairs", {216, 216},
              GalleryHud::Icon(HudIcons::ScopeReticle, {216, 216}, kScope)),
        E::Ui(kStick, "Damage on an enemy", {280, 90}, GalleryHud::DamageNumber(37, false)),
        E::Ui(kStick, "Damage on Dizor", {280, 90}, GalleryHud::DamageNumber(12, true)),
        E::Ui(kAfterDeath, "TapReset", {360, 130},
              GalleryAfterDeath::Button("Reset", {330, 110}, Color::Hex(0xFFD23F), Color::Hex(0x1B222C), 40)),
        E::Ui(kAfterDeath, "NoAdReset", {360, 130},
              GalleryAfterDeath::Button("Reset without ad", {330, 110}, Color::Hex(0x3A4656), Color::white(),
                                        30)),
        E::Ui(kAfterDeath, "Reset cover", {480, 270}, GalleryAfterDeath::Cover()),
        E::Ui(kAds, "Interstitial", {420, 380}, GalleryAfterDeath::AdCard(false)),
        E::Ui(kAds, "Rewarded", {420, 380}, GalleryAfterDeath::AdCard(true)),
        E::Ui(
            kAds, "ShowRewardedAd", {340, 150},
            GalleryAfterDeath::Button("Revive", {320, 130}, Color::Hex(0xFFD23F), Color::Hex(0x1B222C), 40)),
        E::Ui(kAfterDeath, "Developer: Warp", {440, 100},
              GalleryAfterDeath::Button("Warp", {420, 76}, Color::Hex(0x3A4656), Color::white(), 30)),
        E::Ui(kAds, "Banner", {380, 100},
              GalleryAfterDeath::Button("More games", {360, 84}, Color::Hex(0x2E86DE), Color::white(), 36)),
    };
}
}  // namespace

const std::vector<GalleryEntry>& GalleryCatalog() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Later calls return the same list without building it again.
    static const std::vector<GalleryEntry> entries = [] {
        std::vector<GalleryEntry> all = Make();
        for (GalleryEntry& e : GalleryEnemies::Entries())
            all.push_back(std::move(e));
        // Entries returns its vector by value. The temporary lives until the loop ends and nobody
        // else sees it, so moving the elements out is harmless and spares copying each builder.
        for (GalleryEntry& e : GalleryArms::Entries())
            all.push_back(std::move(e));
        for (GalleryEntry& e : GalleryVehicles::Entries())
            all.push_back(std::move(e));
        all.push_back(GalleryEntry::Ui("Shop", "English, levels 0 to 10", {1840, 770},
                                       GalleryShop::Shop(DeviceLanguage::English)));
        // The same screen and size as the English one, with just the language changed, so that
        // text which fits in one but not the other stands out.
        all.push_back(GalleryEntry::Ui("Shop in Japanese", "Japanese, levels 0 to 10", {1840, 770},
                                       GalleryShop::Shop(DeviceLanguage::Japanese)));
        for (GalleryEntry& e : GallerySettings::Entries())
            all.push_back(std::move(e));
        return all;
    }();
    return entries;
}
