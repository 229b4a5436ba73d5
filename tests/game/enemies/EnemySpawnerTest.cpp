#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "game/core/Enemys.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/settings/EnemyAmount.h"
#include "navigation/NavMesh.h"
#include "navigation/NavTriangleSource.h"
#include "support/EnemyWorld.h"

namespace {
struct Spawning : testing::Test {
    EnemyWorld w;
    EnemyAmount* amount = nullptr;
    EnemySpawner* spawner = nullptr;

    void Cap(int max) {
        if (!amount) {
            amount = &w.scene.CreateObject("EnemyAmount").AddComponent<EnemyAmount>();
            amount->Initalized = true;
        }
        amount->MaxEnemyAmount = max;
    }
    // Started after the walk has measured what stands around, so that the first round of the
    // timer sees true distances.
    void StartSpawner() { spawner = &w.scene.CreateObject("EnemySpawner").AddComponent<EnemySpawner>(); }
    // Wanderers that stay put while unseen and far: one every 5 units going out from Dizor.
    std::vector<Ref<Enemy>> Crowd(int n, float first) {
        std::vector<Ref<Enemy>> out;
        for (int i = 0; i < n; ++i)
            out.emplace_back(w.Place(EnemyType::Giraffe, 1, Vec3(0, 0, -(first + 5.0f * i))));
        w.Run(0.5f);
        return out;
    }
    int Alive(const std::vector<Ref<Enemy>>& crowd) const {
        int n = 0;
        for (const auto& e : crowd)
            n += e && !e->Dead && w.enemies->GetFarestEnmey() && InRegistry(*e);
        return n;
    }
    // An enemy culled a while ago may be destroyed already: then it is surely out of the registry.
    bool InRegistry(const Ref<Enemy>& e) const { return e && InRegistry(*e); }
    bool InRegistry(const Enemy& e) const {
        for (const auto& [id, r] : w.enemies->Enemys)
            if (r.get() == &e) return true;
        return false;
    }
};
}  // namespace

TEST_F(Spawning, AboveTheCapTheFarthestGoesOneASecond) {
    Cap(10);
    auto crowd = Crowd(12, 22);  // 22 .. 77 units: the last one is also too far
    StartSpawner();
    w.Run(1.02f);
    // The far cull and the cap both took one, farthest first.
    EXPECT_EQ(w.enemies->Count(), 10);
    EXPECT_FALSE(InRegistry(crowd[11]));
    EXPECT_FALSE(InRegistry(crowd[10]));
    w.Run(1.02f);
    EXPECT_EQ(w.enemies->Count(), 10);  // at the cap and none beyond 70: nothing leaves or comes
    EXPECT_TRUE(InRegistry(crowd[9]));

    // The setting lowered from 10 to 7 trims one a second, farthest first.
    Cap(7);
    for (int expect : {9, 8, 7, 7}) {
        w.Run(1.02f);
        EXPECT_EQ(w.enemies->Count(), expect);
    }
    EXPECT_FALSE(InRegistry(crowd[7]));
    EXPECT_TRUE(InRegistry(crowd[6]));
}

TEST_F(Spawning, BelowTheCapOneComesEachSecondOnTheMeshAroundDizor) {
    Cap(10);
    Crowd(7, 22);
    StartSpawner();
    std::set<EnemyType> kinds;
    for (int expect : {8, 9, 10, 10}) {
        w.Run(1.02f);
        ASSERT_EQ(w.enemies->Count(), expect);
        for (const auto& [id, e] : w.enemies->Enemys) {
            kinds.insert(e->enemyType);
            EXPECT_EQ(e->nameLevel, "1");  // near the origin everything is level 1
        }
    }
    EXPECT_TRUE(std::includes(std::set{EnemyType::Giraffe, EnemyType::Hyena}.begin(),
                              std::set{EnemyType::Giraffe, EnemyType::Hyena}.end(), kinds.begin(),
                              kinds.end()));
    // Newcomers hang under the container, between 40 and 70 units away on the mesh.
    const Transform& container = Enemys::Ins(w.scene)->transform();
    int placed = 0;
    for (const auto& [id, e] : w.enemies->Enemys) {
        if (e->transform().parent() != &container) continue;
        ++placed;
        const Vec3 p = e->transform().position();
        const float d = Vec3(p.x, 0, p.z).Magnitude();
        EXPECT_GT(d, 35.0f);
        EXPECT_LT(d, 72.0f);
        EXPECT_TRUE(w.nav->SamplePosition(p, 0.5f));
    }
    EXPECT_EQ(placed, 3);
}

TEST_F(Spawning, FarFromTheOriginTheKindsAndLevelsGrow) {
    EnemyWorld far(Vec3(0, 0, 180));  // band 3
    EnemyAmount& cap = far.scene.CreateObject("EnemyAmount").AddComponent<EnemyAmount>();
    cap.Initalized = true;
    cap.MaxEnemyAmount = 30;
    far.scene.CreateObject("EnemySpawner").AddComponent<EnemySpawner>();
    far.Run(25.5f);
    std::set<EnemyType> kinds;
    for (const auto& [id, e] : far.enemies->Enemys) {
        kinds.insert(e->enemyType);
        const int rank = static_cast<int>(far.define->EnemyDics.at(e->enemyType).Rank);
        // Dizor stands still, so every one came at the band of 180 units.
        EXPECT_EQ(e->nameLevel, std::to_string(3 - rank + 1));
    }
    EXPECT_TRUE(kinds.contains(EnemyType::Cheetah));
    EXPECT_FALSE(kinds.contains(EnemyType::Robo));
}

TEST_F(Spawning, NoMeshAtTheSpotNoEnemy) {
    // An island of mesh around Dizor: every spot 45 to 65 units out is more than 5 from it.
    auto island = std::make_unique<NavTriangleSource>();
    island->AddBox(Vec3(0, -0.5f, 0), Vec3(60, 1, 60));
    NavTriangleSource* source = island.get();
    w.nav->SetSource(std::move(island));
    w.nav->Configure(w.nav->settings());
    Cap(10);
    StartSpawner();
    w.Run(5.1f);
    EXPECT_EQ(w.enemies->Count(), 0);
    EXPECT_FALSE(spawner->GetSpawnPoint());
    // A ring of walkable ground out there brings them.
    source->AddBox(Vec3(0, -0.5f, 0), Vec3(150, 1, 150));
    w.nav->Invalidate(Bounds(Vec3::zero(), Vec3(200, 10, 200)));
    w.Run(3.1f);
    EXPECT_EQ(w.enemies->Count(), 3);
}
