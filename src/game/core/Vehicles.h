#pragma once

#include "game/core/SingletonComponent.h"

// Parent of every vehicle's scene object.
class Vehicles : public SingletonComponent<Vehicles> {};
