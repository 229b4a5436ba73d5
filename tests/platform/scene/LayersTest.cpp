/*
 * Checks the table of layer names from both sides, name to number and number to name, then adds a
 * game's own name to it. The steps depend on order: the lookups that expect no name must run
 * before Define fills layer 8.
 */
#include <gtest/gtest.h>

#include "scene/Layers.h"

TEST(Layers, TheEngineNamesOnlyItsBuiltInLayersAndAGameAddsItsOwn) {
    const std::pair<int, const char*> builtIn[] = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    for (const auto& [layer, name] : builtIn) {
        EXPECT_EQ(Layers::NameToLayer(name), layer) << name;
        EXPECT_EQ(Layers::LayerToName(layer), name);
    }
    for (int layer = 6; layer < 32; ++layer)
        EXPECT_EQ(Layers::LayerToName(layer), "") << "layer " << layer << " is the game's to name";
    EXPECT_EQ(Layers::NameToLayer("Wall"), -1);
    EXPECT_EQ(Layers::GetMask({"Wall"}), 0u);

    ASSERT_TRUE(Layers::Define(8, "Wall"));
    EXPECT_TRUE(Layers::Define(8, "Wall")) << "naming again is harmless";
    // A mask has one bit per layer, so layers 8 and 5 give 256 + 32 = 288.
    EXPECT_EQ(Layers::GetMask({"Wall", "UI"}), (1u << 8) | (1u << 5));
    EXPECT_FALSE(Layers::Define(8, "Enemy")) << "taken by another name";
    EXPECT_FALSE(Layers::Define(2, "Player")) << "a built-in layer keeps its name";
    EXPECT_FALSE(Layers::Define(32, "Player"));
    EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
}
