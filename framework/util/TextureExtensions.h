#pragma once
// Textures as sprites, and the engine's stand-in for an image that could not
// be decoded told apart from a real one.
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
    static const std::string placeholder = Engine::Texture::Placeholder().EncodePng();
    return texture->EncodePng() == placeholder;
  }
};
