#pragma once

#include "game/items/Item.h"
#include "game/items/ItemType.h"

class Scene;

// The catalogue's record of a kind at a level: the scene's catalogue, or one of our own where the
// scene has none (a test scene, a gallery page); the numbers are the same either way.
Item CatalogueItem(const Scene& scene, ItemType type, int level);

// The player's level of the kind once the store is open; a scene that never opened it (tests,
// scripted runs) plays level 0, and never touches the player's files for it.
int StoredItemLevel(ItemType type);
