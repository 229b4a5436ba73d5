/*
 * Turns the Detour tiles into render data, reading the navigation mesh without changing it. Both
 * fillers empty their output and then walk the polygons through ForEachPoly, one adding detail
 * triangles and the other polygon edges. The points of both pass through Lifted, so surface and
 * outlines sit at one height.
 */
#include "navigation/NavMeshDebugView.h"

#include <recastnavigation/DetourNavMesh.h>

#include "geometry/Mesh.h"
#include "navigation/NavMesh.h"

namespace {
Vec3 Lifted(const float* v) {
    return {v[0], v[1] + NavMeshDebugView::Lift, v[2]};
}

// A detail triangle counts the polygon's own corners first and the extra detail vertices after
// them. With vertCount 4 and vertBase 10, index 2 is the polygon's third corner and index 5 is
// detail vertex 10 + 5 - 4 = 11.
const float* DetailVertex(const dtMeshTile& tile, const dtPoly& poly, const dtPolyDetail& detail,
                          unsigned char i) {
    if (i < poly.vertCount) return &tile.verts[poly.verts[i] * 3];
    return &tile.detailVerts[(detail.vertBase + i - poly.vertCount) * 3];
}

template <class Visit>
void ForEachPoly(const NavMesh& navMesh, Visit&& visit) {
    const dtNavMesh* nm = navMesh.Detour();
    if (!nm) return;
    for (int i = 0; i < nm->getMaxTiles(); ++i) {
        const dtMeshTile* tile = nm->getTile(i);
        // Detour keeps a fixed array of tile slots; one without a header holds no tile.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh links have no detail mesh, so skipping them also keeps detailMeshes[p]
            // valid in FillSurface.
            if (poly.getType() != DT_POLYTYPE_OFFMESH_CONNECTION) visit(*tile, poly, p);
        }
    }
}

void AddTriangle(Mesh& out, Vec3 a, Vec3 b, Vec3 c, const Color& color) {
    // Face up by the Mesh convention, whatever order the detail mesh stores.
    if (Vec3::Cross(b - a, c - a).y < 0.0f) std::swap(b, c);
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    for (const Vec3& v : {a, b, c}) {
        out.vertices.push_back(v);
        out.normals.push_back(Vec3::up());
        out.colors.push_back(color);
    }
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
}
}  // namespace

void NavMeshDebugView::FillSurface(const NavMesh& navMesh, Mesh& out, const Color& color) {
    out.Clear();
    const Color shade(color.r * 0.75f, color.g * 0.75f, color.b * 0.75f, color.a);
    ForEachPoly(navMesh, [&](const dtMeshTile& tile, const dtPoly& poly, int p) {
        // The parity of x + y makes a checkerboard: tile 2,3 sums to 5 and is darker, its
        // neighbour 3,3 is plain.
        const Color& c = ((tile.header->x + tile.header->y) & 1) ? shade : color;
        const dtPolyDetail& detail = tile.detailMeshes[p];
        for (int t = 0; t < detail.triCount; ++t) {
            const unsigned char* tri = &tile.detailTris[(detail.triBase + t) * 4];
            AddTriangle(out, Lifted(DetailVertex(tile, poly, detail, tri[0])),
                        Lifted(DetailVertex(tile, poly, detail, tri[1])),
                        Lifted(DetailVertex(tile, poly, detail, tri[2])), c);
        }
    });
    out.RecalculateBounds();
    out.MarkChanged();
}

void NavMeshDebugView::FillOutlines(const NavMesh& navMesh, std::vector<Vec3>& lines) {
    lines.clear();
    ForEachPoly(navMesh, [&](const dtMeshTile& tile, const dtPoly& poly, int) {
        for (int k = 0; k < poly.vertCount; ++k) {
            lines.push_back(Lifted(&tile.verts[poly.verts[k] * 3]));
            // The modulo joins the last corner back to the first.
            lines.push_back(Lifted(&tile.verts[poly.verts[(k + 1) % poly.vertCount] * 3]));
        }
    });
}
