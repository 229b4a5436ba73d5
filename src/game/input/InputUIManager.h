#pragma once

#include <deque>
#include <map>

#include "game/core/SingletonComponent.h"
#include "game/input/UIPos.h"
#include "game/input/UIType.h"

// Slides the thirteen HUD controls in and out so that the screen shows the controls of what
// Dizor holds or drives.
class InputUIManager : public SingletonComponent<InputUIManager> {
public:
    Ref<SceneObject> Turn, GetOff, Aim, Throw, Attack, Fire, Left, Right, Accel, Back, Stop, Move, TankFire;

    std::map<Transform*, UIPos> uiPos;
    std::deque<RoutineHandle> cQ;
    bool Initialized = false;
    Vec3 LeftHidePos{-1160, -740, 0};
    Vec3 RightHidePos{1160, -740, 0};

    void SubAwake() override;
    void Start() override;

    void ChangeUIType(UIType t);
    void ChangeUIType(int t) { ChangeUIType(static_cast<UIType>(t)); }
    void StopAllSlides();
    void StartSlide(const UIPos& ui, bool show);

    // Whether a control belongs to a layout.
    static bool Shows(UIType t, const char* control);

private:
    Routine DelayInitialize(UIType t);
    Routine Moving(Ref<SceneObject> control, Vec3 target);
    SceneObject* Control(const char* name) const;
};
