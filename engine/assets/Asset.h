#pragma once
/// \file
/// Loaded content: every asset knows the address it was loaded from.
#include <string>

namespace Engine {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& address() const { return _address; }
  // Kinds that play can go on without (a sound, a model) say so: a reference
  // to one that cannot be loaded is left empty instead of failing its file.
  static constexpr bool PlayGoesOnWithout = false;

 private:
  friend class AssetCache;
  std::string _address;
};

// Plain text (".txt", ".json" and anything without a dedicated loader).
class TextAsset : public Asset {
 public:
  std::string text;
};

}  // namespace Engine
