#pragma once

#include "game/core/SingletonComponent.h"

// Parent of every enemy's scene object.
class Enemys : public SingletonComponent<Enemys> {};
