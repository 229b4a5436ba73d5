#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/city/CityColliders.h"
#include "content/city/CityContent.h"
#include "content/city/CityPlan.h"
#include "game/city/Lod.h"
#include "game/city/RandomPark.h"
#include "game/city/RandomResidence.h"
#include "game/city/SimpleLods.h"
#include "game/city/You.h"
#include "game/city/sinrot.h"
#include "game/core/GameLayers.h"
#include "physics/Physics.h"
#include "physics/RaycastHit.h"
#include "render/Camera.h"
#include "render/MeshRenderer.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
const CityGridLayout kCity{};

// Strict comparisons let rectangles share an edge without overlapping: a building from x 8 to 20
// does not overlap an area from -8 to 8, because 8 < 8 is false.
bool Overlaps(const PlanBuilding& b, float x0, float z0, float x1, float z1) {
    return b.x0 < x1 && b.x1 > x0 && b.z0 < z1 && b.z1 > z0;
}
}  // namespace

TEST(CityPlan, TheSameSeedGivesTheSameCityAndAnotherSeedAnother) {
    CityPlan a(17, kCity), b(17, kCity), c(18, kCity);
    int differences = 0;
    for (int bz = 0; bz < a.BlocksPerSide(); ++bz) {
        for (int bx = 0; bx < a.BlocksPerSide(); ++bx) {
            ASSERT_EQ(a.KindAt(bx, bz), b.KindAt(bx, bz));
            // Adds one for each block whose kind changes between seeds 17 and 18; more than 50
            // must differ.
            differences += a.KindAt(bx, bz) != c.KindAt(bx, bz);
        }
    }
    EXPECT_GT(differences, 50);
    // Block contents do not depend on the order in which blocks are first asked for.
    const BlockPlan& late = b.Block(5, 20);
    const BlockPlan& early = a.Block(20, 5);
    (void)early;
    // Plan a was asked for block (20, 5) first and plan b was not, yet both must give the same
    // block (5, 20).
    const BlockPlan& same = a.Block(5, 20);
    ASSERT_EQ(late.buildings.size(), same.buildings.size());
    for (size_t i = 0; i < late.buildings.size(); ++i)
        EXPECT_EQ(late.buildings[i].height, same.buildings[i].height);
    EXPECT_EQ(late.props.size(), same.props.size());
}

TEST(CityPlan, AnIslandOfStreetsBlocksParksAndHousesInTheSea) {
    CityPlan plan(17, kCity);
    std::map<BlockKind, int> count;
    int n = plan.BlocksPerSide();
    for (int bz = 0; bz < n; ++bz)
        for (int bx = 0; bx < n; ++bx)
            ++count[plan.KindAt(bx, bz)];
    EXPECT_GE(kCity.HalfExtent() * 2, 3000.0f) << "kilometres across";
    // A kind that never occurred is created with a count of 0 by the lookup and so fails the
    // check.
    for (BlockKind k :
         {BlockKind::Downtown, BlockKind::Shops, BlockKind::Park, BlockKind::Residence, BlockKind::Beach})
        EXPECT_GT(count[k], 15) << static_cast<int>(k);
    // The sea all round: every edge block is water.
    for (int i = 0; i < n; ++i)
        for (auto [bx, bz] : {std::pair{i, 0}, {i, n - 1}, {0, i}, {n - 1, i}})
            EXPECT_EQ(plan.KindAt(bx, bz), BlockKind::Sea);

    float half = kCity.CellSize(2) * 0.5f;
    // The strip between the interior and the block's edge. Taking it from half again below gives
    // back the interior's half width: with a half of 48 and an interior of 40, the strip is 8 and
    // the limit is 40.
    float street = half - plan.InteriorHalf();
    for (int bz = 0; bz < n; ++bz) {
        for (int bx = 0; bx < n; ++bx) {
            const BlockPlan& b = plan.Block(bx, bz);
            for (const PlanBuilding& bld : b.buildings) {
                EXPECT_GE(bld.height, 5.0f);
                EXPECT_LE(bld.height, 81.0f);
                // Buildings stay inside the pavements, off the streets.
                float cx = b.center.x, cz = b.center.z, in = half - street;
                EXPECT_TRUE(bld.x0 >= cx - in && bld.x1 <= cx + in && bld.z0 >= cz - in && bld.z1 <= cz + in);
                EXPECT_LT(bld.x0, bld.x1);
                EXPECT_LT(bld.z0, bld.z1);
            }
            if (b.kind == BlockKind::Residence) {
                EXPECT_EQ(b.houses.size(), 12u);
            }
            if (b.kind == BlockKind::Park) {
                EXPECT_GT(b.trees.size(), 10u);
                EXPECT_GT(b.fences.size(), 40u);
            }
        }
    }
    // The world origin, where Dizor starts and returns, is a street crossing with nothing in the way.
    for (int bz = n / 2 - 1; bz <= n / 2; ++bz)
        for (int bx = n / 2 - 1; bx <= n / 2; ++bx)
            for (const PlanBuilding& bld : plan.Block(bx, bz).buildings)
                EXPECT_FALSE(Overlaps(bld, -8, -8, 8, 8));
}

TEST(CityContent, TheGridIsACompleteFourLevelHierarchy) {
    Log::SetQuiet(true);
    Scene scene;
    CityContent& city = CityContent::Create(scene);
    const CityCells& cells = city.cells();
    EXPECT_EQ(cells.levels[4].size(), 64u);
    EXPECT_EQ(cells.levels[1].size(), 64u * 64u);
    // A corner cell has 3 neighbours, a cell on an edge 5 and an inner one 8, as diagonals count.
    // At a spacing of 48 a diagonal neighbour is about 67.9 units away, within the limit of 72.
    for (Grid* g1 : cells.levels[1]) {
        EXPECT_GE(g1->Sides.size(), 3u);
        EXPECT_LE(g1->Sides.size(), 8u);
        for (const Ref<Grid>& s : g1->Sides) {
            ASSERT_TRUE(s);
            EXPECT_EQ(s->Level, 1);
            EXPECT_TRUE(s->Parent);
            EXPECT_LE(Vec3::Distance(s->transform().position(), g1->transform().position()), 48.0f * 1.5f);
        }
    }
    for (Grid* g2 : cells.levels[2]) {
        ASSERT_TRUE(g2->Parent);
        ASSERT_TRUE(g2->Parent->Parent);
        EXPECT_EQ(g2->Parent->Level, 3);
        EXPECT_EQ(g2->Parent->Parent->Level, 4);
        EXPECT_EQ(g2->Children.size(), 4u);
    }
    // The links are checked from the parent's side as well: each child must point back to this
    // cell and have its centre inside this cell's bounds.
    for (int level = 2; level <= 4; ++level)
        for (Grid* g : cells.levels[level]) {
            ASSERT_EQ(g->Children.size(), 4u);
            for (const Ref<Grid>& child : g->Children) {
                EXPECT_EQ(child->Parent.get(), g);
                EXPECT_TRUE(g->bounds.Contains(child->transform().position()));
            }
        }
    EXPECT_EQ(city.builtCells(), 0) << "nothing is built before it is shown";
}

TEST(CityContent, CellsFillWithDetailAndStandIns) {
    Log::SetQuiet(true);
    Scene scene;
    CityContent& city = CityContent::Create(scene);
    const CityPlan& plan = city.plan();
    int n = plan.BlocksPerSide();
    // A park, a residence and a downtown block near the middle.
    std::map<BlockKind, std::pair<int, int>> found;
    // Emplace keeps the first block found of each kind and ignores later ones, so the choice is
    // fixed by the scan order over the middle 12 by 12 blocks.
    for (int bz = n / 2 - 6; bz < n / 2 + 6; ++bz)
        for (int bx = n / 2 - 6; bx < n / 2 + 6; ++bx)
            found.emplace(plan.KindAt(bx, bz), std::pair{bx, bz});
    for (BlockKind k : {BlockKind::Park, BlockKind::Residence, BlockKind::Downtown}) {
        ASSERT_TRUE(found.count(k)) << static_cast<int>(k);
        auto [bx, bz] = found[k];
        // The totals run over all four cells of the block, since something such as the flag need
        // only stand in one of them.
        int lods = 0, swaps = 0, sways = 0;
        for (int q = 0; q < 4; ++q) {
            // Maps q to a quarter of the block, x first: block (15, 16) gives the level-1 cells
            // (30, 32), (31, 32), (30, 33) and (31, 33).
            Grid& g1 = *city.cells().At(1, bx * 2 + q % 2, bz * 2 + q / 2);
            g1.fillContent(g1, 0);
            EXPECT_FALSE(g1.lods.empty());
            lods += static_cast<int>(g1.lods.size());
            swaps += static_cast<int>(g1.sceneObject().GetComponentsInChildren<SimpleLods>(true).size());
            sways += static_cast<int>(g1.sceneObject().GetComponentsInChildren<sinrot>(true).size());
            if (k == BlockKind::Park) {
                EXPECT_TRUE(g1.sceneObject().GetComponentInChildren<RandomPark>(true));
            }
            if (k == BlockKind::Residence) {
                RandomResidence* r = g1.sceneObject().GetComponentInChildren<RandomResidence>(true);
                ASSERT_TRUE(r);
                EXPECT_EQ(r->HousePoints.size(), 3u);
                for (auto& p : r->HousePoints)
                    EXPECT_EQ(p->transform().childCount(), 1) << "a house on each point";
            }
        }
        EXPECT_GT(swaps, 10) << "street props swap meshes by distance";
        EXPECT_GE(lods, 4);
        if (k == BlockKind::Park) {
            EXPECT_GE(sways, 1) << "a flag";
        }
        Grid& g2 = *city.cells().At(2, bx, bz);
        g2.fillContent(g2, 2);
        EXPECT_EQ(g2.gos.size(), 4u) << "cut in four, as the detail is";
        for (const Ref<SceneObject>& part : g2.gos)
            EXPECT_FALSE(part->activeSelf());
        // However a stand-in is cut and simplified, it covers its cells' ground and keeps their skyline.
        Grid& g3 = *city.cells().At(3, bx / 2, bz / 2);
        g3.fillContent(g3, 3);
        for (const Grid* g : {&g2, &g3}) {
            SCOPED_TRACE(g->Level);
            // Blocks along one side of the cell: 1 at level 2 and 2 at level 3. The divisions
            // below round down to the cell's first block, so at level 3 block 15 gives the range
            // 14 to 15.
            const int span = 1 << (g->Level - 2);
            float tallest = 0.0f;
            for (int z = bz / span * span; z < (bz / span + 1) * span; ++z)
                for (int x = bx / span * span; x < (bx / span + 1) * span; ++x)
                    for (const PlanBuilding& b : plan.Block(x, z).buildings)
                        tallest = std::max(tallest, b.height);
            ASSERT_FALSE(g->gos.empty());
            Bounds drawn = g->gos[0]->GetComponent<MeshRenderer>()->mesh->GetBounds();
            for (const Ref<SceneObject>& part : g->gos)
                drawn.Encapsulate(part->GetComponent<MeshRenderer>()->mesh->GetBounds());
            const Vec3 centre = g->transform().position();
            const float half = kCity.CellSize(g->Level) * 0.5f;
            EXPECT_NEAR(drawn.min().x, centre.x - half, 0.01f);
            EXPECT_NEAR(drawn.max().x, centre.x + half, 0.01f);
            EXPECT_NEAR(drawn.min().z, centre.z - half, 0.01f);
            EXPECT_NEAR(drawn.max().z, centre.z + half, 0.01f);
            // The tallest value comes from the list of buildings alone, not from houses or trees,
            // so the top is compared only for a downtown block. Building heights start at the
            // kerb, which is why its height is added.
            if (k == BlockKind::Downtown) {
                EXPECT_NEAR(drawn.max().y, CityPlan::kCurbHeight + tallest, 0.01f);
            }
        }
    }
}

TEST(CityContent, StreetsAreGroundAndBuildingsAreWallsAroundThePlayer) {
    Log::SetQuiet(true);
    Scene scene;
    CityContent& city = CityContent::Create(scene);
    SceneObject& eye = scene.CreateObject("Eye");
    eye.transform().SetPosition(Vec3(0, 1.6f, 0));
    eye.AddComponent<You>();
    FrameLoop loop;
    // One frame is enough for the colliders around the eye to be made; the counts below rely on
    // it.
    loop.Step(scene, 1.0f / 60);
    CityColliders* solid = scene.FindObjectOfType<CityColliders>();
    ASSERT_TRUE(solid);
    EXPECT_GT(solid->solidBlocks(), 20);
    EXPECT_LT(solid->solidBlocks(), 60) << "only around the player";

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(scene, Vec3(0, 10, 0), Vec3::down(), hit, 20.0f));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << "the crossing at the origin is road";

    // Along the street from the origin: no wall; into the first tower of a downtown block: a wall.
    RegisterGameLayers();
    // The mask is looked up by name, so the layers have to be registered first.
    const uint32_t walls = Layers::GetMask({"Wall"});
    // Cast at eye height along +z for 150 units, which runs down the middle of the street.
    EXPECT_FALSE(Physics::Raycast(scene, Vec3(0, 1.6f, 0), Vec3::forward(), hit, 150.0f, walls));
    const CityPlan& plan = city.plan();
    int n = plan.BlocksPerSide();
    const PlanBuilding* target = nullptr;
    // Both loops stop at the first building found in the four blocks that meet at the origin.
    for (int bz = n / 2 - 1; bz <= n / 2 && !target; ++bz)
        for (int bx = n / 2 - 1; bx <= n / 2 && !target; ++bx)
            if (!plan.Block(bx, bz).buildings.empty()) target = &plan.Block(bx, bz).buildings.front();
    ASSERT_TRUE(target);
    Vec3 centre = target->Center() + Vec3(0, 3, 0);
    // Just off its face: lots stand at least 2 units apart.
    Vec3 from = centre + Vec3(0, 0, target->z1 - centre.z + 0.9f);
    // The ray starts 0.9 units outside the face and points back at it. For a face at z 20 and a
    // centre at z 14 the offset is 6.9, so it starts at 20.9 and must hit at 20. A start inside
    // the next lot could meet the wrong wall.
    ASSERT_TRUE(Physics::Raycast(scene, from, Vec3::back(), hit, 20.0f, walls));
    EXPECT_NEAR(hit.point.z, target->z1, 1e-2f);
}

TEST(CityContent, SolidBlocksFarBehindAreGivenBackAndMadeAgainOnReturn) {
    Log::SetQuiet(true);
    Scene scene;
    CityContent::Create(scene);
    SceneObject& eye = scene.CreateObject("Eye");
    eye.transform().SetPosition(Vec3(0, 1.6f, 0));
    eye.AddComponent<You>();
    FrameLoop loop;
    // Advances in frames of 0.1 s, so a call with one second runs about ten of them.
    auto step = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) loop.Step(scene, 0.1f);
    };
    auto groundAtOrigin = [&] {
        RaycastHit hit;
        return Physics::Raycast(scene, Vec3(0, 10, 0), Vec3::down(), hit, 20.0f);
    };
    step(1.0f);
    CityColliders* solid = scene.FindObjectOfType<CityColliders>();
    ASSERT_TRUE(solid);
    // The number of blocks made solid around a standing player, used as the measure for the limits
    // below.
    const int home = solid->solidBlocks();
    ASSERT_TRUE(groundAtOrigin());

    // Far along a street, a block at a time, as a runner goes: what was solid behind goes.
    for (float x = 96; x <= 768; x += 96) {
        eye.transform().SetPosition(Vec3(x, 1.6f, 0));
        step(1.0f);
        EXPECT_LE(solid->solidBlocks(), 2 * home) << "at x " << x;
    }
    // A ray that finds nothing shows that the road's own collider went, not just that the count
    // stayed low.
    EXPECT_FALSE(groundAtOrigin());

    eye.transform().SetPosition(Vec3(0, 1.6f, 0));
    step(1.0f);
    EXPECT_TRUE(groundAtOrigin());
    // What the way back passed within the outer ring is still there.
    EXPECT_GE(solid->solidBlocks(), home);
    EXPECT_LE(solid->solidBlocks(), 2 * home);
}

namespace {
// The variant a Lod shows: the first active one of its listed objects (none when hidden).
const LodInfo* ShownVariant(const Lod& lod) {
    // Entries whose object is unset are passed over, so a variant that has no object never counts
    // as shown.
    for (const LodInfo& info : lod.Lods)
        if (info.go && info.go->activeSelf()) return &info;
    return nullptr;
}

// Picks the entry whose distance is closest to d, and null when the list is empty. With entries at
// 10 and 40, a d of 30 picks 40, since 10 is less than 20; a d of 25 is a tie, and the earlier
// entry stays.
const LodInfo* NearestVariant(const Lod& lod, float d) {
    const LodInfo* best = nullptr;
    for (const LodInfo& info : lod.Lods)
        if (!best || std::fabs(d - info.distance) < std::fabs(d - best->distance)) best = &info;
    return best;
}
}  // namespace

// Buildings and props of a cell that comes into view show the variant their distance calls for
// on the frame they appear, not the far one until their first periodic check.
TEST(CityContent, NewlyShownCellsShowTheVariantTheirDistanceCallsForOnTheirFirstFrame) {
    Log::SetQuiet(true);
    // Time and the random generator are set to a known state before the scene is made, so the
    // periodic checks do not depend on the tests run before.
    Time::Reset();
    Random::InitState(5);
    Scene scene;
    const CityPlan& plan = CityContent::Create(scene).plan();
    // On the pavement beside the first building near the origin.
    const int n = plan.BlocksPerSide();
    const PlanBuilding* beside = nullptr;
    for (int bz = n / 2 - 1; bz <= n / 2 && !beside; ++bz)
        for (int bx = n / 2 - 1; bx <= n / 2 && !beside; ++bx)
            if (!plan.Block(bx, bz).buildings.empty()) beside = &plan.Block(bx, bz).buildings.front();
    ASSERT_TRUE(beside);
    SceneObject& eye = scene.CreateObject("Eye");
    // One unit outside the building's face at eye height, close enough for its nearest variant to
    // be called for.
    eye.transform().SetPosition(Vec3(beside->Center().x, 1.6f, beside->z1 + 1.0f));
    eye.AddComponent<You>();
    Camera& camera = eye.AddComponent<Camera>();
    camera.farClipPlane = 4000.0f;
    FrameLoop loop;

    // Remember what has already been checked, so that each object is tested once, on the frame in
    // which it first becomes active.
    std::set<const Lod*> seen;
    std::set<const SimpleLods*> seenProps;
    int nearBuildings = 0, props = 0;
    for (int frame = 0; frame < 90; ++frame) {
        loop.Step(scene, 1.0f / 60);
        for (Lod* lod : scene.FindObjectsOfType<Lod>(true)) {
            // The order of the two conditions matters: a hidden object must not enter the set, or
            // its first visible frame would be skipped. The search includes inactive objects,
            // which is why they have to be filtered here.
            if (!lod->sceneObject().activeInHierarchy() || !seen.insert(lod).second) continue;
            const float d = Vec3::Distance(eye.transform().position(), lod->transform().position());
            ASSERT_EQ(ShownVariant(*lod), NearestVariant(*lod, d))
                << lod->sceneObject().name << " " << d << " units away, frame " << frame;
            // Counts buildings that have three variants and lie within 35 units, which the
            // close-up check after the loop needs.
            nearBuildings += lod->Lods.size() == 3 && d < 35.0f;
        }
        for (SimpleLods* prop : scene.FindObjectsOfType<SimpleLods>(true)) {
            if (!prop->sceneObject().activeInHierarchy() || !seenProps.insert(prop).second) continue;
            const float d = Vec3::Distance(eye.transform().position(), prop->transform().position());
            const LODs& far = prop->lods.back();
            const MeshRenderer* drawn = prop->GetComponent<MeshRenderer>();
            ASSERT_TRUE(drawn);
            // Holds in both directions: the last mesh in the list must be drawn beyond 40 units
            // and must not be drawn at 40 or nearer.
            EXPECT_EQ(drawn->mesh == far.mesh, d > 40.0f) << d << " units away, frame " << frame;
            ++props;
        }
    }
    // Without these counts the test would pass even if nothing had come into view.
    EXPECT_GT(nearBuildings, 0) << "a building near enough for its close-up came into view";
    EXPECT_GT(props, 20);
}
