#pragma once

#include "game/core/SingletonComponent.h"
#include "game/input/MoveInput.h"
#include "game/input/RotateInput.h"
#include "game/input/UseInput.h"

// The touch input state: one held flag per HUD button, the two sticks and the two drag areas.
// Presses, releases and held frames go on to the arm Dizor holds or the vehicle he drives.
class InputProxy : public SingletonComponent<InputProxy> {
public:
    Ref<MoveInput> moveInput;
    Ref<RotateInput> rotateInput;
    Ref<UseInput> aimInput;
    Ref<UseInput> throwInput;
    bool HoldingAccel = false;
    bool HoldingBrake = false;
    bool HoldingStop = false;
    bool HandlingLeft = false;
    bool HandlingRight = false;
    float HandlingValue = 0.0f;
    bool HoldingAim = false;
    bool HoldingFire = false;
    bool HoldingThrow = false;
    bool HoldingAttack = false;

    void Update() override;

    void InputFire(bool value);
    void InputAim(bool value);
    void InputAttack(bool value);
    void InputThrow(bool value);
    void Turn();
    void GetOff();
    void InputHandlingLeft(bool value) { HandlingLeft = value; }
    void InputHandlingRight(bool value) { HandlingRight = value; }
    void InputAccel(bool value) { HoldingAccel = value; }
    void InputBrake(bool value) { HoldingBrake = value; }
    void InputStop(bool value) { HoldingStop = value; }

    void Clear();
    void HoldingProcess();
    void HandlingProcess();
};
