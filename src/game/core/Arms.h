#pragma once

#include "game/core/SingletonComponent.h"

// Parent of every arm's scene object.
class Arms : public SingletonComponent<Arms> {};
