#include <gtest/gtest.h>

#include "content/arms/ArmIcon.h"
#include "render/Texture2D.h"

// Each arm's icon shows its model filling most of the square's width inside a clear margin; a
// vehicle kind has none here.
TEST(ArmIcon, EveryArmFillsItsSquareInsideAClearMargin) {
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const auto icon = ArmIcon(static_cast<ItemType>(k), 64);
        ASSERT_TRUE(icon);
        ASSERT_EQ(icon->width(), 64);
        int left = 64, right = -1, opaque = 0;
        bool edgeClear = true;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                if (icon->Pixels()[static_cast<size_t>((y * 64 + x) * 4 + 3)] == 0) continue;
                ++opaque;
                left = std::min(left, x);
                right = std::max(right, x);
                if (x < 2 || y < 2 || x > 61 || y > 61) edgeClear = false;
            }
        EXPECT_GT(opaque, 40);
        EXPECT_TRUE(edgeClear);
        EXPECT_GE(right - left, 40) << "the longer side spans the square";
    }
    EXPECT_FALSE(ArmIcon(ItemType::Tank));
}
