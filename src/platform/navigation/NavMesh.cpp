/*
 * Keeps a tiled Detour mesh around a moving focus and steps the crowd that walks on it. Each late
 * frame drops far tiles, sends at most one missing tile on its way (to a builder thread, or read
 * from the tile file) and puts into use those whose frame has come. Start, jumps and BuildAround
 * skip that line and fill tiles at once. The tile map, the pending line and the Detour mesh must
 * agree: a tile in the map is settled, even if empty, and is not built again until dropped or
 * invalidated.
 */
#include "navigation/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <vector>

#include "navigation/NavAgent.h"
#include "navigation/NavColliderSource.h"
#include "navigation/NavCrowd.h"
#include "navigation/NavGeometrySource.h"
#include "navigation/NavMeshDebugDrawer.h"
#include "navigation/NavTileBuilder.h"
#include "navigation/NavTileFile.h"
#include "navigation/NavTileWorker.h"
#include "scene/Log.h"
#include "scene/Scene.h"
#include "scene/SceneObject.h"

namespace {
using Clock = std::chrono::steady_clock;

// Detour objects come from Detour's own allocator and must go back through its free functions; one
// deleter serves both pointer types.
struct DetourFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// `distance` is only the sort key Missing fills in; FromKey leaves it at 0.
struct TileCoord {
    int x = 0;
    int y = 0;
    float distance = 0.0f;
};

// Tiles whose copied geometry turns out empty cost little; a frame looks at this many at most
// while finding the one it sends.
constexpr int MaxGathersPerFrame = 4;

// The casts through uint32_t keep a negative y from spilling its sign bits into x's half: (-1, 2)
// gives 0xFFFFFFFF00000002, and FromKey turns that back into (-1, 2).
uint64_t TileKey(int x, int y) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
}
TileCoord FromKey(uint64_t key) {
    return {static_cast<int>(static_cast<uint32_t>(key >> 32)), static_cast<int>(static_cast<uint32_t>(key)),
            0.0f};
}

// The smallest number of bits whose power of two reaches v: 100 gives 7 (128), 128 gives 7 too,
// and 0 or 1 gives 0.
int CeilLog2(unsigned v) {
    int bits = 0;
    while ((1u << bits) < v)
        ++bits;
    return bits;
}

// Keeps the polygon whose closest point is nearest in straight-line distance; Detour's own
// nearest-polygon search prefers polygons under the point, which is not what sampling means.
class NearestPointQuery : public dtPolyQuery {
public:
    NearestPointQuery(const dtNavMeshQuery& q, const Vec3& p) : query(q), center{p.x, p.y, p.z} {}

    // Detour hands over the polygons in batches, so the best so far is kept in members between
    // calls. On equal distance the earlier polygon stays.
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float p[3];
            if (dtStatusFailed(query.closestPointOnPoly(refs[i], center, p, nullptr))) continue;
            const float d2 = dtVdistSqr(center, p);
            if (d2 >= bestDistance2) continue;
            bestDistance2 = d2;
            dtVcopy(best, p);
        }
    }

    const dtNavMeshQuery& query;
    float center[3];
    float best[3] = {};
    // Infinite until a polygon is found, so the first one measured wins.
    float bestDistance2 = INFINITY;
};
}  // namespace

struct NavMesh::Impl {
    // The builder is made from `settings`, which must therefore stay declared above it.
    explicit Impl(Scene& s) : scene(s), builder(settings) {}

    Scene& scene;
    NavMeshSettings settings;
    NavTileBuilder builder;
    std::unique_ptr<NavGeometrySource> source;
    // Mesh, query, crowd: destruction runs in reverse order, so whatever works on the mesh is gone
    // before the mesh is.
    std::unique_ptr<dtNavMesh, DetourFree> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourFree> query;
    std::unique_ptr<NavCrowd> crowd;
    dtQueryFilter filter;
    NavTileFile file;
    // Path and key are kept so that Configure can open the file again under the new settings'
    // hash.
    std::string filePath;
    uint64_t fileKey = 0;
    // Every tile the mesh knows about; 0 marks a tile with nothing to walk on.
    std::unordered_map<uint64_t, dtTileRef> tiles;
    // A tile on its way: built by the worker (job) or read from the file (loaded), in use from
    // the end of the streaming frame `due`. Kept in the order sent, which is the order due.
    struct Pending {
        int x = 0;
        int y = 0;
        uint64_t due = 0;
        // Null for a tile read from the file; its bytes are then in `loaded`, where no bytes at
        // all means a tile known to be empty.
        NavTileWorker::Ticket job;
        std::vector<unsigned char> loaded;
    };
    std::deque<Pending> pending;
    std::unique_ptr<NavTileWorker> worker;
    std::function<void(int, int)> buildHook;
    // Counts the Stream calls that could build, not rendered frames; `due` and `nextSend` are
    // measured on it.
    uint64_t frame = 0;
    uint64_t nextSend = 0;
    std::vector<Ref<NavAgent>> agents;
    Ref<SceneObject> focusObject;
    std::optional<Vec3> focusPoint;
    NavMeshStats stats;
    // Goes up when walkable tiles come or go and on every reset, so a reader can tell by comparing
    // that the mesh changed.
    uint64_t version = 1;
    bool reportedFull = false;

    float TileSize() const { return builder.TileWorldSize(); }

    // Made at the first job, so a mesh that never builds in the background starts no worker. The
    // hook is handed over here, before any job can run.
    NavTileWorker& Worker() {
        if (!worker) {
            worker = std::make_unique<NavTileWorker>(std::max(0, settings.buildThreads));
            worker->beforeBuild = buildHook;
        }
        return *worker;
    }

    void Cancel(const Pending& p) {
        // Tiles read from the file have no job to stop.
        if (p.job && worker) worker->Cancel(p.job);
    }

    template <class Predicate>
    void CancelPendingIf(Predicate&& drop) {
        // The predicate cancels as a side effect, which works because erase_if runs it once per
        // entry. The entries left keep their order, as HandOver needs.
        std::erase_if(pending, [&](const Pending& p) {
            if (!drop(p)) return false;
            Cancel(p);
            return true;
        });
    }

    void CancelAll() {
        CancelPendingIf([](const Pending&) { return true; });
    }

    bool IsPending(uint64_t key) const {
        return std::any_of(pending.begin(), pending.end(),
                           [&](const Pending& p) { return TileKey(p.x, p.y) == key; });
    }

    // Throws away all tiles and starts an empty mesh for the current settings. If Detour refuses
    // the sizes, mesh, query and crowd stay null, and CanBuild then turns building off.
    void Reset() {
        CancelAll();
        // Only after CancelAll: a ticket left in `pending` would later be waited for on a worker
        // that no longer exists.
        if (worker && worker->ThreadCount() != std::max(0, settings.buildThreads)) worker.reset();
        // Agents let go of their slots while the crowd still exists.
        for (Ref<NavAgent>& a : agents)
            if (a) a->ForgetCrowd();
        crowd.reset();
        query.reset();
        mesh.reset();
        tiles.clear();
        stats = {};
        ++version;
        // Must come before the sizes below, since TileSize() reads the builder.
        builder = NavTileBuilder(settings);
        // Room for the square of tiles around the drop radius. With a radius of 100 and tiles of
        // 32, ceil(3.125) = 4 gives 10 across, 100 tiles, 7 bits and so 128 slots.
        const int tilesAcross = 2 * static_cast<int>(std::ceil(settings.dropRadius / TileSize())) + 2;
        const int tileBits = std::min(14, CeilLog2(static_cast<unsigned>(tilesAcross * tilesAcross)));
        dtNavMeshParams p{};
        p.tileWidth = p.tileHeight = TileSize();
        p.maxTiles = 1 << tileBits;
        // Tile and polygon bits share 22: 7 tile bits leave 15, or 32768 polygons per tile. The
        // cap of 14 tile bits still leaves 256.
        p.maxPolys = 1 << (22 - tileBits);
        mesh.reset(dtAllocNavMesh());
        query.reset(dtAllocNavMeshQuery());
        if (dtStatusFailed(mesh->init(&p)) || dtStatusFailed(query->init(mesh.get(), 2048))) {
            Log::Error("Navigation: cannot set up a mesh of ", p.maxTiles, " tiles");
            query.reset();
            mesh.reset();
            return;
        }
        crowd = std::make_unique<NavCrowd>(*mesh, settings.maxAgents, settings.maxAgentRadius);
    }

    // Ground distance from `p` to the nearest point of the tile's square, 0 inside it; tile y runs
    // along world z. With tiles of 32, tile 1 spans 32 to 64, so p.x = 20 gives dx = 12 and p.x =
    // 70 gives 6.
    float Distance(int x, int y, const Vec3& p) const {
        const float size = TileSize();
        const float dx = std::fmax(0.0f, std::fmax(x * size - p.x, p.x - (x + 1) * size));
        const float dz = std::fmax(0.0f, std::fmax(y * size - p.z, p.z - (y + 1) * size));
        return std::sqrt(dx * dx + dz * dz);
    }

    // Tiles within `radius` not in use, nearest first; `orSent` counts those on their way as
    // there already.
    std::vector<TileCoord> Missing(const Vec3& p, float radius, bool orSent = false) const {
        std::vector<TileCoord> out;
        const float size = TileSize();
        // floor, not a plain cast, because casting rounds towards zero: x = -1 belongs to tile -1,
        // not tile 0.
        const int x0 = static_cast<int>(std::floor((p.x - radius) / size));
        const int x1 = static_cast<int>(std::floor((p.x + radius) / size));
        const int y0 = static_cast<int>(std::floor((p.z - radius) / size));
        const int y1 = static_cast<int>(std::floor((p.z + radius) / size));
        // The tile that holds the point goes first even when the point lies on a seam.
        const int hx = static_cast<int>(std::floor(p.x / size)),
                  hy = static_cast<int>(std::floor(p.z / size));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float d = x == hx && y == hy ? -1.0f : Distance(x, y, p);
                const uint64_t key = TileKey(x, y);
                // The ranges cover a square; this cuts its corners down to the circle. Tiles
                // settled as empty are in the map too and so do not count as missing.
                if (d <= radius && !tiles.contains(key) && !(orSent && IsPending(key)))
                    out.push_back({x, y, d});
            }
        std::sort(out.begin(), out.end(),
                  [](const TileCoord& a, const TileCoord& b) { return a.distance < b.distance; });
        return out;
    }

    static bool Fits(int x, int y, const std::vector<unsigned char>& data) {
        // No bytes stand for a tile with nothing to walk on, which fits anywhere.
        if (data.empty()) return true;
        dtMeshHeader header{};
        if (data.size() < sizeof header) return false;
        // Copied out because a byte buffer promises no alignment for the header.
        std::memcpy(&header, data.data(), sizeof header);
        return header.magic == DT_NAVMESH_MAGIC && header.version == DT_NAVMESH_VERSION && header.x == x &&
               header.y == y;
    }

    // False when the bytes belong to another tile or format, or when Detour will not take them;
    // the map is then left as it was.
    bool AddToDetour(int x, int y, const std::vector<unsigned char>& data) {
        if (!Fits(x, y, data)) return false;
        if (data.empty()) {
            tiles[TileKey(x, y)] = 0;
            return true;
        }
        // Detour frees the bytes itself when the tile is removed (DT_TILE_FREE_DATA), so they must
        // be a copy from dtAlloc. Until addTile succeeds the copy is still ours, hence the dtFree
        // on failure.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
        std::memcpy(copy, data.data(), data.size());
        dtTileRef ref = 0;
        if (dtStatusFailed(mesh->addTile(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA, 0, &ref))) {
            dtFree(copy);
            return false;
        }
        tiles[TileKey(x, y)] = ref;
        ++version;
        return true;
    }

    // The saved bytes of a tile when they can be used.
    std::optional<std::vector<unsigned char>> ReadFromFile(int x, int y) {
        if (!file.IsOpen() || !file.Has(x, y)) return std::nullopt;
        std::optional<std::vector<unsigned char>> data = file.Read(x, y);
        // A failed read passes through here as nullopt; only bytes that were read but do not fit
        // go on to be forgotten.
        if (!data || Fits(x, y, *data)) return data;
        Log::Warning("Navigation tiles: tile ", x, ",", y, " in ", filePath,
                     " does not fit this mesh; rebuilding it");
        file.Forget(x, y);
        return std::nullopt;
    }

    void UseLoaded(int x, int y, const std::vector<unsigned char>& data) {
        ++stats.tilesLoaded;
        if (!AddToDetour(x, y, data)) Full(x, y);
    }

    void UseBuilt(int x, int y, const std::vector<unsigned char>& data, double seconds) {
        stats.buildSeconds += seconds;
        ++stats.tilesBuilt;
        // Saved only once the mesh has taken the tile, so one refused for lack of room does not
        // reach the file.
        if (!AddToDetour(x, y, data)) return Full(x, y);
        file.Write(x, y, data);
    }

    // Remembered as empty so that a full mesh does not rebuild the same tile every frame.
    void Full(int x, int y) {
        // The mark lasts until the tile is dropped as far away, is invalidated or the mesh is
        // reset; nothing is walkable there meanwhile.
        tiles[TileKey(x, y)] = 0;
        if (!reportedFull) Log::Warning("Navigation: the mesh has no room for tile ", x, ",", y);
        reportedFull = true;
    }

    // Settles one tile before returning, on the calling thread. The tile must not be in the map
    // yet, as it is added without a check.
    void Ensure(int x, int y) {
        const uint64_t key = TileKey(x, y);
        // Otherwise HandOver would later add the same tile a second time.
        CancelPendingIf([&](const Pending& p) { return TileKey(p.x, p.y) == key; });
        if (std::optional<std::vector<unsigned char>> data = ReadFromFile(x, y))
            return UseLoaded(x, y, *data);
        const Clock::time_point start = Clock::now();
        std::vector<unsigned char> data = builder.Build(x, y, *source);
        UseBuilt(x, y, data, std::chrono::duration<double>(Clock::now() - start).count());
    }

    // Sends the nearest missing tile on its way; tiles found empty on the way are settled at
    // once. False when nothing was sent.
    bool SendNext(const Vec3& p) {
        // Each send gets the same delay, which keeps `pending` sorted by due frame: with
        // handOverFrames 3, a tile sent on frame 10 is due on 13.
        const uint64_t due = frame + static_cast<uint64_t>(std::max(0, settings.handOverFrames));
        // The tiles to gather, nearest first, up to the frame's number or the first the file
        // holds; their geometry is copied in one look through the source.
        std::vector<TileCoord> gather;
        std::optional<TileCoord> saved;
        for (const TileCoord& t : Missing(p, settings.buildRadius, true)) {
            // The search ends at the first saved tile: anything farther has to wait for it, and
            // the nearer ones gathered so far are tried before it.
            if (file.IsOpen() && file.Has(t.x, t.y)) {
                saved = t;
                break;
            }
            if (static_cast<int>(gather.size()) == MaxGathersPerFrame) break;
            gather.push_back(t);
        }
        std::vector<Bounds> areas;
        for (const TileCoord& t : gather)
            areas.push_back(builder.GatherArea(t.x, t.y));
        std::vector<NavGeometry> geometry;
        if (!areas.empty()) source->CollectEach(areas, geometry);
        for (size_t i = 0; i < gather.size(); ++i) {
            const TileCoord& t = gather[i];
            // Settled here and not saved, so that the file's tiles are exactly those that take
            // a send, and a run from the file sends on the same frames as one that builds.
            if (geometry[i].TriangleCount() == 0) {
                tiles[TileKey(t.x, t.y)] = 0;
                ++stats.tilesBuilt;
                continue;
            }
            // One send per call. Geometry already copied for the tiles after this one is let go
            // and gathered again when their turn comes.
            pending.push_back(
                {t.x, t.y, due, Worker().Submit(settings, t.x, t.y, std::move(geometry[i])), {}});
            return true;
        }
        // Reached only when all the gathered tiles were empty, or there were none.
        if (!saved) return false;
        // A saved tile found damaged is forgotten, and built in its turn next time.
        std::optional<std::vector<unsigned char>> data = ReadFromFile(saved->x, saved->y);
        if (!data) return false;
        pending.push_back({saved->x, saved->y, due, nullptr, std::move(*data)});
        return true;
    }

    // Every tile within the ready radius of `p` in use now: those on their way are taken out of
    // the line, the rest built by the builder threads (and this one) side by side. For a scene's
    // start and a jump across the world; the frame that asks pays for it.
    int PrepareReady(const Vec3& p) {
        // Works in two passes: first everything is loaded or submitted, then the jobs are waited
        // for, so the builds overlap. Returns the tiles loaded or built; those found empty while
        // gathering are not counted.
        ++stats.readyRings;
        std::vector<std::pair<TileCoord, NavTileWorker::Ticket>> jobs;
        int added = 0;
        for (const TileCoord& t : Missing(p, settings.readyRadius)) {
            const uint64_t key = TileKey(t.x, t.y);
            auto sent = std::find_if(pending.begin(), pending.end(),
                                     [&](const Pending& q) { return TileKey(q.x, q.y) == key; });
            if (sent != pending.end()) {
                // Moved out before the erase, which would destroy the ticket or bytes still
                // needed.
                Pending taken = std::move(*sent);
                pending.erase(sent);
                if (taken.job) {
                    jobs.emplace_back(t, std::move(taken.job));
                } else {
                    UseLoaded(t.x, t.y, taken.loaded);
                    ++added;
                }
                continue;
            }
            if (std::optional<std::vector<unsigned char>> data = ReadFromFile(t.x, t.y)) {
                UseLoaded(t.x, t.y, *data);
                ++added;
                continue;
            }
            NavGeometry geometry;
            builder.Gather(t.x, t.y, *source, geometry);
            if (geometry.TriangleCount() == 0) {
                tiles[key] = 0;
                ++stats.tilesBuilt;
                continue;
            }
            jobs.emplace_back(t, Worker().Submit(settings, t.x, t.y, std::move(geometry)));
        }
        for (auto& [t, job] : jobs) {
            const NavTileWorker::Job& built = worker->Wait(job);
            // Warnings travel with the job and are logged here, on the thread that waits.
            for (const std::string& w : built.warnings)
                Log::Warning(w);
            UseBuilt(t.x, t.y, built.data, built.seconds);
            ++added;
        }
        return added;
    }

    // Unlike HasTileAt, a tile settled as empty counts. If it did not, a focus over empty ground
    // would make Stream run PrepareReady every frame.
    bool HasTileUnder(const Vec3& p) const {
        const float size = TileSize();
        return tiles.contains(
            TileKey(static_cast<int>(std::floor(p.x / size)), static_cast<int>(std::floor(p.z / size))));
    }

    // Puts into use every tile due by this frame, in the order sent.
    int HandOver() {
        int added = 0;
        // Looking at the front is enough, since the line is in due order.
        while (!pending.empty() && pending.front().due <= frame) {
            const Pending p = std::move(pending.front());
            pending.pop_front();
            ++added;
            if (!p.job) {
                UseLoaded(p.x, p.y, p.loaded);
                continue;
            }
            const Clock::time_point start = Clock::now();
            // Blocks if the builder is not done, so a tile comes into use on its due frame however
            // long the build takes. The time lost goes into the wait statistics.
            const NavTileWorker::Job& built = worker->Wait(p.job);
            const double waited = std::chrono::duration<double>(Clock::now() - start).count();
            stats.waitSeconds += waited;
            stats.longestWaitSeconds = std::max(stats.longestWaitSeconds, waited);
            for (const std::string& w : built.warnings)
                Log::Warning(w);
            UseBuilt(p.x, p.y, built.data, built.seconds);
        }
        return added;
    }

    // The drop radius should not be smaller than the build radius, or tiles dropped here would be
    // missing again at once and sent anew.
    void DropFar(const Vec3& p) {
        CancelPendingIf([&](const Pending& t) { return Distance(t.x, t.y, p) > settings.dropRadius; });
        for (auto it = tiles.begin(); it != tiles.end();) {
            const TileCoord t = FromKey(it->first);
            if (Distance(t.x, t.y, p) <= settings.dropRadius) {
                ++it;
                continue;
            }
            // Empty tiles have nothing in Detour; only their mark goes.
            if (it->second) {
                mesh->removeTile(it->second, nullptr, nullptr);
                ++stats.tilesDropped;
                ++version;
            }
            it = tiles.erase(it);
        }
    }

    // The mesh is null after a failed Reset, the source when SetSource was given none.
    bool CanBuild() const { return mesh && source; }
};

NavMesh::NavMesh(Scene& scene) : impl(std::make_unique<Impl>(scene)) {
    impl->source = std::make_unique<NavColliderSource>(scene);
    impl->Reset();
    if (NavMeshDebugDrawer::Shown()) scene.CreateObject("NavMeshDebug").AddComponent<NavMeshDebugDrawer>();
}

NavMesh::~NavMesh() = default;

void NavMesh::Configure(const NavMeshSettings& settings) {
    impl->settings = settings;
    impl->Reset();
    // The file is opened against a hash of the build settings, so it has to be opened again when
    // they change.
    if (!impl->filePath.empty()) UseTileFile(impl->filePath, impl->fileKey);
}

const NavMeshSettings& NavMesh::settings() const {
    return impl->settings;
}

// Tiles made from the old source are of no use with the new one, so the mesh starts empty.
void NavMesh::SetSource(std::unique_ptr<NavGeometrySource> source) {
    impl->source = std::move(source);
    impl->Reset();
}

NavGeometrySource* NavMesh::source() const {
    return impl->source.get();
}

// A null object stops the following but leaves the last point as the focus; ClearFocus removes
// both.
void NavMesh::SetFocus(SceneObject* object) {
    impl->focusObject.Reset(object);
    if (object) impl->focusPoint = object->transform().position();
}

void NavMesh::SetFocusPoint(const Vec3& point) {
    impl->focusObject.Reset();
    impl->focusPoint = point;
}

void NavMesh::ClearFocus() {
    impl->focusObject.Reset();
    impl->focusPoint.reset();
}

std::optional<Vec3> NavMesh::focus() const {
    // Refreshed on each call, so once the object is gone its last seen position remains the focus.
    if (impl->focusObject) impl->focusPoint = impl->focusObject->transform().position();
    return impl->focusPoint;
}

bool NavMesh::UseTileFile(const std::string& path, uint64_t key) {
    // Remembered even if opening fails, so that a later Configure tries the same path again.
    impl->filePath = path;
    impl->fileKey = key;
    return impl->file.Open(path, key, impl->settings.BuildHash());
}

// Builds or loads in this call all that is missing, tiles on their way included. The result counts
// tiles dealt with, even those that turned out empty.
int NavMesh::BuildAround(const Vec3& point, float radius) {
    if (!impl->CanBuild()) return 0;
    std::vector<TileCoord> missing = impl->Missing(point, radius);
    for (const TileCoord& t : missing)
        impl->Ensure(t.x, t.y);
    return static_cast<int>(missing.size());
}

int NavMesh::Stream(const Vec3& point) {
    if (!impl->CanBuild()) return 0;
    ++impl->frame;
    // Dropping comes first, so that the slots of far tiles are free for the new ones.
    impl->DropFar(point);
    // Only a start or a jump leaves the focus without its tile: streaming sends the nearest first
    // and keeps well ahead of a runner.
    int added =
        impl->settings.readyRadius > 0.0f && !impl->HasTileUnder(point) ? impl->PrepareReady(point) : 0;
    // The next send is put off only if this one happened; otherwise the following frame tries
    // again. With framesPerTile 4, a send on frame 10 allows the next on 14.
    if (impl->frame >= impl->nextSend && impl->SendNext(point))
        impl->nextSend = impl->frame + static_cast<uint64_t>(std::max(1, impl->settings.framesPerTile));
    // After the send, so that with handOverFrames 0 a tile is in use in the frame that sent it.
    return added + impl->HandOver();
}

int NavMesh::TilesInFlight() const {
    return static_cast<int>(impl->pending.size());
}

// Finishes the building only; the tiles still come into use on their due frame, through Stream.
void NavMesh::WaitForBuilds() {
    if (impl->worker) impl->worker->WaitForAll();
}

// The worker takes the hook when it is made, so the old one must go. The cancelled tiles are
// simply missing again and will be sent anew.
void NavMesh::SetBuildHook(std::function<void(int tileX, int tileY)> hook) {
    impl->CancelAll();
    impl->worker.reset();
    impl->buildHook = std::move(hook);
}

void NavMesh::Invalidate(const Bounds& area) {
    const Vec3 lo = area.min(), hi = area.max();
    const float size = impl->TileSize();
    auto touches = [&](int x, int y) {
        // Edges count as touching, and height is ignored. With tiles of 32, a box ending at x = 32
        // reaches both tile 0 and tile 1.
        return (x + 1) * size >= lo.x && x * size <= hi.x && (y + 1) * size >= lo.z && y * size <= hi.z;
    };
    // Tiles on their way were copied from the geometry as it was.
    impl->CancelPendingIf([&](const Impl::Pending& p) { return touches(p.x, p.y); });
    for (auto it = impl->tiles.begin(); it != impl->tiles.end();) {
        const TileCoord t = FromKey(it->first);
        if (!touches(t.x, t.y)) {
            ++it;
            continue;
        }
        // Empty tiles are forgotten as well, as the change may have put ground there.
        if (it->second) impl->mesh->removeTile(it->second, nullptr, nullptr);
        impl->file.Forget(t.x, t.y);
        ++impl->version;
        it = impl->tiles.erase(it);
    }
}

bool NavMesh::IsComplete(const Vec3& point) const {
    // Tiles still on their way count as missing, empty ones as done.
    return impl->Missing(point, impl->settings.buildRadius).empty();
}

bool NavMesh::HasTileAt(const Vec3& point) const {
    const float size = impl->TileSize();
    auto it = impl->tiles.find(
        TileKey(static_cast<int>(std::floor(point.x / size)), static_cast<int>(std::floor(point.z / size))));
    return it != impl->tiles.end() && it->second != 0;
}

int NavMesh::TileCount() const {
    return static_cast<int>(
        std::count_if(impl->tiles.begin(), impl->tiles.end(), [](auto& t) { return t.second != 0; }));
}

const NavMeshStats& NavMesh::stats() const {
    return impl->stats;
}

uint64_t NavMesh::version() const {
    return impl->version;
}

std::optional<Vec3> NavMesh::SamplePosition(const Vec3& point, float maxDistance) const {
    // Written as a negation so that NaN is turned down along with negative distances.
    if (!impl->query || !(maxDistance >= 0.0f)) return std::nullopt;
    NearestPointQuery nearest(*impl->query, point);
    const float center[3] = {point.x, point.y, point.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    impl->query->queryPolygons(center, extents, &impl->filter, &nearest);
    // The search box reaches farther at its corners than maxDistance. For a limit of 2, a point
    // off by 1.5 in both x and z has a squared distance of 4.5, above 4, and is refused.
    if (nearest.bestDistance2 > maxDistance * maxDistance) return std::nullopt;
    return Vec3(nearest.best[0], nearest.best[1], nearest.best[2]);
}

const dtNavMesh* NavMesh::Detour() const {
    return impl->mesh.get();
}

NavCrowd* NavMesh::Crowd() {
    return impl->crowd.get();
}

void NavMesh::AddAgent(NavAgent& agent) {
    impl->agents.emplace_back(&agent);
}

void NavMesh::RemoveAgent(NavAgent& agent) {
    // References whose agent is already gone are cleared out along the way.
    std::erase_if(impl->agents, [&](const Ref<NavAgent>& a) { return !a || a.get() == &agent; });
}

void NavMesh::OnAnimationPass(Scene&, float dt) {
    if (!impl->crowd) return;
    // Must come first, as the loops below use each reference without checking it. The agents must
    // not add or remove one another during them, since that would change the list being walked.
    std::erase_if(impl->agents, [](const Ref<NavAgent>& a) { return !a; });
    for (Ref<NavAgent>& a : impl->agents)
        a->BeforeCrowdStep();
    // One step for the whole crowd, once all agents have had their say and before any of them
    // reads the result.
    impl->crowd->Update(dt);
    for (Ref<NavAgent>& a : impl->agents)
        a->AfterCrowdStep(dt);
}

void NavMesh::OnLoaded(Scene&) {
    std::optional<Vec3> p = focus();
    // Gives the scene ground around its focus before the first Stream; a ready radius of 0 leaves
    // it all to streaming.
    if (p && impl->settings.readyRadius > 0.0f && impl->CanBuild()) impl->PrepareReady(*p);
}

void NavMesh::OnLateFrame(Scene&) {
    std::optional<Vec3> p = focus();
    // Without a focus nothing moves on: no tile is dropped or sent, and those on their way stay in
    // line.
    if (p) Stream(*p);
}

void NavMesh::OnSceneClosing(Scene&) {
    // Nothing more will be used: the builders stop here rather than with the last object.
    impl->CancelAll();
    impl->worker.reset();
    impl->file.Close();
}
