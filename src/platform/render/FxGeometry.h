#pragma once

#include <cstdint>
#include <vector>

#include "math/Color.h"
#include "math/Vec3.h"

class ParticleSystem;
class LineRenderer;
class TrailRenderer;

// The camera-facing triangles of particles, lines and trails for one view, built on the CPU each
// frame and drawn in one blended pass.
class FxGeometry {
public:
    struct Vertex {
        float position[3];
        uint8_t color[4];
        float uv[2];  // a particle's corner in 0..1; x below zero on ribbons
    };

    void Clear() { vertices.clear(); }
    void AddParticles(const ParticleSystem& system, const Vec3& cameraRight, const Vec3& cameraUp);
    void AddLine(const LineRenderer& line, const Vec3& cameraPosition);
    void AddTrail(const TrailRenderer& trail, const Vec3& headPosition, float now,
                  const Vec3& cameraPosition);
    // A strip through `points`, `widths[i]` wide and coloured `colors[i]` at each, turned to the camera.
    void AddRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                   const std::vector<Color>& colors, const Vec3& cameraPosition);

    const std::vector<Vertex>& Vertices() const { return vertices; }

private:
    void Push(const Vec3& p, const Color& c, float u, float v);

    std::vector<Vertex> vertices;
};
