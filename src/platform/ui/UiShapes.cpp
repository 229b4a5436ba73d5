/*
 * Draws each interface shape into a raster and hands it out as a sprite. UiShapes::Get looks in a
 * cache and on a miss calls Draw, which picks the helper for the shape and wraps the raster with
 * MakeSprite. The helpers work in a unit square with y up. A final argument of true erases what is
 * already there, so the order of calls in a helper matters.
 */
#include "ui/UiShapes.h"

#include <cmath>
#include <map>

#include "ui/ShapeRaster.h"

namespace {
constexpr int kIconSize = 128;

// Turns p about the centre of the square. For the arrow's tip (0.5, 0.88) the offset is (0, 0.38);
// one turn makes it (-0.38, 0), so the tip lands at (0.12, 0.5) and points left.
Vec2 Rotated(Vec2 p, int quarterTurns) {
    const Vec2 d = p - Vec2(0.5f, 0.5f);
    Vec2 r = d;
    for (int i = 0; i < quarterTurns; ++i)
        r = {-r.y, r.x};
    return r + Vec2(0.5f, 0.5f);
}

// Points up; turned by quarter turns counter-clockwise for the other directions.
void DrawArrow(ShapeRaster& s, int quarterTurns) {
    auto at = [&](float x, float y) { return Rotated({x, y}, quarterTurns); };
    s.Triangle(at(0.5f, 0.88f), at(0.14f, 0.48f), at(0.86f, 0.48f));
    // The shaft starts at 0.5, above the head's base at 0.48, so the two overlap without a seam.
    s.Line(at(0.5f, 0.5f), at(0.5f, 0.14f), 0.12f);
}

void DrawFist(ShapeRaster& s) {
    s.Box({0.5f, 0.42f}, {0.26f, 0.22f}, 0.1f);
    for (float x : {0.31f, 0.44f, 0.57f, 0.70f})
        s.Circle({x, 0.66f}, 0.085f);
    s.Line({0.27f, 0.5f}, {0.5f, 0.47f}, 0.07f);
    // Erases a thinner line along the middle of the one just drawn, so it must come after it.
    s.Line({0.27f, 0.5f}, {0.5f, 0.47f}, 0.025f, true);
    s.Line({0.4f, 0.2f}, {0.6f, 0.2f}, 0.08f);
}

void DrawKick(ShapeRaster& s) {
    s.Line({0.3f, 0.88f}, {0.36f, 0.4f}, 0.1f);
    s.Box({0.5f, 0.28f}, {0.22f, 0.1f}, 0.08f);
    for (float y : {0.2f, 0.32f, 0.44f})
        s.Line({0.8f, y}, {0.93f, y + 0.04f}, 0.025f);
}

void DrawCrosshair(ShapeRaster& s) {
    s.Ring({0.5f, 0.5f}, 0.3f, 0.06f);
    s.Line({0.5f, 0.06f}, {0.5f, 0.3f}, 0.03f);
    s.Line({0.5f, 0.7f}, {0.5f, 0.94f}, 0.03f);
    s.Line({0.06f, 0.5f}, {0.3f, 0.5f}, 0.03f);
    s.Line({0.7f, 0.5f}, {0.94f, 0.5f}, 0.03f);
    s.Circle({0.5f, 0.5f}, 0.05f);
}

void DrawHand(ShapeRaster& s) {
    s.Box({0.5f, 0.35f}, {0.22f, 0.2f}, 0.1f);
    const float xs[4] = {0.33f, 0.45f, 0.57f, 0.69f};
    const float tops[4] = {0.78f, 0.86f, 0.84f, 0.74f};
    for (int i = 0; i < 4; ++i)
        s.Line({xs[i], 0.4f}, {xs[i], tops[i]}, 0.055f);
    s.Line({0.3f, 0.32f}, {0.14f, 0.52f}, 0.06f);
}

void DrawCar(ShapeRaster& s) {
    s.Box({0.5f, 0.42f}, {0.4f, 0.12f}, 0.06f);
    s.Box({0.47f, 0.6f}, {0.22f, 0.11f}, 0.07f);
    s.Box({0.38f, 0.6f}, {0.07f, 0.06f}, 0.02f, true);
    s.Box({0.56f, 0.6f}, {0.07f, 0.06f}, 0.02f, true);
    for (float x : {0.28f, 0.72f}) {
        // Clears a wider disc before the wheel is drawn, which leaves a gap of 0.03, about 4
        // pixels at 128, between wheel and body.
        s.Circle({x, 0.3f}, 0.12f, true);
        s.Circle({x, 0.3f}, 0.09f);
    }
}

void DrawExit(ShapeRaster& s) {
    s.Box({0.36f, 0.5f}, {0.22f, 0.36f}, 0.03f);
    // Hollows the box to a frame 0.07 thick on each side; the arrow's shaft starts inside the
    // hollow, so it is drawn afterwards.
    s.Box({0.36f, 0.5f}, {0.15f, 0.29f}, 0.01f, true);
    s.Line({0.38f, 0.5f}, {0.76f, 0.5f}, 0.055f);
    s.Triangle({0.94f, 0.5f}, {0.72f, 0.68f}, {0.72f, 0.32f});
}

void DrawRotate(ShapeRaster& s) {
    s.Ring({0.5f, 0.5f}, 0.3f, 0.09f);
    // A gap in the upper right, with the arrow head at its end.
    s.Triangle({0.5f, 0.5f}, {1.0f, 0.5f}, {1.0f, 1.0f}, true);
    // Shares its diagonal with the triangle above, so the two together clear the whole upper right
    // quarter. The heads below reach into it and have to follow.
    s.Triangle({0.5f, 0.5f}, {1.0f, 1.0f}, {0.5f, 1.0f}, true);
    s.Triangle({0.5f, 1.0f}, {0.5f, 0.6f}, {0.72f, 0.8f});
    s.Triangle({0.62f, 0.5f}, {0.98f, 0.5f}, {0.8f, 0.72f});
}

void DrawGear(ShapeRaster& s) {
    s.Circle({0.5f, 0.5f}, 0.3f);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        const Vec2 dir{std::cos(a), std::sin(a)};
        // The teeth start at 0.28, inside the disc's radius of 0.3, so they join it.
        s.Line(Vec2(0.5f, 0.5f) + dir * 0.28f, Vec2(0.5f, 0.5f) + dir * 0.38f, 0.06f);
    }
    s.Circle({0.5f, 0.5f}, 0.12f, true);
}

void DrawCart(ShapeRaster& s) {
    const float r = 0.035f;
    s.Line({0.06f, 0.82f}, {0.22f, 0.82f}, r);
    s.Line({0.22f, 0.82f}, {0.34f, 0.38f}, r);
    s.Line({0.34f, 0.38f}, {0.82f, 0.38f}, r);
    s.Line({0.82f, 0.38f}, {0.9f, 0.68f}, r);
    s.Line({0.9f, 0.68f}, {0.27f, 0.68f}, r);
    // The ends follow the sloping sides: at height 0.53 the back has reached x = 0.22 + 0.12 *
    // 0.29 / 0.44, about 0.3, and the front 0.86.
    s.Line({0.3f, 0.53f}, {0.86f, 0.53f}, r);
    s.Circle({0.4f, 0.2f}, 0.075f);
    s.Circle({0.76f, 0.2f}, 0.075f);
}

Sprite MakeSprite(const ShapeRaster& s, float border = 0.0f) {
    Sprite sprite;
    sprite.texture = s.ToTexture();
    sprite.borderLeft = sprite.borderBottom = sprite.borderRight = sprite.borderTop = border;
    return sprite;
}

Sprite Draw(UiShape shape) {
    if (shape == UiShape::RoundedBox) {
        // Small, with 24-pixel corners kept whole when the image is stretched.
        ShapeRaster s(64);
        s.Box({0.5f, 0.5f}, {0.5f, 0.5f}, 24.0f / 64.0f);
        return MakeSprite(s, 24.0f);
    }
    ShapeRaster s(kIconSize);
    switch (shape) {
        case UiShape::Circle:
            s.Circle({0.5f, 0.5f}, 0.49f);
            break;
        case UiShape::Ring:
            s.Ring({0.5f, 0.5f}, 0.44f, 0.08f);
            break;
        case UiShape::ArrowUp:
            DrawArrow(s, 0);
            break;
        case UiShape::ArrowLeft:
            DrawArrow(s, 1);
            break;
        case UiShape::ArrowDown:
            DrawArrow(s, 2);
            break;
        case UiShape::ArrowRight:
            DrawArrow(s, 3);
            break;
        case UiShape::Fist:
            DrawFist(s);
            break;
        case UiShape::Kick:
            DrawKick(s);
            break;
        case UiShape::Crosshair:
            DrawCrosshair(s);
            break;
        case UiShape::Hand:
            DrawHand(s);
            break;
        case UiShape::Car:
            DrawCar(s);
            break;
        case UiShape::Exit:
            DrawExit(s);
            break;
        case UiShape::Rotate:
            DrawRotate(s);
            break;
        case UiShape::Gear:
            DrawGear(s);
            break;
        case UiShape::Cart:
            DrawCart(s);
            break;
        case UiShape::RoundedBox:
            break;
    }
    return MakeSprite(s);
}
}  // namespace

const Sprite& UiShapes::Get(UiShape shape) {
    static std::map<UiShape, Sprite> cache;
    auto it = cache.find(shape);
    // Map nodes don't move when others are added, so references handed out earlier stay valid.
    if (it == cache.end()) it = cache.emplace(shape, Draw(shape)).first;
    return it->second;
}
