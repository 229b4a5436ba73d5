#include <gtest/gtest.h>

#include <vector>

#include "content/city/CityGrid.h"
#include "game/city/Grid.h"
#include "game/city/GridSwitcher.h"
#include "game/city/You.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
// A 768 x 768 city of 2 x 2 level-4 cells (level-1 cells of 48 units), every cell with one detailed
// and one simple object, and the player's point of view.
class CityGridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Time::Reset();
        Random::InitState(7);
        SceneObject& root = scene.CreateObject("City");
        cells = CityGrid::Build(root, CityGridLayout{2, 48.0f});
        for (int level = 1; level <= 4; ++level)
            for (Grid* g : cells.levels[level])
                Dress(*g);
        you = &scene.CreateObject("PlayerView").AddComponent<You>();
    }

    static void Dress(Grid& g) {
        SceneObject& detail = g.sceneObject().CreateChild("Detail");
        g.lods.emplace_back(detail.AddComponent<Lod>());
        g.gos.emplace_back(g.sceneObject().CreateChild("Simple"));
    }

    void Place(const Vec3& p) { you->transform().SetPosition(p); }
    void Step(float seconds, float dt = 0.01f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt)
            loop.Step(scene, dt);
    }
    // Each update restarts the visibility change of every cell.
    uint64_t Stamp() { return scene.GetSystem<GridSwitcher>().Scheduled(); }
    int UpdatesDuring(float seconds) {
        int updates = 0;
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) {
            uint64_t before = Stamp();
            loop.Step(scene, 0.01f);
            if (Stamp() != before) ++updates;
        }
        return updates;
    }
    // Start has run and the first update placed the rings; then `low` from `p` at once.
    void UpdateAt(const Vec3& p, bool low) {
        Place(p);
        Step(0.3f);
        you->UpdateGrids(low);
    }
    static bool ShowsDetail(const Grid& g) { return g.lods[0]->sceneObject().activeSelf(); }
    static bool ShowsSimple(const Grid& g) { return g.gos[0]->activeSelf(); }

    Scene scene;
    FrameLoop loop;
    CityCells cells;
    You* you = nullptr;
};
}  // namespace

TEST_F(CityGridFixture, UpdatesOnceStandingStillAndAgainOnlyAfterMovingMoreThanFiveUnits) {
    Place(Vec3(24, 1.6f, 24));
    EXPECT_EQ(UpdatesDuring(3.0f), 1);
    EXPECT_EQ(you->currentL1.get(), cells.At(1, 8, 8));

    Place(Vec3(28, 1.6f, 24));  // 4 units
    EXPECT_EQ(UpdatesDuring(1.0f), 0);

    Place(Vec3(30, 1.6f, 24));  // 6 units from the last update
    uint64_t before = Stamp();
    Step(0.21f);
    EXPECT_NE(Stamp(), before) << "the update comes at the next tick of the 0.2 s timer";
    EXPECT_EQ(UpdatesDuring(1.0f), 0);
}

TEST_F(CityGridFixture, NormalModeRings) {
    UpdateAt(Vec3(8, 0, 24), false);
    // Near detail: the level-1 cells of the level-2 cells that hold the current cell's sides.
    EXPECT_EQ(you->currentL1.get(), cells.At(1, 8, 8));
    EXPECT_EQ(cells.At(1, 8, 8)->lodLevel, 0);
    EXPECT_EQ(cells.At(1, 7, 8)->lodLevel, 0);    // 32 away
    EXPECT_EQ(cells.At(1, 9, 8)->lodLevel, 1);    // exactly 64 away
    EXPECT_EQ(cells.At(1, 6, 8)->lodLevel, 1);    // 80 away
    EXPECT_EQ(cells.At(1, 10, 8)->lodLevel, -1);  // outside the neighbourhood
    // Level-2 stand-ins where the level-3 cell within 320 shows no detail; nothing shows twice.
    EXPECT_EQ(cells.At(2, 5, 4)->lodLevel, 2);
    EXPECT_EQ(cells.At(2, 4, 4)->lodLevel, -1);
    EXPECT_EQ(cells.At(3, 0, 0)->lodLevel, 3);  // 430 away
    // Each spot of the ground is covered by exactly one shown cell.
    for (Grid* g1 : cells.levels[1]) {
        int shown = 0;
        for (Grid* g = g1; g; g = g->Parent.get())
            shown += g->lodLevel != -1;
        EXPECT_EQ(shown, 1) << g1->sceneObject().name;
    }
}

struct BoundCase {
    const char* what;
    Vec3 at;
    bool low;
    int level, ix, iz;
    int expected;
};

TEST_F(CityGridFixture, DistanceBounds) {
    const BoundCase cases[] = {
        {"level-1 cell exactly 64 away gets 1", {8, 0, 24}, false, 1, 9, 8, 1},
        {"level-1 cell nearer than 64 gets 0", {8, 0, 24}, false, 1, 7, 8, 0},
        {"current cell exactly 100 away: no detail", {24, 100, 24}, false, 1, 8, 8, -1},
        {"current cell just within 100: detail", {24, 99.5f, 24}, false, 1, 8, 8, 1},
        {"level-4 cell exactly 1280 away: not 4", {192, 0, 1472}, false, 4, 1, 1, -1},
        {"level-4 cell beyond 1280: 4", {192, 0, 1472.5f}, false, 4, 1, 1, 4},
        {"level-3 cell exactly 320 away: not 3", {96, 0, 416}, false, 3, 2, 2, -1},
        {"level-3 cell beyond 320: 3", {96, 0, 416.5f}, false, 3, 2, 2, 3},
        {"low: level-4 cell exactly 640 away: not 4", {192, 0, 832}, true, 4, 1, 1, -1},
        {"low: level-4 cell beyond 640: 4", {192, 0, 832.5f}, true, 4, 1, 1, 4},
        {"low: level-3 cell exactly 256 away: not 3", {96, 0, 352}, true, 3, 2, 2, -1},
        {"low: level-3 cell beyond 256: 3", {96, 0, 352.5f}, true, 3, 2, 2, 3},
        {"low: no level-1 detail", {8, 0, 24}, true, 1, 8, 8, -1},
        {"low: the player's own level-2 cell shows its stand-in", {8, 0, 24}, true, 2, 4, 4, 2},
    };
    for (const BoundCase& c : cases) {
        UpdateAt(c.at, c.low);
        EXPECT_EQ(cells.At(c.level, c.ix, c.iz)->lodLevel, c.expected) << c.what;
    }
}

TEST_F(CityGridFixture, SwitchingToLowWhileStandingStillUpdatesOnceAndHidesAllDetail) {
    Place(Vec3(24, 1.6f, 24));
    Step(1.0f);
    ASSERT_TRUE(ShowsDetail(*cells.At(1, 8, 8)));

    you->LowPerformance = true;
    EXPECT_EQ(UpdatesDuring(1.0f), 1);
    for (Grid* g : cells.levels[1]) {
        EXPECT_EQ(g->lodLevel, -1);
        EXPECT_FALSE(ShowsDetail(*g));
        EXPECT_FALSE(ShowsSimple(*g));
    }
    EXPECT_TRUE(ShowsSimple(*cells.At(2, 4, 4)));
}

TEST_F(CityGridFixture, NewDetailShowsNoLaterThanOldDetailHides) {
    Place(Vec3(24, 1.6f, 24));
    Step(1.0f);
    Grid& oldCell = *cells.At(1, 8, 8);
    ASSERT_TRUE(ShowsDetail(oldCell));
    ASSERT_FALSE(ShowsSimple(oldCell));

    Place(Vec3(-216, 1.6f, 24));
    uint64_t before = Stamp();
    while (Stamp() == before)
        loop.Step(scene, 0.01f);
    Grid& newCell = *cells.At(1, 3, 8);
    ASSERT_EQ(newCell.lodLevel, 0);
    ASSERT_EQ(oldCell.lodLevel, -1);  // dropped out: its level-2 cell shows the stand-in

    bool newShown = ShowsDetail(newCell);
    float shownAt = newShown ? 0.0f : -1.0f;
    for (float t = 0.01f; t < 0.195f; t += 0.01f) {
        loop.Step(scene, 0.01f);
        EXPECT_TRUE(ShowsDetail(oldCell)) << "a leaving cell stays until 0.2 s have passed, t=" << t;
        if (!newShown && ShowsDetail(newCell)) {
            newShown = true;
            shownAt = t;
        }
    }
    Step(0.03f);
    EXPECT_FALSE(ShowsDetail(oldCell));
    EXPECT_FALSE(ShowsSimple(oldCell));
    EXPECT_TRUE(ShowsDetail(newCell));
    EXPECT_FALSE(ShowsSimple(newCell));
    EXPECT_LE(shownAt, 0.2f);
}

TEST_F(CityGridFixture, ContentIsFilledTheFirstTimeACellIsShown) {
    std::vector<int> asked;
    Grid& g = *cells.At(1, 8, 8);
    g.lods.clear();
    g.fillContent = [&](Grid& cell, int level) {
        asked.push_back(level);
        if (cell.lods.empty())
            cell.lods.emplace_back(cell.sceneObject().CreateChild("Built").AddComponent<Lod>());
    };
    Place(Vec3(24, 1.6f, 24));
    Step(1.0f);
    ASSERT_EQ(asked, std::vector<int>{0});
    EXPECT_TRUE(ShowsDetail(g));
}

TEST_F(CityGridFixture, ContentFarBeyondTheRingsIsGivenBackAndBuiltAgainOnReturn) {
    Grid& g = *cells.At(1, 8, 8);
    Grid& stand = *cells.At(2, 4, 4);
    DestroyImmediate(g.lods[0]->sceneObject());
    DestroyImmediate(*g.gos[0]);
    g.lods.clear();
    g.gos.clear();
    int builds = 0;
    g.fillContent = [&](Grid& cell, int) {
        if (cell.HasContent()) return;
        ++builds;
        cell.lods.emplace_back(cell.sceneObject().CreateChild("Built").AddComponent<Lod>());
    };
    // A cell that cannot build again keeps what it has.
    Ref<SceneObject> kept = stand.gos[0];
    Place(Vec3(24, 1.6f, 24));
    Step(1.0f);
    ASSERT_EQ(builds, 1);
    const size_t near = scene.ComponentCount();

    Place(Vec3(-360, 1.6f, -360));
    Step(1.0f);
    EXPECT_FALSE(g.HasContent());
    EXPECT_EQ(g.sceneObject().FindDeep("Built"), nullptr);
    EXPECT_EQ(scene.ComponentCount(), near - 1);
    EXPECT_TRUE(kept);
    // The smaller cells under a released one stay.
    EXPECT_EQ(cells.At(2, 4, 4)->Children.size(), 4u);

    Place(Vec3(24, 1.6f, 24));
    Step(1.0f);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(ShowsDetail(g));
}

TEST_F(CityGridFixture, CellsThatBuildTheirContentInTheSameFrameTakeTurnsOneAFrame) {
    // Every detailed cell around the player builds on first sight, and all are due at once.
    std::vector<std::pair<Grid*, int>> builds;
    for (Grid* g : cells.levels[1]) {
        g->fillContent = [&builds](Grid& cell, int) { builds.emplace_back(&cell, Time::frameCount); };
    }
    Place(Vec3(24, 1.6f, 24));
    Step(1.0f);
    ASSERT_GE(builds.size(), 4u) << "the near ring has several detailed cells";
    for (size_t i = 1; i < builds.size(); ++i)
        EXPECT_GT(builds[i].second, builds[i - 1].second) << "two cells built in one frame";
    // Shown as soon as each is built: none waits for the whole ring.
    for (const auto& [cell, frame] : builds)
        EXPECT_TRUE(ShowsDetail(*cell));
    // Built once: a later change of a built cell does not build again.
    const size_t once = builds.size();
    you->UpdateGrids(false);
    Step(1.0f);
    EXPECT_EQ(builds.size(), once);
}
