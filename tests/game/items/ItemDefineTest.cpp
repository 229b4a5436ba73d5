/*
 * Checks the records ItemDefine works out from a kind and a level, and its look-ups of icons and
 * templates. One test compares a table of exact bit patterns field by field, and another spells
 * out readable figures that show the rules behind them. The rest cover the catalogue's own state,
 * kinds outside it and a very large level. Each test gets its own scene with one ItemDefine in it,
 * so nothing a test assigns to that component reaches the next one. A change to a growth rule, a
 * limit or a base figure has to be carried into both the table and the readable examples.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>

#include "game/items/ItemDefine.h"
#include "render/Texture2D.h"
#include "scene/Engine.h"

namespace {
// One expected record. The table holds fourteen kinds at levels 0, 1, 2, 5 and 10, and each level
// shows something different: 0 and 1 differ in price only, 2 has one step of growth, and 5 and 10
// have rounding built up over four and nine steps, with some figures stopped at their limits. For
// instance the revolver's aim of 250 grows to about 879 at level 10, so AimX keeps that while AimY
// stands at 800. The vehicles other than the tank have 0 for Power, Range and both aims, and the
// arms have 0 for VehiclePower.
struct Pinned {
    ItemType kind;
    // The level asked for, not the number of growth steps: the first step comes at level 2, so
    // level 5 means four of them.
    int level;
    // Price, Power, LockOn, Range, AimX, AimY, Interval, VehiclePower, as exact float bit patterns.
    float values[8];
};

// Worked out independently with single-precision rounding after every operation.
const Pinned kPinned[] = {
    {ItemType::AssaultRifle,
     0,
     {0x1.b58p+12f, 0x1.4p+3f, 0x1p+1f, 0x1.4p+5f, 0x1.9p+7f, 0x1.9p+7f, 0x1.99999ap-3f, 0}},
    {ItemType::AssaultRifle,
     1,
     {0x1.b58p+13f, 0x1.4p+3f, 0x1p+1f, 0x1.4p+5f, 0x1.9p+7f, 0x1.9p+7f, 0x1.99999ap-3f, 0}},
    {ItemType::AssaultRifle,
     2,
     {0x1.482p+14f, 0x1.8p+3f, 0x1.333334p+1f, 0x1.6p+5f, 0x1.ccp+7f, 0x1.ccp+7f, 0x1.70a3d6p-3f, 0}},
    {ItemType::AssaultRifle,
     5,
     {0x1.482p+15f, 0x1.4bc6a6p+4f, 0x1.096bbap+2f, 0x1.d48314p+5f, 0x1.5dcd1ep+8f, 0x1.5dcd1ep+8f,
      0x1.0cbd1p-3f, 0}},
    {ItemType::AssaultRifle,
     10,
     {0x1.2cc8p+16f, 0x1.9cc848p+5f, 0x1.4a39d8p+3f, 0x1.79458ap+6f, 0x1.5fc9a2p+9f, 0x1.5fc9a2p+9f,
      0x1.99999ap-4f, 0}},
    {ItemType::FlameThrower,
     0,
     {0x1.194p+12f, 0x1.4p+4f, 0x1p+1f, 0x1.4p+3f, 0x1.2cp+7f, 0x1.2cp+7f, 0x1.99999ap-2f, 0}},
    {ItemType::FlameThrower,
     1,
     {0x1.194p+13f, 0x1.4p+4f, 0x1p+1f, 0x1.4p+3f, 0x1.2cp+7f, 0x1.2cp+7f, 0x1.99999ap-2f, 0}},
    {ItemType::FlameThrower,
     2,
     {0x1.a5ep+13f, 0x1.8p+4f, 0x1.333334p+1f, 0x1.6p+3f, 0x1.59p+7f, 0x1.59p+7f, 0x1.70a3d6p-2f, 0}},
    {ItemType::FlameThrower,
     5,
     {0x1.a5ep+14f, 0x1.4bc6a6p+5f, 0x1.096bbap+2f, 0x1.d48314p+3f, 0x1.0659d8p+8f, 0x1.0659d8p+8f,
      0x1.0cbd1p-2f, 0}},
    {ItemType::FlameThrower,
     10,
     {0x1.82b8p+15f, 0x1.9cc848p+6f, 0x1.4a39d8p+3f, 0x1.79458ap+4f, 0x1.07d73cp+9f, 0x1.07d73cp+9f,
      0x1.3d5ffp-3f, 0}},
    {ItemType::GolfClub,
     0,
     {0x1.9p+7f, 0x1.4p+5f, 0x1p+1f, 0x1.4p+2f, 0x1.2cp+9f, 0x1.2cp+9f, 0x1.99999ap-4f, 0}},
    {ItemType::GolfClub,
     1,
     {0x1.9p+8f, 0x1.4p+5f, 0x1p+1f, 0x1.4p+2f, 0x1.2cp+9f, 0x1.2cp+9f, 0x1.99999ap-4f, 0}},
    {ItemType::GolfClub,
     2,
     {0x1.2cp+9f, 0x1.8p+5f, 0x1.333334p+1f, 0x1.6p+2f, 0x1.59p+9f, 0x1.59p+9f, 0x1.99999ap-4f, 0}},
    {ItemType::GolfClub,
     5,
     {0x1.2cp+10f, 0x1.4bc6a6p+6f, 0x1.096bbap+2f, 0x1.d48314p+2f, 0x1.f4p+9f, 0x1.9p+9f, 0x1.99999ap-4f, 0}},
    {ItemType::GolfClub,
     10,
     {0x1.13p+11f, 0x1.9cc848p+7f, 0x1.4a39d8p+3f, 0x1.79458ap+3f, 0x1.f4p+9f, 0x1.9p+9f, 0x1.99999ap-4f, 0}},
    {ItemType::Handgun, 0, {0x1.9p+9f, 0x1.4p+3f, 0x1p+1f, 0x1.ep+3f, 0x1.9p+6f, 0x1.9p+6f, 0x1p-1f, 0}},
    {ItemType::Handgun, 1, {0x1.9p+10f, 0x1.4p+3f, 0x1p+1f, 0x1.ep+3f, 0x1.9p+6f, 0x1.9p+6f, 0x1p-1f, 0}},
    {ItemType::Handgun,
     2,
     {0x1.2cp+11f, 0x1.8p+3f, 0x1.333334p+1f, 0x1.08p+4f, 0x1.ccp+6f, 0x1.ccp+6f, 0x1.ccccccp-2f, 0}},
    {ItemType::Handgun,
     5,
     {0x1.2cp+12f, 0x1.4bc6a6p+4f, 0x1.096bbap+2f, 0x1.5f624ep+4f, 0x1.5dcd1ep+7f, 0x1.5dcd1ep+7f,
      0x1.4fec54p-2f, 0}},
    {ItemType::Handgun,
     10,
     {0x1.13p+13f, 0x1.9cc848p+5f, 0x1.4a39d8p+3f, 0x1.1af426p+5f, 0x1.5fc9a2p+8f, 0x1.5fc9a2p+8f,
      0x1.8cb7fp-3f, 0}},
    {ItemType::Katana,
     0,
     {0x1.f4p+8f, 0x1.ep+5f, 0x1p+1f, 0x1.cp+2f, 0x1.2cp+9f, 0x1.2cp+9f, 0x1.99999ap-4f, 0}},
    {ItemType::Katana,
     1,
     {0x1.f4p+9f, 0x1.ep+5f, 0x1p+1f, 0x1.cp+2f, 0x1.2cp+9f, 0x1.2cp+9f, 0x1.99999ap-4f, 0}},
    {ItemType::Katana,
     2,
     {0x1.77p+10f, 0x1.2p+6f, 0x1.333334p+1f, 0x1.ecccccp+2f, 0x1.59p+9f, 0x1.59p+9f, 0x1.99999ap-4f, 0}},
    {ItemType::Katana,
     5,
     {0x1.77p+11f, 0x1.f1a9fcp+6f, 0x1.096bbap+2f, 0x1.47f558p+3f, 0x1.f4p+9f, 0x1.9p+9f, 0x1.99999ap-4f, 0}},
    {ItemType::Katana,
     10,
     {0x1.57cp+12f, 0x1.359638p+8f, 0x1.4a39d8p+3f, 0x1.08171p+4f, 0x1.f4p+9f, 0x1.9p+9f, 0x1.99999ap-4f, 0}},
    {ItemType::Revolver, 0, {0x1.f4p+10f, 0x1.9p+4f, 0x1p+1f, 0x1.ep+3f, 0x1.f4p+7f, 0x1.f4p+7f, 0x1p+0f, 0}},
    {ItemType::Revolver, 1, {0x1.f4p+11f, 0x1.9p+4f, 0x1p+1f, 0x1.ep+3f, 0x1.f4p+7f, 0x1.f4p+7f, 0x1p+0f, 0}},
    {ItemType::Revolver,
     2,
     {0x1.77p+12f, 0x1.ep+4f, 0x1.333334p+1f, 0x1.08p+4f, 0x1.1f8p+8f, 0x1.1f8p+8f, 0x1.ccccccp-1f, 0}},
    {ItemType::Revolver,
     5,
     {0x1.77p+13f, 0x1.9eb852p+5f, 0x1.096bbap+2f, 0x1.5f624ep+4f, 0x1.b54066p+8f, 0x1.b54066p+8f,
      0x1.4fec54p-1f, 0}},
    {ItemType::Revolver,
     10,
     {0x1.57cp+14f, 0x1.01fd2ep+7f, 0x1.4a39d8p+3f, 0x1.1af426p+5f, 0x1.b7bc0cp+9f, 0x1.9p+9f, 0x1.8cb7fp-2f,
      0}},
    {ItemType::RocketLauncher,
     0,
     {0x1.d4cp+13f, 0x1.9p+6f, 0x1p+1f, 0x1.9p+6f, 0x1.f4p+7f, 0x1.f4p+7f, 0x1.8p+0f, 0}},
    {ItemType::RocketLauncher,
     1,
     {0x1.d4cp+14f, 0x1.9p+6f, 0x1p+1f, 0x1.9p+6f, 0x1.f4p+7f, 0x1.f4p+7f, 0x1.8p+0f, 0}},
    {ItemType::RocketLauncher,
     2,
     {0x1.5f9p+15f, 0x1.ep+6f, 0x1.333334p+1f, 0x1.b8p+6f, 0x1.1f8p+8f, 0x1.1f8p+8f, 0x1.599998p+0f, 0}},
    {ItemType::RocketLauncher,
     5,
     {0x1.5f9p+16f, 0x1.9eb852p+7f, 0x1.096bbap+2f, 0x1.24d1ecp+7f, 0x1.b54066p+8f, 0x1.b54066p+8f,
      0x1.f7e27ep-1f, 0}},
    {ItemType::RocketLauncher,
     10,
     {0x1.4244p+17f, 0x1.01fd2ep+9f, 0x1.4a39d8p+3f, 0x1.d796ecp+7f, 0x1.b7bc0cp+9f, 0x1.9p+9f,
      0x1.2989f2p-1f, 0}},
    {ItemType::ShotGun,
     0,
     {0x1.77p+11f, 0x1.4p+5f, 0x1p+1f, 0x1.4p+4f, 0x1.c2p+8f, 0x1.c2p+8f, 0x1.8p+0f, 0}},
    {ItemType::ShotGun,
     1,
     {0x1.77p+12f, 0x1.4p+5f, 0x1p+1f, 0x1.4p+4f, 0x1.c2p+8f, 0x1.c2p+8f, 0x1.8p+0f, 0}},
    {ItemType::ShotGun,
     2,
     {0x1.194p+13f, 0x1.8p+5f, 0x1.333334p+1f, 0x1.6p+4f, 0x1.02cp+9f, 0x1.02cp+9f, 0x1.599998p+0f, 0}},
    {ItemType::ShotGun,
     5,
     {0x1.194p+14f, 0x1.4bc6a6p+6f, 0x1.096bbap+2f, 0x1.d48314p+4f, 0x1.8986c2p+9f, 0x1.8986c2p+9f,
      0x1.f7e27ep-1f, 0}},
    {ItemType::ShotGun,
     10,
     {0x1.01dp+15f, 0x1.9cc848p+7f, 0x1.4a39d8p+3f, 0x1.79458ap+5f, 0x1.f4p+9f, 0x1.9p+9f, 0x1.2989f2p-1f,
      0}},
    {ItemType::Sniper, 0, {0x1.f4p+12f, 0x1.9p+6f, 0x1p+1f, 0x1.9p+6f, 0x1.9p+5f, 0x1.9p+5f, 0x1p+0f, 0}},
    {ItemType::Sniper, 1, {0x1.f4p+13f, 0x1.9p+6f, 0x1p+1f, 0x1.9p+6f, 0x1.9p+5f, 0x1.9p+5f, 0x1p+0f, 0}},
    {ItemType::Sniper,
     2,
     {0x1.77p+14f, 0x1.ep+6f, 0x1.333334p+1f, 0x1.b8p+6f, 0x1.ccp+5f, 0x1.ccp+5f, 0x1.ccccccp-1f, 0}},
    {ItemType::Sniper,
     5,
     {0x1.77p+15f, 0x1.9eb852p+7f, 0x1.096bbap+2f, 0x1.24d1ecp+7f, 0x1.5dcd1ep+6f, 0x1.5dcd1ep+6f,
      0x1.4fec54p-1f, 0}},
    {ItemType::Sniper,
     10,
     {0x1.57cp+16f, 0x1.01fd2ep+9f, 0x1.4a39d8p+3f, 0x1.d796ecp+7f, 0x1.5fc9a2p+7f, 0x1.5fc9a2p+7f,
      0x1.8cb7fp-2f, 0}},
    {ItemType::Taser,
     0,
     {0x1.388p+12f, 0x1.ep+4f, 0x1p+1f, 0x1.4p+2f, 0x1.f4p+7f, 0x1.f4p+7f, 0x1.99999ap-3f, 0}},
    {ItemType::Taser,
     1,
     {0x1.388p+13f, 0x1.ep+4f, 0x1p+1f, 0x1.4p+2f, 0x1.f4p+7f, 0x1.f4p+7f, 0x1.99999ap-3f, 0}},
    {ItemType::Taser,
     2,
     {0x1.d4cp+13f, 0x1.2p+5f, 0x1.333334p+1f, 0x1.6p+2f, 0x1.1f8p+8f, 0x1.1f8p+8f, 0x1.70a3d6p-3f, 0}},
    {ItemType::Taser,
     5,
     {0x1.d4cp+14f, 0x1.f1a9fcp+5f, 0x1.096bbap+2f, 0x1.d48314p+2f, 0x1.b54066p+8f, 0x1.b54066p+8f,
      0x1.0cbd1p-3f, 0}},
    {ItemType::Taser,
     10,
     {0x1.adbp+15f, 0x1.359638p+7f, 0x1.4a39d8p+3f, 0x1.79458ap+3f, 0x1.b7bc0cp+9f, 0x1.9p+9f, 0x1.99999ap-4f,
      0}},
    {ItemType::AirPlane, 0, {0x1.d4cp+14f, 0, 0x1p+1f, 0, 0, 0, 0x1.99999ap-4f, 0x1.9p+8f}},
    {ItemType::AirPlane, 1, {0x1.d4cp+15f, 0, 0x1p+1f, 0, 0, 0, 0x1.99999ap-4f, 0x1.9p+8f}},
    {ItemType::AirPlane, 2, {0x1.5f9p+16f, 0, 0x1.333334p+1f, 0, 0, 0, 0x1.99999ap-4f, 0x1.9p+9f}},
    {ItemType::AirPlane, 5, {0x1.5f9p+17f, 0, 0x1.096bbap+2f, 0, 0, 0, 0x1.99999ap-4f, 0x1.9p+12f}},
    {ItemType::AirPlane, 10, {0x1.4244p+18f, 0, 0x1.4a39d8p+3f, 0, 0, 0, 0x1.99999ap-4f, 0x1.9p+17f}},
    {ItemType::Scooter, 0, {0x1.77p+10f, 0, 0x1p+1f, 0, 0, 0, 0x1.99999ap-4f, 0x1.4p+6f}},
    {ItemType::Scooter, 1, {0x1.77p+11f, 0, 0x1p+1f, 0, 0, 0, 0x1.99999ap-4f, 0x1.4p+6f}},
    {ItemType::Scooter, 2, {0x1.194p+12f, 0, 0x1.333334p+1f, 0, 0, 0, 0x1.99999ap-4f, 0x1.4p+7f}},
    {ItemType::Scooter, 5, {0x1.194p+13f, 0, 0x1.096bbap+2f, 0, 0, 0, 0x1.99999ap-4f, 0x1.4p+10f}},
    {ItemType::Scooter, 10, {0x1.01dp+14f, 0, 0x1.4a39d8p+3f, 0, 0, 0, 0x1.99999ap-4f, 0x1.4p+15f}},
    {ItemType::Truck, 0, {0x1.388p+13f, 0, 0x1p+1f, 0, 0, 0, 0x1.99999ap-4f, 0x1.9p+6f}},
    {ItemType::Truck, 1, {0x1.388p+14f, 0, 0x1p+1f, 0, 0, 0, 0x1.99999ap-4f, 0x1.9p+6f}},
    {ItemType::Truck, 2, {0x1.d4cp+14f, 0, 0x1.333334p+1f, 0, 0, 0, 0x1.99999ap-4f, 0x1.9p+7f}},
    {ItemType::Truck, 5, {0x1.d4cp+15f, 0, 0x1.096bbap+2f, 0, 0, 0, 0x1.99999ap-4f, 0x1.9p+10f}},
    {ItemType::Truck, 10, {0x1.adbp+16f, 0, 0x1.4a39d8p+3f, 0, 0, 0, 0x1.99999ap-4f, 0x1.9p+15f}},
    {ItemType::Tank,
     0,
     {0x1.86ap+14f, 0x1.f4p+9f, 0x1p+1f, 0x1.2cp+7f, 0x1.9p+7f, 0x1.9p+7f, 0x1p+0f, 0x1.9p+7f}},
    {ItemType::Tank,
     1,
     {0x1.86ap+15f, 0x1.f4p+9f, 0x1p+1f, 0x1.2cp+7f, 0x1.9p+7f, 0x1.9p+7f, 0x1p+0f, 0x1.9p+7f}},
    {ItemType::Tank,
     2,
     {0x1.24f8p+16f, 0x1.2cp+10f, 0x1.333334p+1f, 0x1.4ap+7f, 0x1.ccp+7f, 0x1.ccp+7f, 0x1.ccccccp-1f,
      0x1.9p+8f}},
    {ItemType::Tank,
     5,
     {0x1.24f8p+17f, 0x1.033334p+11f, 0x1.096bbap+2f, 0x1.b73aep+7f, 0x1.5dcd1ep+8f, 0x1.5dcd1ep+8f,
      0x1.4fec54p-1f, 0x1.9p+11f}},
    {ItemType::Tank,
     10,
     {0x1.0c8ep+18f, 0x1.427c7cp+12f, 0x1.4a39d8p+3f, 0x1.61b13p+8f, 0x1.5fc9a2p+9f, 0x1.5fc9a2p+9f,
      0x1.8cb7fp-2f, 0x1.9p+16f}},
};

// Gives every test a fresh catalogue. No frame is stepped and Initialize isn't called here, so the
// records have to be available without either.
class ItemCatalogue : public ::testing::Test {
protected:
    // Has to stay above define: members are initialised in the order they are declared, and the
    // next initialiser already uses the scene.
    Scene scene;
    ItemDefine& define = scene.CreateObject("ItemDefine").AddComponent<ItemDefine>();
};

// Turns a float into its bit pattern so that two figures compare exactly. A plain == would take 0
// and -0 for equal and a NaN for different from itself; the patterns tell the first pair apart and
// match identical NaNs.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}
}  // namespace

// Catches even a change in the order of the multiplications, since rounding after each operation
// can move the last bit of the result.
TEST_F(ItemCatalogue, LevelledRecordsMatchToTheLastBit) {
    for (const Pinned& p : kPinned) {
        const Item r = define.GetItemConsiderLevel(p.kind, p.level);
        // The order has to follow Pinned::values, because the loop pairs the two arrays by index
        // alone and the failure message gives only that index: field 6, say, is Interval.
        const float got[8] = {r.Price, r.Power, r.LockOn,   r.Range,
                              r.AimX,  r.AimY,  r.Interval, r.VehiclePower};
        for (int f = 0; f < 8; ++f)
            EXPECT_EQ(Bits(got[f]), Bits(p.values[f]))
                << "kind " << static_cast<int>(p.kind) << " level " << p.level << " field " << f << ": got "
                << got[f] << ", want " << p.values[f];
        // The record carries the level asked for, also at level 0, where its figures other than
        // the price equal those of level 1.
        EXPECT_EQ(r.Level, p.level);
    }
}

// Shows the rules with round numbers. The price is the base times level + 1. The other figures
// take one step for each level above 1: times 1.2 for Power and LockOn, 1.1 for Range, 1.15 for
// the aim, 0.9 for Interval and 2 for VehiclePower. AimX stops at 1000 and AimY at 800, while
// Interval stops at 0.1 or a third of its base, whichever is larger.
TEST_F(ItemCatalogue, WorkedExamples) {
    const Item h0 = define.GetItemConsiderLevel(ItemType::Handgun, 0);
    EXPECT_EQ(h0.DefaultName, "Handgun");
    EXPECT_EQ(h0.Price, 800);
    EXPECT_EQ(h0.LockOn, 2);
    EXPECT_EQ(h0.Interval, 0.5f);
    const Item h1 = define.GetItemConsiderLevel(ItemType::Handgun, 1);
    // 800 * (1 + 1): the price already rises at level 1, while the figures below still equal those
    // of level 0.
    EXPECT_EQ(h1.Price, 1600);
    EXPECT_EQ(h1.Power, h0.Power);
    EXPECT_EQ(h1.AimX, h0.AimX);
    // One step from the base: 10 * 1.2 = 12, 15 * 1.1 = 16.5, 100 * 1.15 = 115 and 0.5 * 0.9 =
    // 0.45. EXPECT_FLOAT_EQ allows four units in the last place, so the exact bits are left to the
    // table.
    const Item h2 = define.GetItemConsiderLevel(ItemType::Handgun, 2);
    EXPECT_EQ(h2.Price, 2400);
    EXPECT_FLOAT_EQ(h2.Power, 12);
    // 2 * 1.2 = 2.4, and the cast drops the fraction, so the second level brings no further whole
    // target.
    EXPECT_EQ(static_cast<int>(h2.LockOn), 2);
    EXPECT_FLOAT_EQ(h2.Range, 16.5f);
    EXPECT_FLOAT_EQ(h2.AimY, 115);
    EXPECT_FLOAT_EQ(h2.Interval, 0.45f);

    // Nine steps from the base: Power is 10 * 1.2^9, Range 40 * 1.1^9 and AimX 200 * 1.15^9, which
    // is still under its limit of 1000. The price is 7000 * 11.
    const Item ar = define.GetItemConsiderLevel(ItemType::AssaultRifle, 10);
    EXPECT_EQ(ar.DefaultName, "Assault Rifle");
    EXPECT_EQ(ar.Price, 77000);
    EXPECT_NEAR(ar.Power, 51.598f, 1e-3f);
    EXPECT_EQ(static_cast<int>(ar.LockOn), 10);
    EXPECT_NEAR(ar.Range, 94.318f, 1e-3f);
    EXPECT_NEAR(ar.AimX, 703.575f, 1e-3f);
    // 0.2 * 0.9^9 is about 0.077, so the lower limit of 0.1 takes over. A third of the base, about
    // 0.067, is the smaller of the two limits here and has no effect.
    EXPECT_EQ(ar.Interval, 0.1f);

    // 600 * 1.15^4 is about 1049, over both limits, so a square aim becomes 1000 wide and 800
    // high.
    const Item golf = define.GetItemConsiderLevel(ItemType::GolfClub, 5);
    EXPECT_EQ(golf.AimX, 1000);
    EXPECT_EQ(golf.AimY, 800);
    EXPECT_EQ(golf.Interval, 0.1f);

    // With a base of 0.4 a third is about 0.133, which is above 0.1, so this kind stops at the
    // third instead.
    const float base = define.GetItemConsiderLevel(ItemType::FlameThrower, 0).Interval;
    EXPECT_NEAR(define.GetItemConsiderLevel(ItemType::FlameThrower, 10).Interval, 0.15497f, 1e-5f);
    // Levels 11 and 12 sit on either side of the limit: 0.4 * 0.9^10 is about 0.139, still above a
    // third of the base, and one more step would give about 0.126.
    EXPECT_GT(define.GetItemConsiderLevel(ItemType::FlameThrower, 11).Interval, base / 3);
    EXPECT_EQ(define.GetItemConsiderLevel(ItemType::FlameThrower, 12).Interval, base / 3);

    const Item scooter = define.GetItemConsiderLevel(ItemType::Scooter, 10);
    // 80 * 2^9, as the speed doubles with each step and shows no upper limit here.
    EXPECT_EQ(scooter.VehiclePower, 40960);
    EXPECT_EQ(scooter.AimX, 0);
    EXPECT_EQ(scooter.Interval, 0.1f);
    // Every kind in the table starts from a LockOn of 2, vehicles too, so equal levels give equal
    // values.
    EXPECT_EQ(scooter.LockOn, ar.LockOn);

    // The tank fills both sets of figures: it has an arm's Power, Range and aim as well as a
    // vehicle's power. Level 1 doubles its price of 25000 and leaves the rest at the base.
    const Item tank = define.GetItemConsiderLevel(ItemType::Tank, 1);
    EXPECT_EQ(tank.Power, 1000);
    EXPECT_EQ(tank.Range, 150);
    EXPECT_EQ(tank.VehiclePower, 200);
    EXPECT_EQ(tank.Price, 50000);
}

// Guards against working out a level inside the stored record. If that happened, a second request
// would start from figures already grown, and each further request would raise them again.
TEST_F(ItemCatalogue, RecordsAreFreshAndTheCatalogueUnchanged) {
    Item a = define.GetItemConsiderLevel(ItemType::Sniper, 4);
    const Item b = define.GetItemConsiderLevel(ItemType::Sniper, 4);
    a.Power = -1;
    // Asked for again after the change to a, so a record shared between callers would show up here
    // as -1.
    EXPECT_EQ(define.GetItemConsiderLevel(ItemType::Sniper, 4).Power, b.Power);
    // The stored entry still has the base figures and level 0 after the requests for level 4.
    EXPECT_EQ(define.ItemDics.at(ItemType::Sniper).Power, 100);
    EXPECT_EQ(define.ItemDics.at(ItemType::Sniper).Level, 0);
    // One entry for each kind; asking for records mustn't add or drop any.
    EXPECT_EQ(define.ItemDics.size(), 14u);
    EXPECT_TRUE(define.Initialized);
}

// Pins what callers get for a number that is no kind, and for a kind whose icon hasn't been
// assigned yet: an empty record or a null pointer, which callers have to check for before using
// it.
TEST_F(ItemCatalogue, KindsOutsideTheCatalogue) {
    // The kinds run from 0 to 13, so 14 is the first number past the end and the -1 below is the
    // last one before the start.
    const Item blank = define.GetItemConsiderLevel(static_cast<ItemType>(14), 3);
    EXPECT_TRUE(blank.DefaultName.empty());
    EXPECT_EQ(blank.Price, 0);
    EXPECT_EQ(define.GetIconFromItemType(static_cast<ItemType>(-1)), nullptr);
    EXPECT_EQ(define.GetTemplate(static_cast<ItemType>(14)), nullptr);

    // Icons and templates are assigned from outside after the catalogue exists, and the look-up
    // has to see the new values straight away. The returned icon is the pointer define itself
    // holds, not a copy.
    define.Icon_Truck = std::make_shared<Texture2D>(2, 2, Texture2D::Format::RGBA8);
    define.Truck = Template("Truck", [](SceneObject&) {});
    EXPECT_EQ(define.GetIconFromItemType(ItemType::Truck), define.Icon_Truck.get());
    // A valid kind without an icon gives null as well, so null alone doesn't mean that the kind is
    // unknown.
    EXPECT_EQ(define.GetIconFromItemType(ItemType::Tank), nullptr);
    // Stops the test on null, since the next line dereferences the pointer.
    ASSERT_NE(define.GetTemplate(ItemType::Truck), nullptr);
    EXPECT_EQ(define.GetTemplate(ItemType::Truck)->name(), "Truck");
    // In the table's order the Taser is the last arm, the AirPlane the first vehicle and the Tank
    // the last.
    EXPECT_TRUE(IsVehicle(ItemType::AirPlane));
    EXPECT_TRUE(IsVehicle(ItemType::Tank));
    EXPECT_FALSE(IsVehicle(ItemType::Taser));
}

// A stored level may be any number; past the point where every figure is infinite or zero, the
// record of a huge level is the record of a level of a few thousand, bit for bit.
TEST_F(ItemCatalogue, AHugeStoredLevelGivesTheSettledRecord) {
    // Goes through every kind, because each has its own base figures and so reaches infinity or
    // its limits at a level of its own.
    for (int kind = 0; kind < ItemTypeCount; ++kind) {
        const ItemType it = static_cast<ItemType>(kind);
        // Far enough for all of them: even Range, the slowest to grow, passes the largest float
        // before level 1000 when it starts from 5. Aim and Interval have long been at their
        // limits, and a base of 0 has nothing to grow.
        const Item settled = define.GetItemConsiderLevel(it, 5000);
        const Item huge = define.GetItemConsiderLevel(it, 2'000'000'000);
        // Price is left out on purpose. It rises in proportion to the level, so it is still finite
        // at both levels and differs between them.
        for (auto field : {&Item::VehiclePower, &Item::AimY, &Item::Power, &Item::LockOn, &Item::Range,
                           &Item::AimX, &Item::Interval})
            EXPECT_EQ(std::bit_cast<std::uint32_t>(huge.*field), std::bit_cast<std::uint32_t>(settled.*field))
                << kind;
        // The level itself isn't cut down to the settled one; 2'000'000'000 still fits in a 32-bit
        // int.
        EXPECT_EQ(huge.Level, 2'000'000'000);
    }
}
