#pragma once

#include <memory>
#include <string>

#include "game/core/Thing.h"
#include "game/core/UpdateInterval.h"
#include "game/input/SiteInfo.h"
#include "game/input/UIType.h"
#include "game/items/Item.h"
#include "game/items/ItemType.h"

class RigidBody;
class Collider;
class Renderer;

// Base of the ten hand-held arms: what the catalogue says of the kind at its level, the two sights,
// the fire timer, the despawn when far, being taken and let go, and the melee hit. The held-arm
// hooks do nothing here; each arm overrides what it uses. The template of each kind sits in its
// ItemDefine slot (GetTemplate), where scripted starts and the shop make arms from.
class Arm : public Thing {
public:
    UpdateInterval FireInterval{0.0f, 0.0f};
    ItemType itemType = ItemType::Handgun;
    Ref<RigidBody> rigid;
    Ref<Collider> col;
    Ref<Transform> RigntHandPoint;
    Ref<Transform> LeftIKTransform;
    UIType uiType = UIType::NoArm;
    std::shared_ptr<SiteInfo> UsuallySite;
    std::shared_ptr<SiteInfo> AmingSite;
    Ref<Renderer> meshRenderer;
    float AttackPower = 10.0f;
    float UsePower = 10000.0f;
    UpdateInterval RemoveInterval{1.0f, 0.0f};
    // The level the statistics were taken at.
    int level = 0;
    bool joinedItems = false;
    bool joinedThings = false;

    static constexpr float kRemoveDistance = 100.0f;

    // Templates set the kind too; an arm built in code is one all the same.
    Arm() { thingType = ThingType::Arm; }

    void Initialize() override;
    // An arm made with the scene comes before the HUD and the registries it joins; it joins them
    // here, once the whole scene is there.
    void Start() override;
    void TapThis() override;
    void Tick() override;

    virtual void InputAim(bool) {}
    virtual void HoldingAim() {}
    virtual void InputFire(bool) {}
    virtual void HoldingFire() {}
    virtual void InputAttack(bool) {}
    virtual void HoldingAttack() {}
    virtual void Threw() {}
    // Back to the world: under the arms' container, physics and collider on, mesh shown, sight cleared.
    virtual void LetGo();
    // A melee hit on every locked-on enemy.
    virtual void HitEvent();

    void SetItemPerformance(const Item& item);
    void ShowMesh(bool show);
    // The statistics and label of another level (a scripted start places arms at a chosen level).
    void ApplyLevel(int newLevel);
    // The name and level as the label shows them ("Handgun Lv0"), for the HUD and scripted runs.
    std::string NameWithLevel() const;

    // The kind's name in code and on the command line ("Handgun", "ShotGun"); empty past the ten arms.
    static const char* KindName(ItemType type);
    // The arm kind of a name KindName gives; false for any other name.
    static bool KindFromName(const std::string& name, ItemType& type);

protected:
    void SetLevelLabel();
    // The concrete arms' initialization: their identity, then the base, once.
    void InitializeAs(ItemType type, UIType layout);
};
