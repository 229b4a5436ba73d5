#pragma once

#include "game/input/VirtualStick.h"

// The walking stick (and the aeroplane's yaw and pitch).
class MoveInput : public VirtualStick {};
