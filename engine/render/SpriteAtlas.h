#pragma once
/// \file
/// A sprite atlas file (".atlas"): one texture and named rectangles on it, in
/// pixels from the lower-left corner, each with optional nine-slice borders
/// (left, bottom, right, top pixels),
///   {"texture": "Textures/Icons.png",
///    "sprites": {"Heart": [0, 0, 32, 32],
///                "Panel": {"rect": [32, 0, 48, 48], "border": [16, 16, 16, 16]}}}
/// Every rectangle must lie inside the texture and its borders inside it.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteAtlas : public Asset {
 public:
  ~SpriteAtlas() override { _textureHandle.Release(); }
  // Null when the atlas has no sprite of that name.
  const Sprite* GetSprite(const std::string& name) const;
  int spriteCount() const { return static_cast<int>(_sprites.size()); }
  Texture* texture() const { return _texture; }

  static std::unique_ptr<Asset> Load(const std::string& address, const std::string& bytes,
                                     std::string& error);

 private:
  bool ReadSprites(const nlohmann::json& sprites, std::string& error);
  bool ReadSprite(const std::string& name, const nlohmann::json& v, std::string& error);

  LoadHandle _textureHandle;
  Texture* _texture = nullptr;
  std::map<std::string, Sprite> _sprites;
};

}  // namespace Engine
