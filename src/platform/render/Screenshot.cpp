#include "render/Screenshot.h"

#include <cstdint>
#include <vector>

#include "render/RenderOutput.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

bool Screenshot::WritePng(const std::string& path, std::string& error) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!RenderOutput::ReadPixels(rgba, w, h)) {
        error = "no frame to write to " + path + ": nothing was drawn (no GL driver)";
        return false;
    }
    // The frame's alpha is what blending left behind; a picture should be opaque.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
