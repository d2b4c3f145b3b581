#pragma once
/// \file
/// The project's physics layers (32 slots) and tags, read from content/project.json:
///   {"layers": {"8": "Player"}, "tags": ["Gate"], "ignoreCollisions": [["Player", "Player"]]}
/// Layers 0..5 are always Default, TransparentFX, Ignore Raycast, (empty), Water, UI.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

class Layers {
 public:
  static constexpr int Count = 32;
  static int NameToLayer(const std::string& name);  // -1 when unknown
  static std::string LayerToName(int layer);
  static int GetMask(const std::vector<std::string>& names);

  // Pairs of layers that collide. Every pair collides unless the project file
  // lists "ignore" pairs; the physics module reads this.
  static bool Collide(int a, int b);
  static void SetCollide(int a, int b, bool collide);

  static bool Load(const std::filesystem::path& projectFile);
  static void Reset();

 private:
  static inline std::array<std::string, Count> _names{};
  static inline std::array<uint32_t, Count> _collides{};
};

class Tags {
 public:
  static bool Exists(const std::string& tag);
  static const std::vector<std::string>& All() { return _tags; }

 private:
  friend class Layers;
  static inline std::vector<std::string> _tags;
};

}  // namespace Engine
