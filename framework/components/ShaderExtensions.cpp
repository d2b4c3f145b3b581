/*
 * Makes a material straight from a shader, or logs an error and returns null without one.
 */
#include "framework/components/ShaderExtensions.h"

#include "engine/platform/Log.h"

std::unique_ptr<Engine::Material> ShaderExtensions::CreateHiddenMaterial(
    const Engine::Shader* shader) {
  if (!shader) {
    Engine::Log::Error("No shader to make a material of");
    return nullptr;
  }
  return std::make_unique<Engine::Material>(shader);
}
