#pragma once
/// \file
/// Materials that components make for themselves at run time.
#include <memory>

#include "engine/render/Material.h"

class ShaderExtensions {
 public:
  // A material of `shader` owned by the caller alone: materials never belong to a scene's data,
  // so it is neither shown nor saved with one. Null (logged) without a shader.
  static std::unique_ptr<Engine::Material> CreateHiddenMaterial(const Engine::Shader* shader);
};
