#pragma once

#include "content/gallery/GalleryEntry.h"
#include "content/hud/HudStyle.h"
#include "math/Color.h"
#include "ui/UiShape.h"

struct Sprite;

// Gallery entries of the HUD, each built in the centre of the interface cell given.
namespace GalleryHud {
// One of the touch controls, exactly as the HUD builds it ("Attack", "Move", ...), taken out of a
// full set; `scale` shrinks the wide ones to the cell.
GalleryEntry::Build Control(const char* name, float scale = 1.0f);
// One of the HUD's own pictures, tinted as the HUD tints its icons.
GalleryEntry::Build Icon(const Sprite& (*sprite)(), Vec2 size, Color tint = HudStyle::kIcon);
GalleryEntry::Build Shape(UiShape shape, float size);
// A copy of a template registered with Resources ("InputCenterImg", "InputOutsideImg").
GalleryEntry::Build Resource(const char* path);
// The lock-on sight at rest or locked on.
GalleryEntry::Build Sight(bool locked, float size);
// The floating damage number showing `value` with the outline of a hit on an enemy or on Dizor.
GalleryEntry::Build DamageNumber(float value, bool onDizor);
// The blood of a hit (a world effect), burst again and again.
GalleryEntry::Build Blood();
}  // namespace GalleryHud
