/*
 * Checks how canvas units turn into screen pixels and back, and how anchored elements follow a
 * change of screen size. The figures rest on the fixture's screen of 800 by 600. One test sets the
 * scale by hand, one derives it from a reference resolution, and one resizes the screen and lets a
 * frame lay the elements out again.
 */
#include "UiFixture.h"

namespace {
class Conversion : public UiFixture, public ::testing::WithParamInterface<float> {};
}  // namespace

TEST_P(Conversion, ScreenPointsAndRectanglesAtTheCanvasScale) {
    const float s = GetParam();
    canvas->SetScaleFactor(s);
    EXPECT_EQ(canvas->size(), Vec2(800 / s, 600 / s));
    SceneObject& e = Element("e", {10, 20}, {50, 40});
    auto& rt = *e.GetComponent<RectTransform>();

    const Rect screen = rt.ScreenRect();
    EXPECT_FLOAT_EQ(screen.x, 10 * s);
    EXPECT_FLOAT_EQ(screen.y, 20 * s);
    EXPECT_FLOAT_EQ(screen.width, 50 * s);
    EXPECT_FLOAT_EQ(screen.height, 40 * s);

    Vec2 local;
    ASSERT_TRUE(
        RectTransform::ScreenPointToLocalPointInRectangle(rt, {10 * s + 25, 20 * s + 10}, nullptr, local));
    // 25 px from the corner is 25 units at scale 1 but 12.5 at scale 2.
    EXPECT_NEAR(local.x, 25 / s, 1e-4f);
    EXPECT_NEAR(local.y, 10 / s, 1e-4f);

    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rt, {10 * s + 1, 20 * s + 1}));
    // Both far edges lie at 60 units, 10 + 50 across and 20 + 40 up, so this point is one pixel
    // inside the far corner.
    EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(rt, {60 * s - 1, 60 * s - 1}));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {60 * s + 1, 30 * s}));
    EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(rt, {10 * s - 1, 30 * s}));

    // The local point is measured from the pivot. A new pivot keeps the anchored position, so
    // the pivot stays where it was and the rectangle moves around it.
    rt.SetPivot({0.5f, 0.5f});
    // Half of the width of 50 now lies left of the pivot at 10, so the edge is at 10 - 25 = -15
    // units.
    EXPECT_FLOAT_EQ(rt.ScreenRect().x, -15 * s);
    ASSERT_TRUE(RectTransform::ScreenPointToLocalPointInRectangle(rt, {10 * s, 20 * s}, nullptr, local));
    EXPECT_NEAR(local.x, 0, 1e-4f);
    EXPECT_NEAR(local.y, 0, 1e-4f);

    // A child's world position is in screen pixels.
    SceneObject& c = e.CreateChild("c");
    c.transform().SetLocalPosition({5, 5, 0});
    EXPECT_NEAR(c.transform().position().x, 10 * s + 5 * s, 1e-3f);
    EXPECT_NEAR(c.transform().position().y, 20 * s + 5 * s, 1e-3f);
}

// Scale 1 alone would not show a missing multiplication or division.
INSTANTIATE_TEST_SUITE_P(Scales, Conversion, ::testing::Values(1.0f, 2.0f));

TEST_F(UiFixture, ReferenceResolutionScalesByWidthHeightOrBlend) {
    struct Case {
        int w, h;
        float match, expected;
    };
    const Case cases[] = {
        {1600, 1200, 0.0f, 2.0f},        // width only: 1600 / 800
        {800, 1200, 1.0f, 2.0f},         // height only: 1200 / 600
        {1600, 600, 0.5f, 1.41421356f},  // twice the width, the same height: the geometric mean
        {400, 300, 0.3f, 0.5f},
    };
    for (const Case& c : cases) {
        Screen::width = c.w;
        Screen::height = c.h;
        canvas->UseReferenceResolution({800, 600}, c.match);
        // No frame runs before this, so the call itself must bring the scale up to date. In the
        // last case both ratios are 0.5, so the blend has no effect.
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f) << c.w << "x" << c.h;
        EXPECT_NEAR(canvasObject->transform().localScale().x, c.expected, 1e-5f);
    }
}

TEST_F(UiFixture, ElementsStayAtTheirAnchorsWhenTheScreenChanges) {
    SceneObject& corner = canvasObject->CreateChild("corner");
    auto& rt = corner.AddComponent<Image>().rectTransform();
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetPivot({1, 1});
    rt.SetSizeDelta({100, 50});
    rt.SetAnchoredPosition({-10, -10});
    SceneObject& bar = canvasObject->CreateChild("bar");
    auto& stretch = bar.AddComponent<Image>().rectTransform();
    stretch.SetAnchors({0, 0}, {1, 0});
    stretch.SetSizeDelta({-20, 40});
    stretch.SetAnchoredPosition({0, 30});
    Frame();
    EXPECT_EQ(rt.ScreenRect().xMax(), 790.0f);
    EXPECT_EQ(rt.ScreenRect().yMax(), 590.0f);

    Screen::width = 1000;
    Screen::height = 500;
    Frame();
    EXPECT_NEAR(rt.ScreenRect().xMax(), 990.0f, 1e-3f);
    EXPECT_NEAR(rt.ScreenRect().yMax(), 490.0f, 1e-3f);
    EXPECT_NEAR(rt.anchoredPosition().x, -10.0f, 1e-3f);
    // The bar is 20 units narrower than the screen and centred, which leaves 10 on each side. Its
    // height of 40 is centred at 30, so it starts at 10.
    EXPECT_NEAR(stretch.ScreenRect().x, 10.0f, 1e-3f);
    EXPECT_NEAR(stretch.ScreenRect().width, 980.0f, 1e-3f);
    EXPECT_NEAR(stretch.ScreenRect().y, 10.0f, 1e-3f);

    // The game moving an element by its local position keeps that place relative to the anchors.
    corner.transform().SetLocalPosition(corner.transform().localPosition() + Vec3(-100, 0, 0));
    Screen::width = 800;
    Frame();
    // The move turned the offset from the right edge into 110, hence 800 - 110 = 690.
    EXPECT_NEAR(rt.ScreenRect().xMax(), 690.0f, 1e-3f);
}
