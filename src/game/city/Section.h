#pragma once

#include "scene/Engine.h"

// Marks the scene object of one city block.
class Section : public Component {};
