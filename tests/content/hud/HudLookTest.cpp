/*
 * Draws the HUD over a plain sky with a headless renderer and judges single pixels of the saved
 * picture. SetUp builds a small scene holding a camera, the templates and the HUD; Shoot switches
 * the layout, waits, writes a PNG and loads it again. A pixel near the sky colour means nothing is
 * drawn there, and one far from it means a control is.
 */
#include <gtest/gtest.h>

#include <filesystem>
// The picture is read back as a player would see it, from the written file.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "content/hud/Hud.h"
#include "game/core/TemplateManager.h"
#include "game/input/InputUIManager.h"
#include "game/player/HPManager.h"
#include "render/Camera.h"
#include "render/HeadlessGlContext.h"
#include "render/RenderSystem.h"
#include "render/Screenshot.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/Screen.h"
#include "ui/RectTransform.h"

namespace {
constexpr int kWidth = 1280, kHeight = 720;
constexpr Color kSky = Color::Hex(0x4F9BE0);

// Four bytes a pixel, with the top row first, as the image loader delivers them.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Bottom-left origin, as the engine's screen.
    Color At(Vec2 p) const {
        // Turns the screen's upward y into a row counted from the top: in a picture 720 high, y =
        // 0 reads row 719.
        const int x = static_cast<int>(p.x), y = height - 1 - static_cast<int>(p.y);
        // A point outside is reported as a failure and gives black, instead of reading beyond the
        // buffer.
        if (x < 0 || y < 0 || x >= width || y >= height) {
            ADD_FAILURE() << "point (" << p.x << ", " << p.y << ") is off the picture";
            return Color::black();
        }
        const unsigned char* c = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
    }
};

// Sums the differences of the three channels, so it runs from 0 for equal colours to 3 for black
// against white.
float Difference(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

class HudLook : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Screen::width = kWidth;
        Screen::height = kHeight;
        std::string error;
        gl = HeadlessGlContext::Create(kWidth, kHeight, error);
        // A fatal failure in SetUp keeps the test body from running, so Shoot is never reached
        // without a context.
        ASSERT_TRUE(gl) << "the headless renderer is unavailable: " << error;
        loop.SetRendering(true);
        scene.BeginBuild();
        Camera& cam = scene.CreateObject("Camera").AddComponent<Camera>();
        cam.clearFlags = CameraClearFlags::SolidColor;
        cam.backgroundColor = kSky;
        scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
        BuildHud(scene);
        scene.FinishLoading();
        scene.GetSystem<RenderSystem>();
        // The layouts take their records a frame after the HUD wakes; a change asked for before that is dropped.
        loop.Step(scene, 1.0f / 60.0f);
        loop.Step(scene, 1.0f / 60.0f);
    }
    void TearDown() override {
        gl.reset();
        Screen::width = 1280;
        Screen::height = 720;
        Log::SetQuiet(false);
    }

    // The 40 frames, two thirds of a second, let controls slide in or out before the picture is
    // taken.
    Picture Shoot(UIType layout, const std::string& name) {
        InputUIManager::Ins(scene)->ChangeUIType(layout);
        for (int i = 0; i < 40; ++i)
            loop.Step(scene, 1.0f / 60.0f);
        const auto dir = std::filesystem::path(::testing::TempDir()) / "dizor-hud";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (name + ".png")).string();
        std::string error;
        EXPECT_TRUE(Screenshot::WritePng(path, error)) << error;
        Picture p;
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
        // A file that cannot be loaded gives an empty picture, in which At reports every point as
        // off the picture.
        if (!data) return p;
        p.rgba.assign(data, data + static_cast<size_t>(p.width) * p.height * 4);
        stbi_image_free(data);
        return p;
    }

    // The point has its origin at the bottom left, as Picture::At expects.
    Vec2 Centre(const char* control) {
        const Rect r = scene.Find(control)->GetComponent<RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }

    std::unique_ptr<HeadlessGlContext> gl;
    Scene scene;
    FrameLoop loop;
};
}  // namespace

TEST_F(HudLook, ShownControlsDrawTheirRimsAndHiddenOnesLeaveTheViewClear) {
    // Where each control stands is read while it is shown; a hidden one waits off the screen.
    const Picture gun = Shoot(UIType::FireArm, "fire-arm");
    ASSERT_EQ(gun.width, kWidth);
    const Vec2 fire = Centre("Fire");
    // Aims three pixels inside the circle's edge, where the rim is drawn: a button 160 wide gives
    // 77 from its centre.
    const float fireRim = scene.Find("Fire")->GetComponent<RectTransform>()->ScreenRect().width * 0.5f - 3.0f;
    EXPECT_GT(Difference(gun.At(fire + Vec2(0, fireRim)), kSky), 0.5f) << "the white rim of Fire";

    const Picture foot = Shoot(UIType::NoArm, "no-arm");
    const Vec2 attack = Centre("Attack");
    const float rim = scene.Find("Attack")->GetComponent<RectTransform>()->ScreenRect().width * 0.5f - 3.0f;
    EXPECT_GT(Difference(foot.At(attack + Vec2(rim, 0)), kSky), 0.5f) << "the white rim of Attack";
    // Reads the new picture at the place where Fire stood in the old one.
    EXPECT_LT(Difference(foot.At(fire), kSky), 0.05f) << "Fire slid away";
    // The same test the other way round: the earlier picture is read where the rim of Attack
    // appeared later.
    EXPECT_LT(Difference(gun.At(attack + Vec2(rim, 0)), kSky), 0.05f) << "Attack was away with a gun";
    // These two layouts are only drawn and saved; nothing in their pictures is examined beyond the
    // file being written.
    Shoot(UIType::Car, "car");
    Shoot(UIType::Tank, "tank");
}
