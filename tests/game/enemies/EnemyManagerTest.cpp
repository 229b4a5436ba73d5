/*
 * Checks how the enemy registry answers questions about the nearest, farthest and visible enemies.
 * Most queries rank by the distance and the two sight flags stored in each enemy, which the tests
 * set by hand, while the radius query measures positions at the moment of the call. Results come
 * back as a map whose order is the ranking, so they are compared as ordered lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "support/EnemyWorld.h"

namespace {
struct Registry : testing::Test {
    EnemyWorld w;

    // Hyenas standing still 100 units away; the registry's values are set by hand, as the walk
    // would have measured them.
    std::vector<Enemy*> Make(const std::vector<float>& distances) {
        std::vector<Enemy*> out;
        for (float d : distances) {
            Enemy& e = w.Place(EnemyType::Hyena, 1, Vec3(static_cast<float>(out.size()) * 3, 0, 100));
            e.DistanceWIthDizor = d;
            e.InSite = e.ReachRay = true;
            out.push_back(&e);
        }
        return out;
    }

    // Keeps the map's own order and checks on the way that each entry is filed under its enemy's
    // id.
    static std::vector<Enemy*> Members(const EnemyMap& map) {
        std::vector<Enemy*> out;
        for (const auto& [id, e] : map) {
            EXPECT_EQ(id, e->ThingId);
            out.push_back(e.get());
        }
        return out;
    }
};
}  // namespace

TEST_F(Registry, RangeQueriesRankNearestFirstIncludeTheBoundAndStopAtTheCount) {
    const auto e = Make({30, 10, 20});
    struct Case {
        float range;
        int take;
        std::vector<Enemy*> expect;
    };
    // With 30, 10 and 20 stored, a range of 20 takes in the enemy at exactly 20, while 9.99 misses
    // the one at 10. A count of 0 or less gives nothing.
    for (const Case& c : {Case{20, 5, {e[1], e[2]}}, Case{20, 1, {e[1]}}, Case{9.99f, 5, {}},
                          Case{100, 0, {}}, Case{100, -1, {}}, Case{100, 3, {e[1], e[2], e[0]}}}) {
        EXPECT_EQ(Members(w.enemies->GetReachRayAndInDistanceEnmey(c.range, c.take)), c.expect) << c.range;
        EXPECT_EQ(Members(w.enemies->GetInSiteAndInDistanceEnmey(c.range, c.take)), c.expect) << c.range;
    }
    // Each flag is switched off on a different enemy, so each query has to look at its own flag
    // and ignore the other.
    e[1]->ReachRay = false;
    e[2]->InSite = false;
    EXPECT_EQ(Members(w.enemies->GetReachRayAndInDistanceEnmey(100, 5)), (std::vector<Enemy*>{e[2], e[0]}));
    EXPECT_EQ(Members(w.enemies->GetInSiteAndNearestEnmey(5)), (std::vector<Enemy*>{e[1], e[0]}));
    EXPECT_EQ(w.enemies->GetInSiteAndNearestEnmey(), e[1]);
}

TEST_F(Registry, TiesKeepRegistryOrderAndTheFarthestComesFirst) {
    const auto e = Make({25, 40, 40, 5});
    // Two enemies share 40 and the one registered first wins. Once it is removed below, the second
    // takes its place.
    EXPECT_EQ(w.enemies->GetFarestEnmey(), e[1]);
    EXPECT_EQ(Members(w.enemies->GetInSiteAndNearestEnmey(4)), (std::vector<Enemy*>{e[3], e[0], e[1], e[2]}));
    // Re-adding an entry keeps its place.
    w.enemies->AddEnemy(*e[1]);
    EXPECT_EQ(w.enemies->Count(), 4);
    EXPECT_EQ(w.enemies->GetFarestEnmey(), e[1]);
    w.enemies->RemoveEnemy(*e[1]);
    w.enemies->RemoveEnemy(*e[1]);  // not registered any more: no error
    EXPECT_EQ(w.enemies->GetFarestEnmey(), e[2]);
}

TEST_F(Registry, ANewEnemyCountsAsTenAwayAndIsNeverASightOrRayResult) {
    // The stored 9 lies just under the 10 a new enemy starts with, so the new one ranks as
    // farthest although neither value matches where they stand.
    Enemy& far = *Make({9})[0];
    Enemy& fresh = w.Place(EnemyType::Giraffe, 1, Vec3(0, 0, 120));
    EXPECT_EQ(fresh.DistanceWIthDizor, 10);
    EXPECT_FALSE(fresh.InSite || fresh.ReachRay);
    EXPECT_EQ(w.enemies->GetFarestEnmey(), &fresh);
    EXPECT_EQ(Members(w.enemies->GetReachRayAndInDistanceEnmey(100, 5)), (std::vector<Enemy*>{&far}));
}

TEST_F(Registry, TheRadiusQueryMeasuresPositionsNow) {
    std::vector<Enemy*> e;
    // The blast is at x 0, so each x is also the distance: 7.5 lies on the bound and counts, 7.6
    // does not.
    for (float x : {3.0f, 1.0f, 7.5f, 7.6f, 2.0f})
        e.push_back(&w.Place(EnemyType::Hyena, 1, Vec3(x, 0, 100)));
    const Vec3 blast(0, 0, 100);
    EXPECT_EQ(Members(w.enemies->GetInDistanceEnmey(blast, 7.5f, 3)),
              (std::vector<Enemy*>{e[1], e[4], e[0]}));
    EXPECT_EQ(Members(w.enemies->GetInDistanceEnmey(blast, 7.5f, 9)),
              (std::vector<Enemy*>{e[1], e[4], e[0], e[2]}));
    // No frame runs after the move, so the changed answer can only come from reading the position
    // during the call.
    e[1]->transform().SetPosition(Vec3(50, 0, 100));
    EXPECT_EQ(Members(w.enemies->GetInDistanceEnmey(blast, 7.5f, 3)),
              (std::vector<Enemy*>{e[4], e[0], e[2]}));
}

TEST_F(Registry, DestroyedEnemiesAreSkippedAndAnEmptyRegistryAnswersNothing) {
    const auto e = Make({5, 6});
    // Destroyed without being unregistered first. From here on e[0] dangles and must not be used.
    DestroyImmediate(e[0]->sceneObject());
    EXPECT_EQ(w.enemies->GetFarestEnmey(), e[1]);
    EXPECT_EQ(w.enemies->GetInSiteAndNearestEnmey(3).size(), 1u);
    w.enemies->RemoveEnemy(*e[1]);
    // Empties whatever entry the destroyed enemy may have left, so the checks below meet a truly
    // empty registry.
    w.enemies->Enemys.clear();
    EXPECT_EQ(w.enemies->GetFarestEnmey(), nullptr);
    EXPECT_EQ(w.enemies->GetInSiteAndNearestEnmey(), nullptr);
    EXPECT_TRUE(w.enemies->GetInDistanceEnmey(Vec3::zero(), 1000, 5).empty());
}
