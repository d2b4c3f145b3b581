#pragma once
/// \file
/// Textures as sprites, and the engine's stand-in for an image that could not
/// be decoded told apart from a real one.
#include <string>

#include "engine/render/Sprite.h"

class Texture2DExtensions {
 public:
  // The whole texture as a sprite placed by its lower-left corner; none gives an empty sprite.
  static Engine::Sprite ToSprite(Engine::Texture* texture) {
    Engine::Sprite sprite = Engine::Sprite::Whole(texture);
    sprite.pivot = {0, 0};
    return sprite;
  }
};

class TextureExtensions {
 public:
  // True for none and for a texture whose PNG encoding is, byte for byte, the placeholder's.
  static bool isBogus(const Engine::Texture* texture) {
    if (!texture) return true;
    // Equal encodings have equal sizes: a screen-sized image is not encoded to find that out.
    const Engine::Texture& bogus = Engine::Texture::Placeholder();
    if (texture->width() != bogus.width() || texture->height() != bogus.height()) return false;
    static const std::string placeholder = bogus.EncodePng();
    return texture->EncodePng() == placeholder;
  }
};
