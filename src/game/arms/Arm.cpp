/*
 * Turns a catalogue entry into a working arm and keeps it in step with its registries, label,
 * sights and damage. A concrete arm enters through InitializeAs, which fixes the kind before the
 * statistics are looked up. Start then retries what was absent at that moment, with joinedItems
 * and joinedThings guarding against a second registration. From there Tick despawns the arm when
 * it is far away, while TapThis and LetGo move it into and out of the hand.
 */
#include "game/arms/Arm.h"

#include "game/core/Arms.h"
#include "game/core/InfoCanvas.h"
#include "game/core/TemplateManager.h"
#include "game/core/ThingManager.h"
#include "game/enemies/Enemy.h"
#include "game/input/InputProxy.h"
#include "game/input/SiteManager.h"
#include "game/items/ItemLevels.h"
#include "game/items/ItemManager.h"
#include "game/player/ArmManager.h"
#include "game/ui/LangText.h"
#include "physics/Collider.h"
#include "physics/RigidBody.h"
#include "render/Renderer.h"

namespace {
// The position of a name is its ItemType value, so this order must follow the enum.
constexpr const char* kKindNames[] = {"AssaultRifle", "FlameThrower",   "GolfClub", "Handgun", "Katana",
                                      "Revolver",     "RocketLauncher", "ShotGun",  "Sniper",  "Taser"};
constexpr int kArmKinds = static_cast<int>(sizeof(kKindNames) / sizeof(kKindNames[0]));
}  // namespace

const char* Arm::KindName(ItemType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kArmKinds ? kKindNames[i] : "";
}

// Matches the whole name, case included, and leaves type untouched on failure.
bool Arm::KindFromName(const std::string& name, ItemType& type) {
    for (int i = 0; i < kArmKinds; ++i)
        if (name == kKindNames[i]) {
            type = static_cast<ItemType>(i);
            return true;
        }
    return false;
}

void Arm::InitializeAs(ItemType type, UIType layout) {
    if (Initialized) return;
    uiType = layout;
    itemType = type;
    // The qualified call skips virtual dispatch, which would lead back into the concrete
    // Initialize and recurse, since Initialized is still false here.
    Arm::Initialize();
    Initialized = true;
}

void Arm::Initialize() {
    rigid = Ref<RigidBody>(GetComponent<RigidBody>());
    col = Ref<Collider>(GetComponent<Collider>());
    level = StoredItemLevel(itemType);
    SetItemPerformance(CatalogueItem(scene(), itemType, level));
    nameLevel = std::to_string(level);
    if (ItemManager* items = scene().FindSingle<ItemManager>()) {
        items->AddArm(*this);
        joinedItems = true;
    }
    joinedThings = scene().FindSingle<ThingManager>() != nullptr;
    Thing::Initialize();
    SetLevelLabel();
}

void Arm::SetLevelLabel() {
    // During Initialize the label may not exist yet; Start calls this again after looking for it.
    if (!langText) return;
    langText->suf = " Lv" + nameLevel;
    langText->ChangeLang();
}

void Arm::Start() {
    if (!Initialized) return;
    // A template may add the body, collider or name after the arm itself.
    if (!rigid) rigid = Ref<RigidBody>(GetComponent<RigidBody>());
    if (!col) col = Ref<Collider>(GetComponent<Collider>());
    if (ItemManager* items = scene().FindSingle<ItemManager>(); items && !joinedItems) {
        items->AddArm(*this);
        joinedItems = true;
    }
    if (ThingManager* things = scene().FindSingle<ThingManager>(); things && !joinedThings) {
        things->AddThing(*this);
        joinedThings = true;
    }
    // The info label is built only when both the canvas and the templates exist; otherwise a
    // LangText already on the object serves.
    if (!TakeImage && scene().FindSingle<InfoCanvas>() && scene().FindSingle<TemplateManager>()) {
        InitializeInfo();
    } else if (!langText) {
        if (LangText* name = GetComponent<LangText>()) {
            langText = Ref<LangText>(*name);
            langText->targetText = InfoText;
        }
    }
    SetLevelLabel();
}

void Arm::ApplyLevel(int newLevel) {
    level = newLevel;
    SetItemPerformance(CatalogueItem(scene(), itemType, level));
    nameLevel = std::to_string(level);
    SetLevelLabel();
}

void Arm::SetItemPerformance(const Item& item) {
    const int lockOn = static_cast<int>(item.LockOn);
    UsuallySite = std::make_shared<SiteInfo>(Vec2(item.AimX, item.AimY), item.Range, lockOn);
    // Aiming doubles the sight's size and reaches half as far again: a 50 by 40 sight with range
    // 20 becomes 100 by 80 with range 30.
    AmingSite =
        std::make_shared<SiteInfo>(Vec2(2.0f * item.AimX, 2.0f * item.AimY), 1.5f * item.Range, lockOn);
    UsePower = item.Power;
    AttackPower = item.Power;
    FireInterval = UpdateInterval(item.Interval, 0.0f);
}

std::string Arm::NameWithLevel() const {
    if (langText && !langText->Current.empty()) return langText->Current;
    return CatalogueItem(scene(), itemType, level).DefaultName + " Lv" + std::to_string(level);
}

void Arm::TapThis() {
    if (ArmManager* arms = ArmManager::Ins(scene())) arms->Take(*this);
    if (SiteManager* site = SiteManager::Ins(scene())) site->SetSite(UsuallySite);
}

void Arm::Tick() {
    FireInterval.elapsed += Time::deltaTime;
    Thing::Tick();
    // The timer is tested first, so the distance counts only when it comes due; an arm at exactly
    // 100 stays.
    if (!RemoveInterval.IsTimeHasCome(Time::deltaTime) || DistanceWIthDizor <= kRemoveDistance) return;
    if (ItemManager* items = scene().FindSingle<ItemManager>()) items->RemoveArm(*this);
    Destroy(sceneObject());
}

void Arm::LetGo() {
    if (InputProxy* input = InputProxy::Ins(scene())) input->Clear();
    if (Arms* arms = Arms::Ins(scene())) transform().SetParent(&arms->transform());
    if (rigid) rigid->SetIsKinematic(false);
    if (col) col->SetEnabled(true);
    ShowMesh(true);
    if (SiteManager* site = SiteManager::Ins(scene())) site->ClearSize();
}

void Arm::HitEvent() {
    SiteManager* site = SiteManager::Ins(scene());
    if (!site) return;
    for (auto& [id, enemy] : site->LockedOnEnemys) {
        if (!enemy) continue;
        // The length is normalized away: an enemy offset by (3, 0, 4) is pushed by (6, 0, 8).
        Vec3 direction = (enemy->transform().position() - transform().position()).Normalized();
        enemy->GetDamage(AttackPower, direction * 10.0f);
    }
}

void Arm::ShowMesh(bool show) {
    if (!meshRenderer) meshRenderer = Ref<Renderer>(sceneObject().GetComponentInChildren<Renderer>(true));
    if (meshRenderer) meshRenderer->SetEnabled(show);
}
