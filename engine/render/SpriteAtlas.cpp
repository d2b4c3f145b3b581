#include "engine/render/SpriteAtlas.h"

namespace Engine {

const AtlasSprite* SpriteAtlas::GetSprite(const std::string& name) const {
  auto it = _sprites.find(name);
  return it == _sprites.end() ? nullptr : &it->second;
}

std::unique_ptr<Asset> SpriteAtlas::Load(const std::string& address, const std::string& bytes,
                                         std::string& error) {
  nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
  if (j.is_discarded()) return error = address + ": not valid JSON", nullptr;
  if (!j.is_object() || !j.contains("texture") || !j["texture"].is_string() ||
      !j.contains("sprites") || !j["sprites"].is_object())
    return error = address + ": an atlas needs a \"texture\" address and a \"sprites\" object",
           nullptr;
  auto atlas = std::make_unique<SpriteAtlas>();
  const std::string textureAddress = j["texture"].get<std::string>();
  atlas->_textureHandle = Assets::LoadSync(textureAddress);
  atlas->_texture = atlas->_textureHandle.As<Texture>();
  if (!atlas->_texture)
    return error = address + ": '" + textureAddress + "' is not a texture", nullptr;
  if (!atlas->ReadSprites(j["sprites"], error)) return error = address + ": " + error, nullptr;
  return atlas;
}

bool SpriteAtlas::ReadSprites(const nlohmann::json& sprites, std::string& error) {
  for (const auto& [name, v] : sprites.items()) {
    bool numbers = v.is_array() && v.size() == 4;
    for (size_t i = 0; numbers && i < 4; ++i) numbers = v[i].is_number();
    if (!numbers) return error = "sprite '" + name + "' needs [x, y, width, height]", false;
    const Rect r{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 ||
        r.xMax() > static_cast<float>(_texture->width()) ||
        r.yMax() > static_cast<float>(_texture->height()))
      return error = "sprite '" + name + "' does not lie inside the texture", false;
    _sprites[name] = AtlasSprite{_texture, r};
  }
  return true;
}

}  // namespace Engine
