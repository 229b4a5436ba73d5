#pragma once

#include <deque>
#include <vector>

#include "game/core/SingletonComponent.h"
#include "game/input/UIPos.h"
#include "game/input/UIType.h"

// Slides the thirteen HUD controls in and out so that the screen shows the controls of what
// Dizor holds or drives.
class InputUIManager : public SingletonComponent<InputUIManager> {
public:
    Ref<SceneObject> Turn, GetOff, Aim, Throw, Attack, Fire, Left, Right, Accel, Back, Stop, Move, TankFire;

    // One record per control, looked up by the control's transform (Record).
    std::vector<UIPos> uiPos;
    std::deque<RoutineHandle> cQ;
    bool Initialized = false;
    Vec3 LeftHidePos{-1160, -740, 0};
    Vec3 RightHidePos{1160, -740, 0};

    void SubAwake() override;
    void Start() override;
    // Keeps the shown places with the controls' anchors after the screen changed size.
    void Update() override;

    void ChangeUIType(UIType t);
    void ChangeUIType(int t) { ChangeUIType(static_cast<UIType>(t)); }
    void StopAllSlides();
    void StartSlide(const UIPos& ui, bool show);

    // Whether a control belongs to a layout.
    static bool Shows(UIType t, const char* control);
    // The record of a control, or none.
    const UIPos* Record(const Transform& control) const;
    // Moves every shown place by as much as its control's anchor moved since it was taken.
    void FollowScreen();

private:
    Routine DelayInitialize(UIType t);
    Routine Moving(UIPos ui, bool show);
    Vec3 Target(const UIPos& ui, bool show) const;
    SceneObject* Control(const char* name) const;
};
