/*
 * Turns an atlas's JSON into a table of sprites that share one texture. Load checks the outer
 * shape, loads the texture, then has ReadSprites check and store the entries; the first failure
 * ends the load with a null result and an error that starts with the address. GetSprite later only
 * looks names up.
 */
#include "engine/render/SpriteAtlas.h"

namespace Engine {

const Sprite* SpriteAtlas::GetSprite(const std::string& name) const {
  // The pointer leads into the atlas's own map, so it is good only while the atlas lives.
  auto it = _sprites.find(name);
  return it == _sprites.end() ? nullptr : &it->second;
}

std::unique_ptr<Asset> SpriteAtlas::Load(const std::string& address, const std::string& bytes,
                                         std::string& error) {
  // With exceptions off, bad JSON comes back as a discarded value instead of throwing.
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
  // Runs after the texture is set, since each rectangle is checked against its size.
  if (!atlas->ReadSprites(j["sprites"], error)) return error = address + ": " + error, nullptr;
  return atlas;
}

namespace {

// Four numbers, or false.
bool ReadFour(const nlohmann::json& v, glm::vec4& out) {
  if (!v.is_array() || v.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    if (!v[i].is_number()) return false;
    out[static_cast<int>(i)] = v[i].get<float>();
  }
  return true;
}

}  // namespace

bool SpriteAtlas::ReadSprites(const nlohmann::json& sprites, std::string& error) {
  for (const auto& [name, v] : sprites.items())
    if (!ReadSprite(name, v, error)) return false;
  return true;
}

bool SpriteAtlas::ReadSprite(const std::string& name, const nlohmann::json& v, std::string& error) {
  const bool record = v.is_object();
  glm::vec4 r{0}, b{0};
  // A record without a rect yields null, which ReadFour refuses like any other wrong shape.
  if (!ReadFour(record ? v.value("rect", nlohmann::json()) : v, r))
    return error = "sprite '" + name + "' needs [x, y, width, height]", false;
  if (record && v.contains("border") && !ReadFour(v["border"], b))
    return error = "sprite '" + name + "' needs a border of [left, bottom, right, top]", false;
  const Rect rect{r.x, r.y, r.z, r.w};
  // On a texture 64 wide, x 32 with width 32 ends at 64 and passes; width 33 is refused.
  if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
      rect.xMax() > static_cast<float>(_texture->width()) ||
      rect.yMax() > static_cast<float>(_texture->height()))
    return error = "sprite '" + name + "' does not lie inside the texture", false;
  // Borders may meet but not overlap: 16 and 16 fit a width of 32.
  if (glm::any(glm::lessThan(b, glm::vec4(0))) || b.x + b.z > rect.width || b.y + b.w > rect.height)
    return error = "sprite '" + name + "': its borders do not fit inside it", false;
  _sprites[name] = Sprite{_texture, rect, glm::vec2(0.5f), {b.x, b.y, b.z, b.w}};
  return true;
}

}  // namespace Engine
