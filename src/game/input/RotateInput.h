#pragma once

#include "game/input/VirtualStick.h"

// The camera stick.
class RotateInput : public VirtualStick {};
