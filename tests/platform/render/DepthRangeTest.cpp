#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "render/Camera.h"
#include "render/DepthSlices.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "render/RenderSettings.h"
#include "scene/Transform.h"

namespace {

class DepthRangeTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        RenderSettings::fog = false;
    }

    static void AddSlab(Scene& scene, const Vec3& at, const Vec3& size, const Color& color) {
        static auto mesh = MeshBuilder().Box({1, 1, 1}, Color::white()).Build();
        SceneObject& obj = scene.CreateObject("Slab");
        obj.AddComponent<MeshRenderer>(mesh, Material::Create(color, false));
        obj.transform().SetPosition(at);
        obj.transform().SetLocalScale(size);
    }

    static int PixelsNear(const Image& img, const Color& color) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                n += ColorDistance(img.At(x, y), color) < 0.1f;
        return n;
    }
};

// The city's ground is layered: street, curb and block grounds lie 0.15 to 1 unit apart. Seen from
// any height the game's camera reaches, with its near plane of 0.3 and far plane of 4000, the upper
// layer hides the lower one everywhere, while a thing just past the near plane is still drawn.
TEST_F(DepthRangeTest, LayersAFewCentimetresApartStaySortedFromEveryHeightAndCloseThingsStayDrawn) {
    const Color street(0.9f, 0.1f, 0.1f), block(0.2f, 0.6f, 0.3f), close(0.1f, 0.2f, 0.9f);
    struct View {
        const char* what;
        Vec3 eye, target;
    };
    const View views[] = {
        {"on foot", {0, 1.7f, -40}, {0, 0, 200}},
        {"high above, 1500 away", {0, 1060, -1060}, {0, 0, 0}},
        {"aeroplane height, steep", {800, 1300, -900}, {300, 0, 0}},
        {"aeroplane height, far out", {0, 1500, -1500}, {0, 0, 1200}},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.what);
        Scene scene;
        Camera& cam = AddCamera(scene, v.eye, v.target);
        cam.nearClipPlane = 0.3f;
        cam.farClipPlane = 4000.0f;
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = Color::black();
        // Two slabs whose tops lie 0.15 apart; the upper one is the wider, so none of the lower
        // one may be seen at all.
        AddSlab(scene, {0, -0.5f, 0}, {5000, 1, 5000}, street);
        AddSlab(scene, {0, -0.35f, 0}, {6000, 1, 6000}, block);
        // A small card 0.35 in front of the eye, in the middle of the view.
        const Vec3 forward = (v.target - v.eye).Normalized();
        SceneObject& card = scene.CreateObject("Card");
        card.AddComponent<MeshRenderer>(MeshBuilder().Box({0.04f, 0.04f, 0.001f}, Color::white()).Build(),
                                        Material::Create(close, false));
        card.transform().SetPosition(v.eye + forward * 0.35f);
        card.transform().SetRotation(cam.transform().rotation());

        const Image img = Render(scene, std::string("depth-") + v.what);
        EXPECT_GT(PixelsNear(img, block), kWidth * kHeight / 4) << "the upper layer fills the view";
        EXPECT_EQ(PixelsNear(img, street), 0) << "the lower layer shows through the upper one";
        EXPECT_LT(ColorDistance(img.At(kWidth / 2, kHeight / 2), close), 0.05f) << "the close card is drawn";
    }
}

}  // namespace

// The slices cover the camera's whole range, farthest first, each touching or overlapping the next
// nearer one, each no deeper than one share of the depth buffer resolves, and no more of them than
// needed; their shares of the buffer tile it whole, the nearer slice below the farther.
TEST(DepthSlices, CoverTheRangeAndTheBufferFarthestFirstAndNoMoreThanNeeded) {
    struct Case {
        float nearZ, farZ;
        size_t slices;
    };
    for (const Case& c : {Case{0.3f, 20.0f, 1}, Case{0.3f, 40.0f, 1}, Case{0.3f, 4000.0f, 2},
                          Case{0.3f, 3000.0f, 2}, Case{0.01f, 100000.0f, 4}}) {
        SCOPED_TRACE(testing::Message() << c.nearZ << " to " << c.farZ);
        const std::vector<DepthSlice> slices = DepthSlices::Split(c.nearZ, c.farZ);
        ASSERT_EQ(slices.size(), c.slices);
        EXPECT_EQ(slices.front().farZ, c.farZ);
        EXPECT_EQ(slices.back().nearZ, c.nearZ) << "the game's near plane is kept";
        EXPECT_EQ(slices.front().depthMax, 1.0f);
        EXPECT_EQ(slices.back().depthMin, 0.0f);
        for (size_t i = 0; i < slices.size(); ++i) {
            EXPECT_LE(slices[i].farZ / slices[i].nearZ, DepthSlices::kMaxRatio * 1.02f);
            EXPECT_LT(slices[i].depthMin, slices[i].depthMax);
            if (i + 1 < slices.size()) {
                EXPECT_LE(slices[i].nearZ, slices[i + 1].farZ) << "no gap between slices";
                EXPECT_GT(slices[i].nearZ, slices[i + 1].nearZ);
                EXPECT_FLOAT_EQ(slices[i].depthMin, slices[i + 1].depthMax);
            }
        }
    }
}
