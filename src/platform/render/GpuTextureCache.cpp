/*
 * Mirrors CPU textures on the GPU by id. Bind looks the id up afresh on each call, falls back to a
 * lazily made white texel, and sends pixels only when the stored version differs. Collect drops
 * entries whose id no longer resolves. Both need the GL context current.
 */
#include "render/GpuTextureCache.h"

#include <GLES3/gl3.h>

#include "render/Texture2D.h"

GpuTextureCache::~GpuTextureCache() {
    for (auto& [id, e] : entries)
        glDeleteTextures(1, &e.texture);
    if (white) glDeleteTextures(1, &white);
}

unsigned GpuTextureCache::White() {
    if (white) return white;
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return white;
}

bool GpuTextureCache::Bind(int id) {
    glActiveTexture(GL_TEXTURE0);
    const Texture2D* tex = id == 0 ? nullptr : Texture2D::Find(id);
    if (!tex || tex->width() <= 0 || tex->height() <= 0) {
        glBindTexture(GL_TEXTURE_2D, White());
        return false;
    }
    Entry& e = entries[id];
    const bool alpha = tex->format() == Texture2D::Format::Alpha8;
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    if (e.version == tex->version()) return e.alphaOnly;

    // Alpha8 rows are tightly packed: a 5 pixel row takes 5 bytes, where the default alignment of
    // 4 would step 8 and skew the image.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLenum format = alpha ? GL_RED : GL_RGBA;
    // A new entry has width 0, so its first upload lands here and allocates storage. Later uploads
    // of the same size and format only replace the pixels.
    if (e.width != tex->width() || e.height != tex->height() || e.alphaOnly != alpha) {
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, tex->width(), tex->height(), 0, format,
                     GL_UNSIGNED_BYTE, tex->Pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, tex->width(), tex->height(), format, GL_UNSIGNED_BYTE,
                        tex->Pixels().data());
    }
    e.width = tex->width();
    e.height = tex->height();
    e.alphaOnly = alpha;
    e.version = tex->version();
    return alpha;
}

void GpuTextureCache::Collect() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (Texture2D::Find(it->first)) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.texture);
        it = entries.erase(it);
    }
}
