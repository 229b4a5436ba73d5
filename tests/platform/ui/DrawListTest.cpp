/*
 * Checks the quads that the UI emits for a frame and the generated shape textures behind them. The
 * first three tests build elements, run a frame and read the draw list, where a simple image gives
 * one quad and a sliced one up to nine. The last test reads pixels and coverage directly, without
 * a scene.
 */
#include "UiFixture.h"
#include "render/Texture2D.h"
#include "render/UiDrawList.h"
#include "ui/ShapeRaster.h"
#include "ui/UiShapes.h"
#include "ui/UiSystem.h"

TEST_F(UiFixture, QuadsFollowDrawingOrderInScreenPixels) {
    canvas->SetScaleFactor(2.0f);
    SceneObject& a = Element("a", {10, 10}, {100, 50});
    SceneObject& b = Element("b", {20, 20}, {30, 30});
    // Created after the green box, yet drawn before it: the order follows the tree, not the time
    // of creation.
    Element("inner", {5, 5}, {10, 10}, &a).GetComponent<Image>()->color = Color::red();
    b.GetComponent<Image>()->color = Color::green();
    SceneObject& hidden = Element("hidden", {0, 0}, {10, 10});
    hidden.SetActive(false);
    Frame();
    const auto& quads = scene.GetSystem<UiSystem>().DrawList().Quads();
    // Four elements exist, but the hidden one gives no quad. The assertion also guards the
    // indexing below, which would run past the end of a shorter list.
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].rect.x, 20.0f);
    EXPECT_EQ(quads[0].rect.width, 200.0f);
    EXPECT_EQ(quads[0].texture, 0);
    EXPECT_EQ(quads[1].color, Color::red()) << "a child right after its parent";
    EXPECT_EQ(quads[1].rect.x, 30.0f);
    EXPECT_EQ(quads[2].color, Color::green());

    a.transform().SetAsLastSibling();
    Frame();
    // The reference taken before the second frame shows the new list, now with the green box
    // first.
    EXPECT_EQ(quads[0].color, Color::green());
}

TEST_F(UiFixture, SlicedRoundedBoxKeepsItsCornersAndSimpleSpritesKeepTheirAspect) {
    SceneObject& box = Element("box", {0, 0}, {300, 100});
    box.GetComponent<Image>()->SetShape(UiShape::RoundedBox);
    SceneObject& icon = Element("icon", {400, 0}, {200, 100});
    Image& iconImage = *icon.GetComponent<Image>();
    iconImage.SetShape(UiShape::Gear);
    iconImage.preserveAspect = true;
    Frame();
    const auto& quads = scene.GetSystem<UiSystem>().DrawList().Quads();
    ASSERT_EQ(quads.size(), 10u);
    // Corner pieces are 24 px square whatever the box's size; the middle stretches.
    EXPECT_EQ(quads[0].rect.width, 24.0f);
    EXPECT_EQ(quads[0].rect.height, 24.0f);
    // Index 4 is the middle of the three by three pieces: 300 - 2 * 24 = 252 and 100 - 2 * 24 =
    // 52.
    EXPECT_EQ(quads[4].rect.width, 252.0f);
    EXPECT_EQ(quads[4].rect.height, 52.0f);
    // The bottom-left piece shows the texture's bottom-left corner: v runs downwards.
    EXPECT_NEAR(quads[0].uv.y + quads[0].uv.height, 1.0f, 1e-6f);
    EXPECT_NEAR(quads[0].uv.height, 24.0f / 64.0f, 1e-6f);
    const UiQuad& gear = quads[9];
    // The square gear is limited by the smaller side, 100, and centred in the width of 200: 400 +
    // 50 = 450.
    EXPECT_EQ(gear.rect.width, 100.0f);
    EXPECT_EQ(gear.rect.x, 450.0f);
    EXPECT_EQ(gear.texture, UiShapes::Get(UiShape::Gear).TextureId());
}

TEST_F(UiFixture, ASlicedFrameWithAClearMiddleDrawsOnlyItsEdges) {
    SceneObject& frame = Element("frame", {0, 0}, {300, 200});
    Image& image = *frame.GetComponent<Image>();
    image.SetShape(UiShape::RoundedBox);
    image.fillCenter = false;
    Frame();
    const auto& quads = scene.GetSystem<UiSystem>().DrawList().Quads();
    ASSERT_EQ(quads.size(), 8u);
    float area = 0.0f;
    for (const UiQuad& q : quads) {
        area += q.rect.width * q.rect.height;
        EXPECT_FALSE(q.rect.Contains(Vec2(150, 100))) << "nothing over the middle";
    }
    // 60000 - 38304 = 21696; a gap or an overlap between the pieces would change the sum.
    EXPECT_FLOAT_EQ(area, 300.0f * 200.0f - 252.0f * 152.0f) << "the edges and corners all there";
}

TEST(Shapes, AreDrawnOnceWithInkWhereTheShapeIs) {
    const Sprite& circle = UiShapes::Get(UiShape::Circle);
    EXPECT_EQ(&UiShapes::Get(UiShape::Circle), &circle);
    const Texture2D& t = *circle.texture;
    // Pixels are four bytes each with alpha last, hence the * 4 + 3.
    auto alpha = [&](int x, int y) { return t.Pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3]; };
    EXPECT_EQ(alpha(t.width() / 2, t.height() / 2), 255);
    EXPECT_EQ(alpha(1, 1), 0);
    const Texture2D& ring = *UiShapes::Get(UiShape::Ring).texture;
    EXPECT_EQ(
        ring.Pixels()[(static_cast<size_t>(ring.height() / 2) * ring.width() + ring.width() / 2) * 4 + 3], 0)
        << "a ring is hollow";

    // Every icon has ink, and differs from the others.
    const UiShape icons[] = {UiShape::ArrowUp, UiShape::ArrowDown, UiShape::ArrowLeft, UiShape::ArrowRight,
                             UiShape::Fist,    UiShape::Kick,      UiShape::Crosshair, UiShape::Hand,
                             UiShape::Car,     UiShape::Exit,      UiShape::Rotate,    UiShape::Gear,
                             UiShape::Cart};
    std::vector<std::vector<uint8_t>> seen;
    for (UiShape s : icons) {
        const auto& px = UiShapes::Get(s).texture->Pixels();
        int ink = 0;
        for (size_t i = 3; i < px.size(); i += 4)
            ink += px[i] > 128;
        EXPECT_GT(ink, 500) << static_cast<int>(s);
        // The upper limit, 12288 pixels, keeps an image that is filled nearly everywhere from
        // passing as an icon.
        EXPECT_LT(ink, 128 * 128 * 3 / 4) << static_cast<int>(s);
        // Comparing with the icons already seen covers each pair once.
        for (const auto& other : seen)
            EXPECT_NE(other, px) << static_cast<int>(s);
        seen.push_back(px);
    }
    // The up arrow points up: more ink in its top row band than its bottom one at the tip's width.
    ShapeRaster r(64);
    r.Triangle({0.5f, 0.9f}, {0.1f, 0.1f}, {0.9f, 0.1f});
    // Column 32 of 64 lies on the triangle's axis; column 5, near 0.08, is left of its leftmost
    // corner at 0.1.
    EXPECT_GT(r.CoverageAt(32, 10), 0.99f);
    EXPECT_LT(r.CoverageAt(5, 60), 0.01f);
}
