/*
 * Gives image tests a headless GL context, helpers for cameras and suns, and a Render call that
 * steps the scene once and returns the picture. The picture goes out as a PNG and is read back, so
 * tests look at what a screenshot holds. SetUp resets process-wide settings, so a test must change
 * them afterwards and before Render.
 */
#include "RenderFixture.h"

#include <cmath>
#include <filesystem>

#include "render/Camera.h"
#include "render/Light.h"
#include "render/RenderOutput.h"
#include "render/RenderSettings.h"
#include "render/RenderSystem.h"
#include "render/Screenshot.h"
#include "scene/Log.h"
#include "scene/Screen.h"
#include "scene/Transform.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

// Rows are stored top first while y counts from the bottom. In a 4 x 3 image, (1, 0) is pixel (3 -
// 1 - 0) * 4 + 1 = 9, at byte 36. x and y must lie inside the image.
Color Image::At(int x, int y) const {
    const size_t i =
        (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

// The weights add up to 1, so white gives 1; alpha is ignored.
float Image::Brightness(int x, int y) const {
    const Color c = At(x, y);
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Sums the three channel differences, so it runs from 0 to 3 for ordinary colours and ignores
// alpha.
float ColorDistance(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

void RenderFixture::SetUp() {
    Log::SetQuiet(true);
    RenderSettings::Reset();
    RenderOutput::SetResolutionScale(1.0f);
    RenderSystem::SetInstancing(true);
    // Must match the context's size, or projected points would miss their pixels.
    Screen::width = kWidth;
    Screen::height = kHeight;
    std::string error;
    gl = HeadlessGlContext::Create(kWidth, kHeight, error);
    // These tests are about what the real renderer draws; without EGL they cannot say anything.
    ASSERT_TRUE(gl) << "the headless EGL renderer is unavailable: " << error;
    // Reached only with a context, since a failed ASSERT returns from SetUp and the test body is
    // then skipped.
    loop.SetRendering(true);
}

void RenderFixture::TearDown() {
    gl.reset();
    RenderSettings::Reset();
    Screen::width = 1280;
    Screen::height = 720;
}

Camera& RenderFixture::AddCamera(Scene& scene, const Vec3& position, const Vec3& target) {
    SceneObject& obj = scene.CreateObject("Camera");
    obj.transform().SetPosition(position);
    // Needs the position set first, as the direction is taken from there.
    obj.transform().LookAt(target);
    return obj.AddComponent<Camera>();
}

Light& RenderFixture::AddSun(Scene& scene, const Vec3& direction) {
    SceneObject& obj = scene.CreateObject("Sun");
    obj.transform().SetRotation(Quat::LookRotation(direction.Normalized()));
    return obj.AddComponent<Light>();
}

Image RenderFixture::Render(Scene& scene, const std::string& name) {
    scene.GetSystem<RenderSystem>();
    loop.Step(scene, 1.0f / 60.0f);
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "dizor-render";
    std::filesystem::create_directories(dir);
    // A repeated name overwrites the earlier picture.
    const std::string path = (dir / (name + ".png")).string();
    std::string error;
    EXPECT_TRUE(Screenshot::WritePng(path, error)) << error;
    Image img;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, which At relies on.
    unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
    EXPECT_NE(data, nullptr) << "cannot read back " << path;
    // EXPECT does not stop the function, so a failed load must leave here, with no pixels in the
    // image.
    if (!data) return img;
    img.rgba.assign(data, data + static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4);
    stbi_image_free(data);
    return img;
}
