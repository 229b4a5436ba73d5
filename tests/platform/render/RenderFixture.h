#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "math/Color.h"
#include "render/HeadlessGlContext.h"
#include "scene/FrameLoop.h"
#include "scene/Scene.h"

class Camera;
class Light;

// A decoded PNG, read back from the file the renderer wrote. Pixel rows are addressed bottom-up,
// like screen points.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Color At(int x, int y) const;
    float Brightness(int x, int y) const;
};

float ColorDistance(const Color& a, const Color& b);

// A real headless EGL renderer drawing small scenes into PNG files in a temporary folder.
class RenderFixture : public testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;

    // A camera at `position` looking at `target`.
    Camera& AddCamera(Scene& scene, const Vec3& position, const Vec3& target);
    // A sun shining along `direction`.
    Light& AddSun(Scene& scene, const Vec3& direction);
    // Draws one frame of `scene`, writes it to `<temp>/<name>.png` and reads the file back.
    Image Render(Scene& scene, const std::string& name);

    std::unique_ptr<HeadlessGlContext> gl;
    FrameLoop loop;
};
