#pragma once

#include <memory>
#include <string>

#include "game/input/SiteInfo.h"
#include "game/input/UIType.h"
#include "scene/Engine.h"

class RigidBody;
class Collider;
class Renderer;

// Base of the ten hand-held arms. The held-arm hooks do nothing here; each arm overrides what it uses.
class Arm : public Component {
public:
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
    // The text of the arm's name label, shown on the HUD while it is held.
    std::string InfoText;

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
    void ShowMesh(bool show);
};
