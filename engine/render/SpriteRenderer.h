#pragma once
/// \file
/// A textured quad in the world, facing -z. Simple mode takes its size from
/// the texture (pixelsPerUnit); sliced mode takes `size` and keeps the
/// texture's borders unstretched.
#include "engine/render/Draw2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class SpriteDrawMode { Simple = 0, Sliced = 1 };

class SpriteRenderer : public Renderer {
 public:
  Texture* sprite = nullptr;  // none: a plain white sprite
  glm::vec4 color{1, 1, 1, 1};
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  glm::vec2 size{1, 1};
  SliceBorders border;  // texture pixels
  float pixelsPerUnit = 100;
  // A see-through panel that still hides what draws after it from behind (world labels
  // behind a gate's wall); sprites drawn before it show through as usual.
  bool writeDepth = false;
  // Draws with its surface shader when it has one (the sprite is its main texture); the
  // standard sprite shading otherwise.
  Material material;

  Material* sharedMaterial() override { return &material; }

  // The size drawn: `size` when sliced, the texture's otherwise.
  glm::vec2 DrawnSize() const;
  void Collect(std::vector<QueueItem>& queue, const Camera& camera) override;

  static void Reflect(Fields<SpriteRenderer>& f);

 private:
  void Rebuild();
  Mesh _mesh;
  struct Key {
    const Texture* sprite;
    SpriteDrawMode mode;
    glm::vec2 size;
    glm::vec4 border;
    float ppu;
    bool operator==(const Key&) const = default;
  };
  Key _built{};
  bool _hasMesh = false;
};

}  // namespace Engine
