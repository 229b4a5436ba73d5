/*
 * Checks the catalogue that gives each enemy kind its base values, scales them by level, and picks
 * and builds an enemy for a distance. Power and durability grow by a tenth per level above 1 and
 * the coin award by a fifth; distance decides which kinds are allowed and at what level. A choice
 * becomes an enemy only through the kind's template, so the later tests set templates before they
 * create anything. The random choices are checked by drawing many times, or by seeding the
 * generator before each draw.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyKinds.h"
#include "scene/Engine.h"

namespace {
// One expected result of the level rule. The values are written as hexadecimal floats so that no
// decimal rounding creeps in: 0x1.ep+3 is 1.875 times 8, or 15, and 0x1.9p+6 is 1.5625 times 64,
// or 100. Levels 0 and 1 have equal rows because scaling starts at level 2.
struct Pinned {
    EnemyType kind;
    int level;
    float power, durability, coin;
};

// Worked out independently with single-precision rounding after every operation.
const Pinned kPinned[] = {
    {EnemyType::Cheetah, 0, 0x1.ep+3f, 0x1.9p+6f, 0x1.9p+6f},
    {EnemyType::Cheetah, 1, 0x1.ep+3f, 0x1.9p+6f, 0x1.9p+6f},
    {EnemyType::Cheetah, 2, 0x1.08p+4f, 0x1.b8p+6f, 0x1.ep+6f},
    {EnemyType::Cheetah, 5, 0x1.5f624ep+4f, 0x1.24d1ecp+7f, 0x1.9eb852p+7f},
    {EnemyType::Cheetah, 10, 0x1.1af426p+5f, 0x1.d796ecp+7f, 0x1.01fd2ep+9f},
    {EnemyType::Giraffe, 0, 0x1.4p+4f, 0x1.2cp+7f, 0x1.2cp+7f},
    {EnemyType::Giraffe, 1, 0x1.4p+4f, 0x1.2cp+7f, 0x1.2cp+7f},
    {EnemyType::Giraffe, 2, 0x1.6p+4f, 0x1.4ap+7f, 0x1.68p+7f},
    {EnemyType::Giraffe, 5, 0x1.d48314p+4f, 0x1.b73aep+7f, 0x1.370a3ep+8f},
    {EnemyType::Giraffe, 10, 0x1.79458ap+5f, 0x1.61b13p+8f, 0x1.82fbc8p+9f},
    {EnemyType::Gorilla, 0, 0x1.ep+4f, 0x1.2cp+8f, 0x1.2cp+8f},
    {EnemyType::Gorilla, 1, 0x1.ep+4f, 0x1.2cp+8f, 0x1.2cp+8f},
    {EnemyType::Gorilla, 2, 0x1.08p+5f, 0x1.4ap+8f, 0x1.68p+8f},
    {EnemyType::Gorilla, 5, 0x1.5f624ep+5f, 0x1.b73aep+8f, 0x1.370a3ep+9f},
    {EnemyType::Gorilla, 10, 0x1.1af426p+6f, 0x1.61b13p+9f, 0x1.82fbc8p+10f},
    {EnemyType::Hyena, 0, 0x1.4p+3f, 0x1.9p+6f, 0x1.9p+6f},
    {EnemyType::Hyena, 1, 0x1.4p+3f, 0x1.9p+6f, 0x1.9p+6f},
    {EnemyType::Hyena, 2, 0x1.6p+3f, 0x1.b8p+6f, 0x1.ep+6f},
    {EnemyType::Hyena, 5, 0x1.d48314p+3f, 0x1.24d1ecp+7f, 0x1.9eb852p+7f},
    {EnemyType::Hyena, 10, 0x1.79458ap+4f, 0x1.d796ecp+7f, 0x1.01fd2ep+9f},
    {EnemyType::Robo, 0, 0x1.ep+3f, 0x1.f4p+10f, 0x1.f4p+10f},
    {EnemyType::Robo, 1, 0x1.ep+3f, 0x1.f4p+10f, 0x1.f4p+10f},
    {EnemyType::Robo, 2, 0x1.08p+4f, 0x1.13p+11f, 0x1.2cp+11f},
    {EnemyType::Robo, 5, 0x1.5f624ep+4f, 0x1.6e0666p+11f, 0x1.033334p+12f},
    {EnemyType::Robo, 10, 0x1.1af426p+5f, 0x1.26be54p+12f, 0x1.427c7cp+13f},
    {EnemyType::Creature, 0, 0x1.4p+4f, 0x1.f4p+8f, 0x1.f4p+8f},
    {EnemyType::Creature, 1, 0x1.4p+4f, 0x1.f4p+8f, 0x1.f4p+8f},
    {EnemyType::Creature, 2, 0x1.6p+4f, 0x1.13p+9f, 0x1.2cp+9f},
    {EnemyType::Creature, 5, 0x1.d48314p+4f, 0x1.6e0666p+9f, 0x1.033334p+10f},
    {EnemyType::Creature, 10, 0x1.79458ap+5f, 0x1.26be54p+10f, 0x1.427c7cp+11f},
    {EnemyType::Monster, 0, 0x1.9p+6f, 0x1.f4p+11f, 0x1.f4p+11f},
    {EnemyType::Monster, 1, 0x1.9p+6f, 0x1.f4p+11f, 0x1.f4p+11f},
    {EnemyType::Monster, 2, 0x1.b8p+6f, 0x1.13p+12f, 0x1.2cp+12f},
    {EnemyType::Monster, 5, 0x1.24d1ecp+7f, 0x1.6e0666p+12f, 0x1.033334p+13f},
    {EnemyType::Monster, 10, 0x1.d796ecp+7f, 0x1.26be54p+13f, 0x1.427c7cp+14f},
    {EnemyType::Man, 0, 0x1.ep+4f, 0x1.9p+7f, 0x1.9p+7f},
    {EnemyType::Man, 1, 0x1.ep+4f, 0x1.9p+7f, 0x1.9p+7f},
    {EnemyType::Man, 2, 0x1.08p+5f, 0x1.b8p+7f, 0x1.ep+7f},
    {EnemyType::Man, 5, 0x1.5f624ep+5f, 0x1.24d1ecp+8f, 0x1.9eb852p+8f},
    {EnemyType::Man, 10, 0x1.1af426p+6f, 0x1.d796ecp+8f, 0x1.01fd2ep+10f},
    {EnemyType::Trex, 0, 0x1.ep+5f, 0x1.f4p+9f, 0x1.f4p+9f},
    {EnemyType::Trex, 1, 0x1.ep+5f, 0x1.f4p+9f, 0x1.f4p+9f},
    {EnemyType::Trex, 2, 0x1.08p+6f, 0x1.13p+10f, 0x1.2cp+10f},
    {EnemyType::Trex, 5, 0x1.5f624ep+6f, 0x1.6e0666p+10f, 0x1.033334p+11f},
    {EnemyType::Trex, 10, 0x1.1af426p+7f, 0x1.26be54p+11f, 0x1.427c7cp+12f},
    {EnemyType::Shark, 0, 0x1.4p+4f, 0x1.9p+7f, 0x1.9p+7f},
    {EnemyType::Shark, 1, 0x1.4p+4f, 0x1.9p+7f, 0x1.9p+7f},
    {EnemyType::Shark, 2, 0x1.6p+4f, 0x1.b8p+7f, 0x1.ep+7f},
    {EnemyType::Shark, 5, 0x1.d48314p+4f, 0x1.24d1ecp+8f, 0x1.9eb852p+8f},
    {EnemyType::Shark, 10, 0x1.79458ap+5f, 0x1.d796ecp+8f, 0x1.01fd2ep+10f},
};

// Comparing bit patterns allows no tolerance at all, so even a different order of multiplications
// that rounds otherwise is caught. It would also tell 0.0 from -0.0.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

class EnemyCatalogue : public ::testing::Test {
protected:
    Scene scene;
    // Must stay below the scene, because members are initialised in the order of their declaration
    // and this one creates its object in that scene.
    EnemyDefine& define = scene.CreateObject("EnemyDefine").AddComponent<EnemyDefine>();

    // How often each (kind, level) comes up in `draws` choices at `distance`.
    std::map<std::pair<EnemyType, int>, int> Draw(float distance, int draws = 2000) {
        std::map<std::pair<EnemyType, int>, int> seen;
        for (int i = 0; i < draws; ++i) {
            const EnemyChoice c = define.ChooseValidEnemy(distance);
            // A pair seen for the first time starts at zero, so pairs that never come up are
            // absent from the map rather than present with a count of 0.
            ++seen[{c.kind, c.level}];
        }
        return seen;
    }
};

// Drops the counts, for tests that ask which pairs can occur and not how often.
std::set<std::pair<EnemyType, int>> Keys(const std::map<std::pair<EnemyType, int>, int>& seen) {
    std::set<std::pair<EnemyType, int>> keys;
    for (const auto& [key, count] : seen)
        keys.insert(key);
    return keys;
}
}  // namespace

TEST_F(EnemyCatalogue, LevelRuleMatchesToTheLastBit) {
    for (const Pinned& p : kPinned) {
        const EnemyPerformance r = define.GetEnemyConsiderLevel(p.kind, p.level);
        EXPECT_EQ(Bits(r.Power), Bits(p.power)) << static_cast<int>(p.kind) << " at " << p.level;
        EXPECT_EQ(Bits(r.Durability), Bits(p.durability)) << static_cast<int>(p.kind) << " at " << p.level;
        EXPECT_EQ(Bits(r.Coin), Bits(p.coin)) << static_cast<int>(p.kind) << " at " << p.level;
        // The scaled result carries rank 0 whatever the table says; the cheetah's table entry, for
        // one, has rank 2. Read ranks from the table.
        EXPECT_EQ(r.Rank, 0);
    }
}

TEST_F(EnemyCatalogue, WorkedExamples) {
    EXPECT_TRUE(define.Initialized);  // built when the component was created
    // Level 3 means two steps up: 15 x 1.1 x 1.1 is 18.15, 100 x 1.21 is 121 and 100 x 1.44 is
    // 144.
    const EnemyPerformance c3 = define.GetEnemyConsiderLevel(EnemyType::Cheetah, 3);
    EXPECT_FLOAT_EQ(c3.Power, 18.15f);
    EXPECT_FLOAT_EQ(c3.Durability, 121);
    EXPECT_FLOAT_EQ(c3.Coin, 144);
    EXPECT_TRUE(c3.Active);
    const EnemyPerformance c10 = define.GetEnemyConsiderLevel(EnemyType::Cheetah, 10);
    EXPECT_FLOAT_EQ(c10.Power, 35.369213f);
    EXPECT_FLOAT_EQ(c10.Durability, 235.79477f);
    EXPECT_FLOAT_EQ(c10.Coin, 515.97797f);
    // The fraction is cut, not rounded: 515.98 pays 515.
    EXPECT_EQ(static_cast<int>(c10.Coin), 515);
    const EnemyPerformance m2 = define.GetEnemyConsiderLevel(EnemyType::Monster, 2);
    EXPECT_EQ(m2.Power, 110);
    EXPECT_EQ(m2.Durability, 4400);
    EXPECT_EQ(m2.Coin, 4800);
    // Levels of 1 and below, negative ones included, return the base values untouched and leave
    // Active false. The scaled results in this test have it true.
    for (int level : {-3, 0, 1}) {
        const EnemyPerformance h = define.GetEnemyConsiderLevel(EnemyType::Hyena, level);
        EXPECT_EQ(h.Power, 10);
        EXPECT_EQ(h.Durability, 100);
        EXPECT_EQ(h.Coin, 100);
        EXPECT_FALSE(h.Active);
    }
    const EnemyPerformance s2 = define.GetEnemyConsiderLevel(EnemyType::Shark, 2);
    EXPECT_FLOAT_EQ(s2.Power, 22);
    EXPECT_FLOAT_EQ(s2.Durability, 220);
    EXPECT_FLOAT_EQ(s2.Coin, 240);
    EXPECT_TRUE(s2.Active);
    // The table itself stays at level 1.
    EXPECT_EQ(define.EnemyDics.at(EnemyType::Cheetah).Power, 15);
    EXPECT_EQ(define.EnemyDics.at(EnemyType::Cheetah).Rank, 2);
}

TEST_F(EnemyCatalogue, KindsAndLevelsByDistance) {
    using E = EnemyType;
    // Every 50 units open one more step. Both 0 and 49.9 lie in step 0, where only two kinds are
    // allowed, and 50 itself already belongs to step 1.
    EXPECT_EQ(Keys(Draw(0)), (std::set<std::pair<E, int>>{{E::Giraffe, 1}, {E::Hyena, 1}}));
    EXPECT_EQ(Keys(Draw(49.9f)), (std::set<std::pair<E, int>>{{E::Giraffe, 1}, {E::Hyena, 1}}));
    EXPECT_EQ(Keys(Draw(50)),
              (std::set<std::pair<E, int>>{{E::Giraffe, 2}, {E::Gorilla, 1}, {E::Hyena, 2}, {E::Man, 1}}));
    EXPECT_EQ(Keys(Draw(99.99f)),
              (std::set<std::pair<E, int>>{{E::Giraffe, 2}, {E::Gorilla, 1}, {E::Hyena, 2}, {E::Man, 1}}));
    // 360 lies in step 7, and a kind's level is the step less its rank plus 1: the cheetah, with
    // rank 2, comes at level 6, and the monster has only just become possible at level 1. With ten
    // equally likely kinds, 2000 draws practically never miss one.
    EXPECT_EQ(Keys(Draw(360)), (std::set<std::pair<E, int>>{{E::Cheetah, 6},
                                                            {E::Giraffe, 8},
                                                            {E::Gorilla, 7},
                                                            {E::Hyena, 8},
                                                            {E::Robo, 4},
                                                            {E::Creature, 2},
                                                            {E::Monster, 1},
                                                            {E::Man, 7},
                                                            {E::Trex, 3},
                                                            {E::Shark, 5}}));
}

TEST_F(EnemyCatalogue, OneDrawIndexesTheValidKindsInTableOrder) {
    // The order matters, since the drawn number is used as an index into this list.
    const EnemyType valid[] = {EnemyType::Cheetah, EnemyType::Giraffe, EnemyType::Gorilla, EnemyType::Hyena,
                               EnemyType::Man};  // at 100..149 units
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        const int index = Random::Range(5);
        // Seeding again replays the same random number, so the choice must start with the same
        // draw from five. An extra draw before it, or another order of the kinds, would break the
        // match.
        Random::InitState(seed);
        EXPECT_EQ(define.ChooseValidEnemy(120).kind, valid[index]) << "seed " << seed;
    }
    // Every valid kind is drawn about equally often.
    const auto seen = Draw(120, 5000);
    for (const auto& [key, count] : seen)
        EXPECT_NEAR(count, 1000, 150) << static_cast<int>(key.first);
}

TEST_F(EnemyCatalogue, TemplatesAndInstantiation) {
    define.Shark = Template("SharkBody", [](SceneObject&) {});
    define.Hyena = Template("HyenaBody", [](SceneObject&) {});
    // Numbers outside the enum fall back to the shark's template, while a real kind without a
    // template, such as Trex below, gives an empty one.
    EXPECT_EQ(define.GetTemplate(static_cast<EnemyType>(42)).name(), "SharkBody");
    EXPECT_EQ(define.GetTemplate(static_cast<EnemyType>(-1)).name(), "SharkBody");
    EXPECT_EQ(define.GetTemplate(EnemyType::Hyena).name(), "HyenaBody");
    EXPECT_FALSE(define.GetTemplate(EnemyType::Trex));

    // Near the origin only giraffes and hyenas come; giraffes have no template here, so every
    // enemy made is a hyena, initialized and at the level of the distance.
    define.Hyena = Template("HyenaBody", [](SceneObject& root) { EnemyKinds::Add(root, EnemyType::Hyena); });
    // If a giraffe could still be picked, half of the calls would be expected to pick one, so 50
    // rounds would expose it.
    for (int i = 0; i < 50; ++i) {
        Enemy* enemy = define.CreateValidEnemy(10);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->enemyType, EnemyType::Hyena);
        EXPECT_EQ(enemy->sceneObject().name, "HyenaBody");
        EXPECT_EQ(enemy->transform().parent(), nullptr);
        // 36 characters is the length of a GUID written with hyphens.
        EXPECT_EQ(enemy->ThingId.size(), 36u);
        EXPECT_EQ(enemy->nameLevel, "1");
        EXPECT_EQ(enemy->MaxDurability, 100);
    }
    // A requested level is applied as it stands, without any distance: seven steps up from 100
    // give about 194.9, and the enemy starts at full durability.
    Enemy* far = define.CreateEnemy(EnemyType::Hyena, 8);
    ASSERT_NE(far, nullptr);
    EXPECT_FLOAT_EQ(far->Durability, define.GetEnemyConsiderLevel(EnemyType::Hyena, 8).Durability);
    EXPECT_EQ(far->Durability, far->MaxDurability);
    // A missing template is an ordinary outcome reported as null, so callers have to check the
    // result.
    EXPECT_EQ(define.CreateEnemy(EnemyType::Trex, 1), nullptr);
    // A template that carries no enemy is bad content: nothing is left in the scene for it.
    define.Trex = Template("Rock", [](SceneObject&) {});
    EXPECT_EQ(define.CreateEnemy(EnemyType::Trex, 1), nullptr);
    EXPECT_EQ(scene.Find("Rock"), nullptr);
}

TEST_F(EnemyCatalogue, NoKindWithoutATemplateIsEverSpawned) {
    // As in the game until the sea has its behaviour: every kind but the shark.
    for (int kind = 0; kind < 9; ++kind)
        define.SetTemplate(static_cast<EnemyType>(kind), Template("Body", [kind](SceneObject& root) {
                               EnemyKinds::Add(root, static_cast<EnemyType>(kind));
                           }));
    std::set<EnemyType> seen;
    // At 400 units even the highest rank is allowed, so the shark is kept out only by its missing
    // template. With nine kinds left, 400 tries practically never miss one.
    for (int i = 0; i < 400; ++i)
        if (Enemy* e = define.CreateValidEnemy(400)) seen.insert(e->enemyType);
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_FALSE(seen.contains(EnemyType::Shark));
    define.Giraffe = Template();
    define.Hyena = Template();
    // At 10 units only the two kinds just emptied are allowed, so nothing can be built and the
    // answer is null.
    EXPECT_EQ(define.CreateValidEnemy(10), nullptr);
}

TEST_F(EnemyCatalogue, StrangeDistancesStillGiveAKind) {
    // Converting NaN or 1e30 to an int is undefined in C++, and a negative distance would lead to
    // a step below 0. Whatever the input, the level must not fall under 1.
    for (float d : {-5.0f, std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
        const EnemyChoice c = define.ChooseValidEnemy(d);
        EXPECT_GE(c.level, 1);
    }
}
