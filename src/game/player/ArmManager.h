#pragma once

#include <vector>

#include "game/core/SingletonComponent.h"

class Arm;

// Dizor's right hand: takes, drops and throws arms, points fire arms with hand IK, deals the
// damage of his kicks, and previews the flight of a throw while the throw control is held.
class ArmManager : public SingletonComponent<ArmManager> {
public:
    Ref<Arm> currentArm;
    Ref<Transform> RightHandPos;
    Template Trajectory;
    Template TrajectoriesLine;
    std::vector<Ref<SceneObject>> Trajectories;
    Ref<SceneObject> TrajectoriesLineObj;
    bool NoIK = false;
    float ThrowElapsed = 0.0f;

    void Update() override;
    void OnAnimatorIK(int layer) override;
    void OnAnimationEvent(const AnimationEvent& e) override;

    void Take(Arm& arm);
    void LetGo(Arm* arm = nullptr);
    void Throw();
    void ThrowEvent();
    void OnThrow() { ThrowElapsed = 0.0f; }
    Vec3 GetThrowLaunchPos() const;
    Vec3 GetForce();
    void ClearTrajectories();
    void ThrowingFromUpdate();
    void HoldingAttack() {}
    void AttackEvent(int id);
    // Whether a held fire arm is up, pointed (aimed, or fired from the hip), rather than carried low.
    static bool ArmRaised(const Scene& scene);
    // The damage of a bare-handed kick by its animation event id.
    static float KickDamage(int id);

private:
    Routine FadeInAimLayer();
};
