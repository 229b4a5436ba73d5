/*
 * Reads the last frame back, makes it opaque, encodes it as PNG in memory and then writes the
 * bytes out. The file is opened only after encoding succeeds, so an earlier failure leaves an
 * existing file at that path as it was.
 */
#include "render/Screenshot.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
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
    std::vector<unsigned char> png;
    // The encoder hands its bytes to this callback, with `to` being the &png passed below. It
    // captures nothing, so it converts to the plain function pointer a C library takes.
    const auto append = [](void* to, void* data, int size) {
        auto& bytes = *static_cast<std::vector<unsigned char>*>(to);
        const auto* from = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), from, from + size);
    };
    if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4)) {
        error = "cannot encode the frame for " + path;
        return false;
    }
    // A full disk shows only when the buffer reaches the file, at the close.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Each step runs only while the stream is good, so the one test below covers open, write and
    // close.
    if (out) out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (out) out.close();
    if (!out) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
