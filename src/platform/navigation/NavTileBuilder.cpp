/*
 * Turns copied triangles into one packed Detour tile. MakeConfig converts the settings to cells
 * and places the tile with its border, FitHeight sets the vertical range, Rasterize and Compact
 * make the walkable voxels, and Build goes on through contours and polygons to ToDetour. Each
 * stage reads what earlier ones made, so their order is fixed. An empty result stands both for a
 * tile with nothing to walk on and for a stage that failed.
 */
#include "navigation/NavTileBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>

#include "navigation/NavGeometrySource.h"
#include "scene/Log.h"

namespace {
// Recast reports through its context; only errors are worth a line. One context per build, so
// builds on several threads share nothing.
class RecastLog : public rcContext {
public:
    explicit RecastLog(std::vector<std::string>& lines) : rcContext(true), lines(lines) {
        enableTimer(false);
    }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR)
            lines.push_back("Navigation build: " + std::string(msg, static_cast<size_t>(len)));
    }

private:
    // Borrowed from the caller of Build, so the list must outlive the context.
    std::vector<std::string>& lines;
};

struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

constexpr unsigned short WalkableFlag = 1;
// Far beyond any height the city reaches; tiles are columns.
constexpr float ColumnHalfHeight = 10000.0f;

struct TileConfig {
    rcConfig cfg{};
    float tileMin[2]{};
};

// Clearance and radius round up and climb rounds down, so rounding errs towards less walkable
// ground. With the default settings 2.0 / 0.1 gives 20 cells of height, 0.45 / 0.1 gives 4 of
// climb and 0.5 / 0.3 gives 2 of radius. bmin[1] and bmax[1] stay 0 until FitHeight sets them.
TileConfig MakeConfig(const NavMeshSettings& s, int tileCells, int tileX, int tileY) {
    TileConfig t;
    rcConfig& c = t.cfg;
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    c.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    c.maxSimplificationError = s.maxSimplificationError;
    c.minRegionArea = static_cast<int>(rcSqr(s.minRegionSize / s.cellSize));
    c.mergeRegionArea = static_cast<int>(rcSqr(s.mergeRegionSize / s.cellSize));
    // Six is Detour's own limit; dtCreateNavMeshData refuses polygons with more vertices.
    c.maxVertsPerPoly = 6;
    c.tileSize = tileCells;
    // The border lets erosion and region growth see the neighbours' cells, so edges meet.
    c.borderSize = c.walkableRadius + 3;
    // With 80 tile cells and a radius of 2 the border is 5, so the field is 90 cells wide.
    c.width = c.height = tileCells + 2 * c.borderSize;
    c.detailSampleDist = s.cellSize * 6.0f;
    c.detailSampleMaxError = s.cellHeight;

    // Taken from whole cells and not from tileSize, so that tile edges fall on cell edges. Tile -1
    // with size 24 and a border of 1.5 runs from -25.5 to 1.5.
    const float size = tileCells * s.cellSize;
    t.tileMin[0] = tileX * size;
    t.tileMin[1] = tileY * size;
    const float border = c.borderSize * s.cellSize;
    c.bmin[0] = t.tileMin[0] - border;
    c.bmin[2] = t.tileMin[1] - border;
    c.bmax[0] = t.tileMin[0] + size + border;
    c.bmax[2] = t.tileMin[1] + size + border;
    return t;
}

bool FitHeight(const NavGeometry& g, rcConfig& c) {
    // Without triangles there may be no first vertex to read below.
    if (g.TriangleCount() == 0) return false;
    float lo = g.vertices[1], hi = lo;
    // Vertices are packed x, y, z, so starting at 1 and stepping by 3 visits the heights. Heights
    // from 2 to 10 give a field from 1 to 11.
    for (size_t i = 1; i < g.vertices.size(); i += 3) {
        lo = std::fmin(lo, g.vertices[i]);
        hi = std::fmax(hi, g.vertices[i]);
    }
    c.bmin[1] = lo - 1.0f;
    c.bmax[1] = hi + 1.0f;
    return true;
}

// Rasterises one solid alone over its own footprint and fills each of its columns in `main`
// from the lowest to the highest surface it has there.
void FillSolid(rcContext& ctx, const rcConfig& c, const NavGeometry& g, const NavSolid& solid,
               rcHeightfield& main) {
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    const int* tris = &g.triangles[static_cast<size_t>(solid.firstTriangle) * 3];
    for (int i = 0; i < solid.triangleCount * 3; ++i) {
        const float* v = &g.vertices[static_cast<size_t>(tris[i]) * 3];
        lo[0] = std::fmin(lo[0], v[0]);
        lo[1] = std::fmin(lo[1], v[2]);
        hi[0] = std::fmax(hi[0], v[0]);
        hi[1] = std::fmax(hi[1], v[2]);
    }
    // The footprint in columns of the main field, clamped to it. With bmin[0] at -25.5, an x of
    // -19.35 is 6.15 / 0.3 = 20.5 cells in, so column 20.
    const int x0 = std::max(0, static_cast<int>(std::floor((lo[0] - c.bmin[0]) / c.cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lo[1] - c.bmin[2]) / c.cs)));
    const int x1 = std::min(c.width - 1, static_cast<int>(std::floor((hi[0] - c.bmin[0]) / c.cs)));
    const int z1 = std::min(c.height - 1, static_cast<int>(std::floor((hi[1] - c.bmin[2]) / c.cs)));
    if (x0 > x1 || z0 > z1) return;
    RecastPtr<rcHeightfield> own(rcAllocHeightfield());
    // The small field starts on a column edge of the main one and shares its base height and cell
    // sizes, so span heights carry over unchanged and column x here is column x0 + x there.
    const float bmin[3] = {c.bmin[0] + x0 * c.cs, c.bmin[1], c.bmin[2] + z0 * c.cs};
    const float bmax[3] = {c.bmin[0] + (x1 + 1) * c.cs, c.bmax[1], c.bmin[2] + (z1 + 1) * c.cs};
    if (!own || !rcCreateHeightfield(&ctx, *own, x1 - x0 + 1, z1 - z0 + 1, bmin, bmax, c.cs, c.ch)) return;
    const std::vector<unsigned char> none(static_cast<size_t>(solid.triangleCount), RC_NULL_AREA);
    rcRasterizeTriangles(&ctx, g.vertices.data(), static_cast<int>(g.VertexCount()), tris, none.data(),
                         solid.triangleCount, *own, 0);
    for (int z = 0; z < own->height; ++z)
        for (int x = 0; x < own->width; ++x) {
            const rcSpan* s = own->spans[x + z * own->width];
            // With one span or none there is no gap to fill, and Rasterize has already put the
            // solid's triangles in the main field.
            if (!s || !s->next) continue;
            const unsigned smin = s->smin;
            while (s->next)
                s = s->next;
            // Spans are linked from the bottom up, so spans 0 to 1 and 50 to 51 become one from 0
            // to 51, and the inside is no longer a floor. When spans merge, rcAddSpan keeps the
            // walkable area if their tops lie within walkableClimb, so the null area passed here
            // leaves a walkable roof walkable.
            rcAddSpan(&ctx, main, x0 + x, z0 + z, static_cast<unsigned short>(smin),
                      static_cast<unsigned short>(s->smax), RC_NULL_AREA, c.walkableClimb);
        }
}

RecastPtr<rcHeightfield> Rasterize(rcContext& ctx, const rcConfig& c, const NavGeometry& g) {
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch))
        return nullptr;
    const int nv = static_cast<int>(g.VertexCount());
    const int nt = static_cast<int>(g.TriangleCount());
    std::vector<unsigned char> areas(g.TriangleCount(), RC_NULL_AREA);
    // Only triangles that face up within the slope limit are marked; the rest keep the null area
    // they start with.
    rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, g.vertices.data(), nv, g.triangles.data(), nt,
                            areas.data());
    // Blocked triangles lose their mark but are still rasterised, so they stand as obstacles.
    for (size_t i = 0; i < areas.size(); ++i)
        if (g.areas[i] == NavArea::Blocked) areas[i] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.triangles.data(), areas.data(), nt, *solid,
                              c.walkableClimb))
        return nullptr;
    // This comes after the main rasterisation, whose spans the fill merges with, and before the
    // filters, which judge the clearance above each span.
    for (const NavSolid& s : g.solids)
        FillSolid(ctx, c, g, s, *solid);
    // This filter can make spans walkable again, so it runs before the two that clear ledges and
    // low ceilings; run last, it could undo them.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
    return solid;
}

// Each step needs the one before: erosion pulls the walkable area in by the agent's radius, the
// distance field is measured over what is left, and the regions grow from that field.
RecastPtr<rcCompactHeightfield> Compact(rcContext& ctx, const rcConfig& c, rcHeightfield& solid) {
    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, solid, *chf))
        return nullptr;
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return nullptr;
    if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
    if (!rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return nullptr;
    return chf;
}

std::vector<unsigned char> ToDetour(const NavMeshSettings& s, const rcConfig& c, rcPolyMesh& pm,
                                    rcPolyMeshDetail& dm, int tileX, int tileY,
                                    std::vector<std::string>& warnings) {
    // Detour's default query filter passes a polygon only if it has a flag bit in common with it,
    // so one left at 0 is closed to agents.
    for (int i = 0; i < pm.npolys; ++i)
        pm.flags[i] = pm.areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;
    // Recast lifts the detail surface one cell above the geometry; agents should stand on it.
    for (int i = 0; i < dm.nverts; ++i)
        dm.verts[i * 3 + 1] -= c.ch;
    dtNavMeshCreateParams p{};
    p.verts = pm.verts;
    p.vertCount = pm.nverts;
    p.polys = pm.polys;
    p.polyAreas = pm.areas;
    p.polyFlags = pm.flags;
    p.polyCount = pm.npolys;
    p.nvp = pm.nvp;
    p.detailMeshes = dm.meshes;
    p.detailVerts = dm.verts;
    p.detailVertsCount = dm.nverts;
    p.detailTris = dm.tris;
    p.detailTriCount = dm.ntris;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = tileX;
    p.tileY = tileY;
    rcVcopy(p.bmin, pm.bmin);
    rcVcopy(p.bmax, pm.bmax);
    // Polygon vertices are stored in cells from bmin, so lowering the box moves them down by the
    // same amount as the detail vertices above.
    p.bmin[1] -= c.ch;
    p.bmax[1] -= c.ch;
    p.cs = c.cs;
    p.ch = c.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) {
        warnings.push_back("Navigation build: tile " + std::to_string(tileX) + "," + std::to_string(tileY) +
                           " could not be packed (" + std::to_string(pm.nverts) + " vertices)");
        return {};
    }
    // The buffer belongs to Detour's allocator, so it is copied and given back with dtFree.
    std::vector<unsigned char> bytes(data, data + size);
    dtFree(data);
    return bytes;
}
}  // namespace

// A tile is at least 8 cells wide; 24 / 0.3 gives 80.
NavTileBuilder::NavTileBuilder(const NavMeshSettings& s)
    : settings(s), tileCells(std::max(8, static_cast<int>(std::lround(s.tileSize / s.cellSize)))) {}

// The border is included, so a 24-unit tile with a 1.5 border asks for 27 units each way.
Bounds NavTileBuilder::GatherArea(int tileX, int tileY) const {
    const rcConfig c = MakeConfig(settings, tileCells, tileX, tileY).cfg;
    const Vec3 lo(c.bmin[0], -ColumnHalfHeight, c.bmin[2]);
    const Vec3 hi(c.bmax[0], ColumnHalfHeight, c.bmax[2]);
    return Bounds::FromMinMax(lo, hi);
}

void NavTileBuilder::Gather(int tileX, int tileY, NavGeometrySource& source, NavGeometry& out) const {
    source.Collect(GatherArea(tileX, tileY), out);
}

std::vector<unsigned char> NavTileBuilder::Build(int tileX, int tileY, NavGeometrySource& source) {
    NavGeometry geometry;
    Gather(tileX, tileY, source, geometry);
    std::vector<std::string> warnings;
    std::vector<unsigned char> data = Build(tileX, tileY, geometry, warnings);
    for (const std::string& w : warnings)
        Log::Warning(w);
    return data;
}

std::vector<unsigned char> NavTileBuilder::Build(int tileX, int tileY, const NavGeometry& geometry,
                                                 std::vector<std::string>& warnings) const {
    TileConfig t = MakeConfig(settings, tileCells, tileX, tileY);
    rcConfig& c = t.cfg;
    if (!FitHeight(geometry, c)) return {};

    RecastLog ctx(warnings);
    RecastPtr<rcHeightfield> solid = Rasterize(ctx, c, geometry);
    if (!solid) return {};
    RecastPtr<rcCompactHeightfield> chf = Compact(ctx, c, *solid);
    // The compact field doesn't refer to the solid one, so that memory can go now; `chf` must
    // stay, since the detail mesh samples its heights.
    solid.reset();
    if (!chf) return {};
    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours))
        return {};
    if (contours->nconts == 0) return {};
    RecastPtr<rcPolyMesh> pm(rcAllocPolyMesh());
    if (!pm || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *pm)) return {};
    RecastPtr<rcPolyMeshDetail> dm(rcAllocPolyMeshDetail());
    if (!dm || !rcBuildPolyMeshDetail(&ctx, *pm, *chf, c.detailSampleDist, c.detailSampleMaxError, *dm))
        return {};
    // dtCreateNavMeshData fails on zero polygons, which would report a merely empty tile as a
    // packing failure.
    if (pm->npolys == 0) return {};
    return ToDetour(settings, c, *pm, *dm, tileX, tileY, warnings);
}
