/*
 * Measures a sprite's region in texture pixels and gives its texture id, 0 without a texture.
 */
#include "ui/Sprite.h"

#include "render/Texture2D.h"

Vec2 Sprite::PixelSize() const {
    if (!texture) return {};
    return {uv.width * static_cast<float>(texture->width()),
            uv.height * static_cast<float>(texture->height())};
}

int Sprite::TextureId() const {
    return texture ? texture->id() : 0;
}
