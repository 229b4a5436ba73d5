#pragma once

#include <cstdint>
#include <vector>

// An image on the CPU that the renderer uploads whenever its version changes (a glyph atlas
// grows, a generated icon is drawn). Ids are process-wide and never reused.
class Texture2D {
public:
    enum class Format { RGBA8, Alpha8 };

    Texture2D(int width, int height, Format format);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int id() const { return textureId; }
    int width() const { return w; }
    int height() const { return h; }
    Format format() const { return fmt; }
    std::vector<uint8_t>& Pixels() { return pixels; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    void MarkChanged() { ++changeVersion; }
    uint64_t version() const { return changeVersion; }

    // The live texture with that id, or nullptr.
    static Texture2D* Find(int id);

private:
    int textureId;
    int w, h;
    Format fmt;
    std::vector<uint8_t> pixels;
    uint64_t changeVersion = 1;
};
