#pragma once

#include <memory>
#include <vector>

#include "math/Vec2.h"

class Texture2D;

// Draws anti-aliased white shapes into a square coverage mask, built up from distance-field
// primitives. Coordinates are in the unit square, x right and y up.
class ShapeRaster {
public:
    explicit ShapeRaster(int size);

    void Circle(Vec2 c, float r, bool erase = false);
    void Ring(Vec2 c, float r, float thickness, bool erase = false);
    void Box(Vec2 c, Vec2 halfSize, float cornerRadius, bool erase = false);
    void Line(Vec2 a, Vec2 b, float radius, bool erase = false);
    void Triangle(Vec2 a, Vec2 b, Vec2 c, bool erase = false);

    // White RGBA with the coverage as alpha, rows from the top.
    std::shared_ptr<Texture2D> ToTexture() const;
    float CoverageAt(int x, int y) const { return coverage[static_cast<size_t>(y) * n + x]; }
    int size() const { return n; }

private:
    template <class Sdf>
    void Apply(const Sdf& sdf, bool erase);

    int n;
    std::vector<float> coverage;  // rows from the bottom
};
