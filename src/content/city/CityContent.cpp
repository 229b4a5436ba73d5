#include "content/city/CityContent.h"

#include <string>

#include "content/city/BlockGround.h"
#include "content/city/BuildingMeshes.h"
#include "content/city/CityColliders.h"
#include "content/city/CityMeshes.h"
#include "content/city/CityTemplates.h"
#include "content/city/SeaFollow.h"
#include "game/city/RandomPark.h"
#include "game/city/RandomResidence.h"
#include "game/city/Section.h"
#include "render/MeshRenderer.h"

namespace {
// The detailed sea's crests reach 0.35 above sea level; the ground hides them with room to spare.
constexpr float kWaveClearance = 0.75f;

// The lower edges count as inside and the upper ones don't, so a point on the line between two
// cells belongs to just one of them and isn't built twice.
bool Inside(const Vec3& p, float x0, float z0, float x1, float z1) {
    return p.x >= x0 && p.x < x1 && p.z >= z0 && p.z < z1;
}

SceneObject& Point(SceneObject& parent, const char* name, const PlanPoint& p) {
    SceneObject& obj = parent.CreateChild(name);
    obj.transform().SetPositionAndRotation(p.position + Vec3(0, CityPlan::kCurbHeight + 0.02f, 0),
                                           Quat::Euler(0, p.yaw, 0));
    return obj;
}

MeshRenderer& Draw(SceneObject& obj, std::shared_ptr<Mesh> mesh) {
    return obj.AddComponent<MeshRenderer>(std::move(mesh), CityMeshes::Get().material);
}
}  // namespace

CityContent& CityContent::Create(Scene& scene, uint32_t seed, const CityGridLayout& layout) {
    SceneObject& root = scene.CreateObject("City");
    CityContent& city = root.AddComponent<CityContent>();
    city.planData = std::make_unique<CityPlan>(seed, layout);
    city.cellData = CityGrid::Build(root, layout);
    root.CreateChild("Solid").AddComponent<CityColliders>().Setup(*city.planData);
    // The sea isn't part of the city object and may outlive it, so the callbacks hold a Ref and
    // test it before use.
    Ref<CityContent> self(city);
    // The wave grid under the city is hidden by the ground; the sea need not draw it there.
    for (SeaFollow* sea : scene.FindObjectsOfType<SeaFollow>())
        sea->SetLand([self](Vec2 lo, Vec2 hi) {
            return self && BlockGround::CoversSquare(self->plan(), lo, hi, kWaveClearance);
        });
    for (int level = 1; level <= 4; ++level) {
        int n = layout.CellsPerSide(level);
        for (int iz = 0; iz < n; ++iz)
            for (int ix = 0; ix < n; ++ix) {
                // A cell of open sea builds nothing: it need not wait its turn to build.
                if (!city.HasLand(level, ix, iz)) continue;
                // Only the indices are captured with the city; Fill reads the level from the cell
                // it is handed. The callback's int goes unused, as one call builds everything the
                // cell can show.
                city.cellData.At(level, ix, iz)->fillContent = [self, ix, iz](Grid& g, int) {
                    if (self) self->Fill(g, ix, iz);
                };
            }
    }
    return city;
}

bool CityContent::HasLand(int level, int ix, int iz) const {
    // Level 1 cells are half a block wide, so two indices on an axis share one block: cells 6 and
    // 7 both lie in block 3.
    if (level == 1) return planData->IsLand(ix / 2, iz / 2);
    // Level 2, 3 and 4 cells span 1, 2 and 4 blocks a side, so cell 3 of level 4 covers blocks 12
    // to 15.
    const int span = 1 << (level - 2);  // blocks per side of the cell
    for (int bz = iz * span; bz < (iz + 1) * span; ++bz)
        for (int bx = ix * span; bx < (ix + 1) * span; ++bx)
            if (planData->IsLand(bx, bz)) return true;
    return false;
}

void CityContent::FillAll(int level) {
    int n = cellData.layout.CellsPerSide(level);
    for (int iz = 0; iz < n; ++iz)
        for (int ix = 0; ix < n; ++ix)
            Fill(*cellData.At(level, ix, iz), ix, iz);
}

void CityContent::Fill(Grid& g, int ix, int iz) {
    // Whatever was built is in one of these two lists, so a second call finds it there and adds
    // nothing.
    if (!g.lods.empty() || !g.gos.empty()) return;
    // The cell's components wake once it is whole, as a template's do, so that each sees its
    // variants and props already listed when it is first enabled.
    Scene& scene = g.scene();
    scene.BeginBuild();
    if (g.Level == 1)
        BuildDetail(g, ix, iz);
    else
        BuildStandIn(g, ix, iz);
    scene.EndBuild();
    ++built;
}

void CityContent::BuildDetail(Grid& g, int ix, int iz) {
    const BlockPlan& block = planData->Block(ix / 2, iz / 2);
    if (block.kind == BlockKind::Sea) return;
    float s = cellData.layout.CellSize(1);
    Vec3 c = g.transform().position();
    float x0 = c.x - s * 0.5f, z0 = c.z - s * 0.5f, x1 = x0 + s, z1 = z0 + s;

    SceneObject& part = g.sceneObject().CreateChild("Block");
    // The ground mesh is built in world coordinates, so its object goes to the origin and not to
    // the cell's centre.
    part.transform().SetPosition(Vec3::zero());
    part.AddComponent<Section>();
    MeshBuilder ground;
    BlockGround::Add(ground, *planData, block, x0, z0, x1, z1, BlockGround::Detail::Full);
    Draw(part, ground.Build());
    // Has to be the first entry: the search at the end finds this Lod again and skips it by
    // comparing with the front.
    g.lods.emplace_back(part.AddComponent<Lod>());
    for (const PlanProp& prop : block.props)
        if (Inside(prop.at.position, x0, z0, x1, z1)) CityTemplates::AddProp(part, prop, planData->seed());
    Dress(part, block, x0, z0, x1, z1);
    BuildBuildings(g, block, x0, z0, x1, z1);
    // Runs after the props and Dress, so that any Lods they brought are found. Buildings hang
    // under the cell itself, not under this object, and were listed as they were made.
    for (Lod* lod : part.GetComponentsInChildren<Lod>(true))
        if (lod != g.lods.front().get()) g.lods.emplace_back(lod);
}

void CityContent::BuildBuildings(Grid& g, const BlockPlan& block, float x0, float z0, float x1, float z1) {
    for (size_t i = 0; i < block.buildings.size(); ++i) {
        const PlanBuilding& b = block.buildings[i];
        // The centre decides, so a building that reaches over a cell's edge is built whole, and by
        // one cell.
        if (!Inside(b.Center(), x0, z0, x1, z1)) continue;
        SceneObject& obj = g.sceneObject().CreateChild("Building" + std::to_string(i));
        obj.transform().SetPosition(b.Center());
        Lod& lod = obj.AddComponent<Lod>();
        const std::pair<float, BuildingMeshes::Look> looks[] = {{10.0f, BuildingMeshes::Look::Near},
                                                                {60.0f, BuildingMeshes::Look::Mid},
                                                                {140.0f, BuildingMeshes::Look::Far}};
        for (const auto& [distance, look] : looks) {
            SceneObject& variant = obj.CreateChild("Look");
            Draw(variant, BuildingMeshes::Make(b, look, CityPlan::kCurbHeight));
            // Only the far look starts switched on, so the three don't show on top of one another
            // before a choice is made.
            variant.SetActive(look == BuildingMeshes::Look::Far);
            lod.Lods.push_back({distance, Ref<SceneObject>(variant)});
        }
        g.lods.emplace_back(lod);
    }
}

// Parks and residences carry their parts lists; the parts are then copied onto their points.
void CityContent::Dress(SceneObject& part, const BlockPlan& block, float x0, float z0, float x1, float z1) {
    // The points become child objects first, and a template is then instantiated under each, so a
    // part takes its place and heading from its point.
    bool park = block.kind == BlockKind::Park;
    std::vector<Ref<SceneObject>> fences, trees, houses;
    std::vector<int> houseKinds;
    for (const PlanPoint& p : block.fences)
        if (Inside(p.position, x0, z0, x1, z1)) fences.emplace_back(Point(part, "FencePoint", p));
    for (const PlanPoint& p : block.trees)
        if (Inside(p.position, x0, z0, x1, z1)) trees.emplace_back(Point(part, "TreePoint", p));
    for (const PlanPoint& p : block.houses)
        if (Inside(p.position, x0, z0, x1, z1)) {
            houses.emplace_back(Point(part, "HousePoint", p));
            // Kept in step with `houses`, so that index i below picks the kind belonging to house
            // i.
            houseKinds.push_back(p.variant);
        }
    // Neighbouring blocks alternate between the two trees like a chequerboard: (2, 3) gives 1 and
    // (3, 3) gives 0. BuildStandIn uses the same sum, so trees keep their kind when detail takes
    // over.
    int treeKind = (block.bx + block.bz) & 1;
    if (!park && block.kind != BlockKind::Residence) {
        for (auto& p : trees)
            part.scene().Instantiate(CityTemplates::Tree(treeKind), &p->transform());
        return;
    }
    if (park) {
        RandomPark& marker = part.AddComponent<RandomPark>();
        marker.FencePref = {CityTemplates::Fence(0)};
        marker.TreePref = CityTemplates::Tree(treeKind);
        marker.FencePoints = fences;
        marker.TreePoints = trees;
        for (auto& p : marker.FencePoints)
            part.scene().Instantiate(marker.FencePref[0], &p->transform());
        for (auto& p : marker.TreePoints)
            part.scene().Instantiate(marker.TreePref, &p->transform());
        return;
    }
    RandomResidence& marker = part.AddComponent<RandomResidence>();
    marker.HousePref = {CityTemplates::House(0), CityTemplates::House(1), CityTemplates::House(2),
                        CityTemplates::House(3)};
    marker.FencePref = {CityTemplates::Fence(1)};
    marker.TreePref = CityTemplates::Tree(treeKind);
    marker.FencePoints = fences;
    marker.TreePoints = trees;
    marker.HousePoints = houses;
    for (auto& p : marker.FencePoints)
        part.scene().Instantiate(marker.FencePref[0], &p->transform());
    for (auto& p : marker.TreePoints)
        part.scene().Instantiate(marker.TreePref, &p->transform());
    for (size_t i = 0; i < houses.size(); ++i) {
        const Template& house =
            marker.HousePref[static_cast<size_t>(houseKinds[i]) % marker.HousePref.size()];
        part.scene().Instantiate(house, &marker.HousePoints[i]->transform());
    }
}

// The nearest stand-ins are cut in four like the detail they replace: the parts behind the eye are
// culled, and only the parts near it are drawn into both of the view's depth slices.
void CityContent::BuildStandIn(Grid& g, int ix, int iz) {
    const int span = 1 << (g.Level - 2);  // blocks per side of this cell
    const bool near = g.Level == 2;
    const int cuts = near ? 2 : 1;
    // The parts are shared by all blocks of the cell: on levels 3 and 4 there is one, which merges
    // 4 or 16 blocks into a single mesh.
    std::vector<MeshBuilder> parts(static_cast<size_t>(cuts * cuts));
    const CityMeshes& meshes = CityMeshes::Get();
    // With 96-unit blocks `step` is 48 on level 2, a quarter block like a level 1 cell, and 96
    // above it.
    const float half = cellData.layout.CellSize(2) * 0.5f, step = half * 2.0f / static_cast<float>(cuts);
    for (int bz = iz * span; bz < (iz + 1) * span; ++bz) {
        for (int bx = ix * span; bx < (ix + 1) * span; ++bx) {
            const BlockPlan& block = planData->Block(bx, bz);
            if (block.kind == BlockKind::Sea) continue;
            const size_t treeKind = static_cast<size_t>((block.bx + block.bz) & 1);
            const Mesh& tree = near ? *meshes.tree[treeKind].simple : *meshes.distantTree[treeKind];
            for (int qz = 0; qz < cuts; ++qz) {
                for (int qx = 0; qx < cuts; ++qx) {
                    MeshBuilder& out = parts[static_cast<size_t>(qz * cuts + qx)];
                    const float x0 = block.center.x - half + step * static_cast<float>(qx);
                    const float z0 = block.center.z - half + step * static_cast<float>(qz);
                    const float x1 = x0 + step, z1 = z0 + step;
                    auto here = [&](const Vec3& p) { return cuts == 1 || Inside(p, x0, z0, x1, z1); };
                    BlockGround::Add(out, *planData, block, x0, z0, x1, z1,
                                     near ? BlockGround::Detail::Full : BlockGround::Detail::Plain);
                    for (const PlanBuilding& b : block.buildings)
                        if (here(b.Center())) BuildingMeshes::AddStandIn(out, b, near, CityPlan::kCurbHeight);
                    for (const PlanPoint& p : block.houses)
                        if (here(p.position))
                            out.Append(*meshes.house[static_cast<size_t>(p.variant & 3)].simple,
                                       MeshBuilder::At(p.position + Vec3(0, CityPlan::kCurbHeight, 0),
                                                       Quat::Euler(0, p.yaw, 0)));
                    // Trees stop at level 3. This must stay the last step for the square, as
                    // `continue` skips whatever follows.
                    if (g.Level > 3) continue;
                    for (const PlanPoint& p : block.trees)
                        if (here(p.position))
                            out.Append(tree, MeshBuilder::At(p.position + Vec3(0, CityPlan::kCurbHeight, 0)));
                }
            }
        }
    }
    for (MeshBuilder& out : parts) {
        // Nothing in a stand-in is seen from below the pavement it stands on.
        out.DropUndersidesAt(CityPlan::kCurbHeight + 0.01f);
        if (out.VertexCount() == 0) continue;
        SceneObject& standIn = g.sceneObject().CreateChild("StandIn");
        standIn.transform().SetPosition(Vec3::zero());
        Draw(standIn, out.Build());
        // Starts hidden, since the same ground may be showing in another level's cell when this is
        // built.
        standIn.SetActive(false);
        g.gos.emplace_back(standIn);
    }
}
