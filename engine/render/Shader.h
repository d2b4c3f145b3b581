#pragma once
/// \file
/// Built-in shaders found by name: full-screen passes (drawn by Graphics::Blit through a
/// material), replacement shaders (a camera draws every renderer with one) and surface shaders
/// (a sprite, mesh renderer or UI image whose material has one is drawn with it). A shader maps
/// material properties, by id, onto its program's inputs: the second texture unit (uTex2) and
/// the two vectors uParams[0] and uParams[1].
#include <array>
#include <string>

#include "engine/render/Backend.h"

namespace Engine {

class Shader {
 public:
  enum class Kind { FullScreen, Replacement, Surface };

  // The engine-wide id of a shader property ("_MainTex"); the same name gives the same id.
  static int PropertyToID(const std::string& name);
  // A built-in shader, or null (logged) when none has that name.
  static const Shader* Find(const std::string& name);
  // The same without the log, for callers that report a missing shader their own way.
  static const Shader* TryFind(const std::string& name);

  std::string name;
  Kind kind = Kind::FullScreen;
  // The fragment body: for full-screen passes see Graphics::Blit; replacement and surface
  // bodies get the standard stage's inputs (uColour, uUV, vUV, vColour, ...; surface bodies
  // also uTex, the main texture, and uTex2, uParams as below) and write fragColour.
  std::string fragment;
  Blend blend = Blend::Opaque;
  int secondTexture = 0;         // property bound to uTex2 (0: none)
  std::array<int, 2> vectors{};  // properties of uParams[0] and uParams[1] (0: none)
};

}  // namespace Engine
