/*
 * Draws the HUD's pictures into textures at run time. The icons and cross hairs are put together
 * from shapes on a ShapeRaster, in fractions of the picture's size, while the sight frame and the
 * scope surround compute an alpha for each pixel through FromAlpha. The public getters go through
 * Cached, which runs a draw function on first use and returns the same sprite from then on.
 */
#include "content/hud/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "render/Texture2D.h"
#include "ui/ShapeRaster.h"

namespace {
constexpr int kIconSize = 128;

Sprite FromRaster(const ShapeRaster& s) {
    Sprite sprite;
    sprite.texture = s.ToTexture();
    return sprite;
}

// White pixels whose alpha is `alpha(x, y)`, with x and y in pixels from the bottom left.
Sprite FromAlpha(int w, int h, const std::function<float(float, float)>& alpha) {
    Sprite sprite;
    sprite.texture = std::make_shared<Texture2D>(w, h, Texture2D::Format::RGBA8);
    auto& px = sprite.texture->Pixels();
    for (int row = 0; row < h; ++row) {
        // Rows are stored from the top, so y is flipped, and the half samples the pixel's centre:
        // with h = 64, row 0 gives 63.5 and row 63 gives 0.5.
        const float y = static_cast<float>(h - 1 - row) + 0.5f;
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(row) * w + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Clamped before the conversion, as a value outside 0 to 1 would not fit the byte.
            const float a = std::clamp(alpha(static_cast<float>(x) + 0.5f, y), 0.0f, 1.0f);
            p[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
    sprite.texture->MarkChanged();
    return sprite;
}

Sprite DrawFire() {
    ShapeRaster s(kIconSize);
    s.Box({0.52f, 0.62f}, {0.34f, 0.1f}, 0.04f);
    s.Line({0.36f, 0.56f}, {0.26f, 0.2f}, 0.09f);
    s.Ring({0.5f, 0.45f}, 0.08f, 0.035f);
    s.Box({0.5f, 0.62f}, {0.3f, 0.02f}, 0.0f, true);
    return FromRaster(s);
}

Sprite DrawThrow() {
    ShapeRaster s(kIconSize);
    // A dotted arc rising to the right, ending in the thrown thing.
    for (int i = 0; i < 6; ++i) {
        // t stops at 5/6. At t = 1 the arc would reach (0.70, 0.55), already inside the big
        // circle, so a seventh dot would be lost in it. The arc peaks near y = 0.78 at t = 0.61.
        const float t = static_cast<float>(i) / 6.0f;
        const float x = 0.12f + 0.58f * t;
        const float y = 0.2f + 1.9f * t - 1.55f * t * t;
        s.Circle({x, y}, 0.035f + 0.01f * t);
    }
    s.Circle({0.78f, 0.56f}, 0.13f);
    return FromRaster(s);
}

Sprite DrawStop() {
    ShapeRaster s(kIconSize);
    s.Box({0.5f, 0.5f}, {0.27f, 0.27f}, 0.07f);
    return FromRaster(s);
}

Sprite DrawTankFire() {
    ShapeRaster s(kIconSize);
    s.Circle({0.5f, 0.5f}, 0.17f);
    for (int i = 0; i < 8; ++i) {
        // Rays stand 45 degrees apart, turned by 0.39 radians, about half a step, so that none
        // points straight up or sideways.
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f + 0.39f;
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Vec2 side{-dir.y, dir.x};
        const Vec2 c{0.5f, 0.5f};
        // The base lies 0.2 from the centre and the disc ends at 0.17, which leaves a thin gap
        // between them.
        s.Triangle(c + dir * 0.44f, c + dir * 0.2f + side * 0.07f, c + dir * 0.2f - side * 0.07f);
    }
    return FromRaster(s);
}

Sprite DrawSightFrame() {
    constexpr int n = 64;
    constexpr float bracketLength = 20.0f, bracketWidth = 4.0f, lineWidth = 1.5f;
    Sprite sprite = FromAlpha(n, n, [](float x, float y) {
        // Distances to the nearer side, so one test serves all four corners. Pixel (2.5, 10.5) is
        // in a bracket and gets 1; (30.5, 0.5) is on the thin line and gets 0.45.
        const float dx = std::min(x, n - x), dy = std::min(y, n - y);
        const bool nearCorner = dx < bracketLength && dy < bracketLength;
        if (nearCorner && (dx < bracketWidth || dy < bracketWidth)) return 1.0f;
        if (dx < lineWidth || dy < lineWidth) return 0.45f;
        return 0.0f;
    });
    // The border must stay larger than the 20-pixel brackets, or slicing would stretch their ends.
    sprite.borderLeft = sprite.borderBottom = sprite.borderRight = sprite.borderTop = 24.0f;
    return sprite;
}

Sprite DrawScopeSurround() {
    constexpr int w = 512, h = 288;
    return FromAlpha(w, h, [](float x, float y) {
        const float d = std::hypot(x - w * 0.5f, y - h * 0.5f);
        // 288 * 0.46 = 132.48 pixels; alpha climbs from 0 there to 0.96 four pixels further out
        // and holds that value to the corners.
        const float radius = h * 0.46f;
        // A soft rim, darkest just outside the view.
        return std::clamp((d - radius) / 4.0f, 0.0f, 1.0f) * 0.96f;
    });
}

Sprite DrawScopeReticle() {
    ShapeRaster s(256);
    s.Line({0.5f, 0.02f}, {0.5f, 0.98f}, 0.0025f);
    s.Line({0.02f, 0.5f}, {0.98f, 0.5f}, 0.0025f);
    // Heavier strokes over the outer parts only, leaving the fine lines alone between 0.34 and
    // 0.66 around the aiming point.
    for (const auto& [a, b] :
         {std::pair{Vec2(0.5f, 0.02f), Vec2(0.5f, 0.34f)}, std::pair{Vec2(0.5f, 0.66f), Vec2(0.5f, 0.98f)},
          std::pair{Vec2(0.02f, 0.5f), Vec2(0.34f, 0.5f)}, std::pair{Vec2(0.66f, 0.5f), Vec2(0.98f, 0.5f)}})
        s.Line(a, b, 0.009f);
    s.Ring({0.5f, 0.5f}, 0.04f, 0.004f);
    return FromRaster(s);
}

// The draw function is a template argument so that each one gets its own static sprite; passed as
// an ordinary argument, all pictures would share the first one drawn.
template <Sprite (*Draw)()>
const Sprite& Cached() {
    static const Sprite sprite = Draw();
    return sprite;
}
}  // namespace

const Sprite& HudIcons::Fire() {
    return Cached<DrawFire>();
}
const Sprite& HudIcons::Throw() {
    return Cached<DrawThrow>();
}
const Sprite& HudIcons::Stop() {
    return Cached<DrawStop>();
}
const Sprite& HudIcons::TankFire() {
    return Cached<DrawTankFire>();
}
const Sprite& HudIcons::SightFrame() {
    return Cached<DrawSightFrame>();
}
const Sprite& HudIcons::ScopeSurround() {
    return Cached<DrawScopeSurround>();
}
const Sprite& HudIcons::ScopeReticle() {
    return Cached<DrawScopeReticle>();
}
