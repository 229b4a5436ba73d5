/*
 * Gives collision shapes to the city blocks around the player and takes them back from blocks left
 * far behind. Every half second the player's position decides which blocks to release and which to
 * queue, and each frame one queued block is built; a player standing on a block not yet solid gets
 * the whole surroundings at once. The flags, the built roots and the queue share one block index,
 * bz * n + bx. Setup has to run first, since the plan supplies the grid and the blocks.
 */
#include "content/city/CityColliders.h"

#include <cmath>

#include "content/city/BlockGround.h"
#include "game/city/You.h"
#include "game/core/GameLayers.h"
#include "physics/BoxCollider.h"
#include "physics/MeshCollider.h"
#include "render/MeshBuilder.h"

namespace {
void SolidBox(SceneObject& parent, const char* name, const Vec3& lo, const Vec3& hi, int layer) {
    SceneObject& obj = parent.CreateChild(name);
    obj.layer = layer;
    obj.transform().SetPosition((lo + hi) * 0.5f);
    obj.AddComponent<BoxCollider>(hi - lo);
}
}  // namespace

void CityColliders::Setup(const CityPlan& p) {
    plan = &p;
    solid.assign(static_cast<size_t>(p.BlocksPerSide() * p.BlocksPerSide()), 0);
}

void CityColliders::Start() {
    if (You* you = You::Ins(scene())) BuildAround(you->transform().position());
}

void CityColliders::Update() {
    if (!queue.empty()) {
        const int next = queue.front();
        queue.erase(queue.begin());
        Build(next);
    }
    timer += Time::deltaTime;
    if (timer < 0.5f) return;
    timer = 0.0f;
    You* you = You::Ins(scene());
    if (!you || !plan) return;
    const Vec3 point = you->transform().position();
    const int under = IndexUnder(point);
    // An unbuilt block underfoot means the player got here faster than the queue could follow. Sea
    // blocks are flagged once handled too, so being over water doesn't bring this on at each
    // check.
    if (under >= 0 && !solid[static_cast<size_t>(under)]) {
        BuildAround(point);
        return;
    }
    Release(point);
    Queue(point);
}

CityColliders::Span CityColliders::Around(const Vec3& point, float reach) const {
    const CityGridLayout& layout = plan->layout();
    const float size = layout.CellSize(2), edge = layout.HalfExtent();
    // The city is centred on the origin, so adding `edge` makes it start at zero. With 96-unit
    // blocks and a half extent of 1536, x = 0 and a reach of 260 give indices 13 to 18. The floor
    // matters just outside the city: a plain cast would turn -0.04 into block 0.
    auto index = [&](float v) { return static_cast<int>(std::floor((v + edge) / size)); };
    return {index(point.x - reach), index(point.x + reach), index(point.z - reach), index(point.z + reach)};
}

int CityColliders::IndexUnder(const Vec3& point) const {
    const Span here = Around(point, 0.0f);
    const int n = plan->BlocksPerSide();
    if (here.x0 < 0 || here.z0 < 0 || here.x0 >= n || here.z0 >= n) return -1;
    return here.z0 * n + here.x0;
}

void CityColliders::Release(const Vec3& point) {
    const int n = plan->BlocksPerSide();
    const Span keep = Around(point, releaseRadius);
    // Sea blocks are not in `built`, so their flags stay set, which does no harm as they have no
    // collider to make.
    std::erase_if(built, [&](Built& b) {
        if (keep.Holds(b.index % n, b.index / n)) return false;
        if (b.root) Destroy(*b.root);
        solid[static_cast<size_t>(b.index)] = 0;
        return true;
    });
}

std::vector<int> CityColliders::Unbuilt(const Vec3& point) const {
    const int n = plan->BlocksPerSide();
    const Span near = Around(point, radius);
    std::vector<int> out;
    for (int bz = std::max(near.z0, 0); bz <= std::min(near.z1, n - 1); ++bz)
        for (int bx = std::max(near.x0, 0); bx <= std::min(near.x1, n - 1); ++bx)
            if (!solid[static_cast<size_t>(bz * n + bx)]) out.push_back(bz * n + bx);
    return out;
}

void CityColliders::Queue(const Vec3& point) {
    const int n = plan->BlocksPerSide();
    // Replaces the old queue, so blocks the player has left behind before their turn drop out.
    queue = Unbuilt(point);
    auto away = [&](int index) { return Vec3::Distance(plan->Block(index % n, index / n).center, point); };
    std::stable_sort(queue.begin(), queue.end(), [&](int a, int b) { return away(a) < away(b); });
}

void CityColliders::Build(int index) {
    char& done = solid[static_cast<size_t>(index)];
    if (done) return;
    // Flagged before building, because a sea block returns null and would otherwise be queued anew
    // at each check.
    done = 1;
    const int n = plan->BlocksPerSide();
    if (SceneObject* root = BuildBlock(plan->Block(index % n, index / n)))
        built.push_back({index, Ref<SceneObject>(root)});
}

void CityColliders::BuildAround(const Vec3& point) {
    if (!plan) return;
    Release(point);
    queue.clear();
    for (int index : Unbuilt(point))
        Build(index);
}

SceneObject* CityColliders::BuildBlock(const BlockPlan& block) {
    if (block.kind == BlockKind::Sea) return nullptr;
    const int wall = GameLayers::Wall;
    const int ground = Layers::Default;
    float half = plan->layout().CellSize(2) * 0.5f;
    const Vec3& c = block.center;
    SceneObject& root = sceneObject().CreateChild("Solid");
    if (block.kind == BlockKind::Beach) {
        MeshBuilder sand;
        BlockGround::Add(sand, *plan, block, c.x - half, c.z - half, c.x + half, c.z + half,
                         BlockGround::Detail::Plain);
        SceneObject& obj = root.CreateChild("Beach");
        obj.layer = ground;
        obj.AddComponent<MeshCollider>(sand.Build());
        return &root;
    }
    // The pavement is smaller than the block by the road's half width on every side, so
    // neighbouring blocks each bring half of the street between them.
    float e = half - CityPlan::kRoadHalfWidth;
    SolidBox(root, "Road", Vec3(c.x - half, -1.0f, c.z - half), Vec3(c.x + half, 0.0f, c.z + half), ground);
    SolidBox(root, "Pavement", Vec3(c.x - e, 0.0f, c.z - e), Vec3(c.x + e, CityPlan::kCurbHeight, c.z + e),
             ground);
    float y = CityPlan::kCurbHeight;
    for (const PlanBuilding& b : block.buildings)
        SolidBox(root, "Building", Vec3(b.x0, y, b.z0), Vec3(b.x1, y + b.height, b.z1), wall);
    for (const PlanPoint& h : block.houses) {
        SceneObject& obj = root.CreateChild("House");
        obj.layer = wall;
        obj.transform().SetPositionAndRotation(h.position + Vec3(0, y + 2.5f, 0), Quat::Euler(0, h.yaw, 0));
        obj.AddComponent<BoxCollider>(Vec3(9.0f, 5.0f, 7.5f));
    }
    return &root;
}
