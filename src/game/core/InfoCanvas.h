#pragma once

#include "game/core/SingletonComponent.h"

// The screen-space HUD canvas: labels, take buttons, damage numbers and flying coins go under it.
class InfoCanvas : public SingletonComponent<InfoCanvas> {};
