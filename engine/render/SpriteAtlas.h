#pragma once
// A sprite atlas file (".atlas"): one texture and named rectangles on it, in
// pixels from the lower-left corner,
//   {"texture": "Textures/Icons.png",
//    "sprites": {"Heart": [0, 0, 32, 32], "Coin": [32, 0, 32, 32]}}
// Every rectangle must lie inside the texture.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace Engine {

struct AtlasSprite {
  Texture* texture = nullptr;
  Rect rect;  // pixels
};

class SpriteAtlas : public Asset {
 public:
  ~SpriteAtlas() override { _textureHandle.Release(); }
  // Null when the atlas has no sprite of that name.
  const AtlasSprite* GetSprite(const std::string& name) const;
  int spriteCount() const { return static_cast<int>(_sprites.size()); }
  Texture* texture() const { return _texture; }

  static std::unique_ptr<Asset> Load(const std::string& address, const std::string& bytes,
                                     std::string& error);

 private:
  bool ReadSprites(const nlohmann::json& sprites, std::string& error);

  LoadHandle _textureHandle;
  Texture* _texture = nullptr;
  std::map<std::string, AtlasSprite> _sprites;
};

}  // namespace Engine
