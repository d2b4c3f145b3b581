#pragma once
/// \file
/// World-space text facing -z. One line is fontSize / 10 world units tall;
/// the anchor says which point of the text block sits at the object's origin.
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace Engine {

class TextMesh : public Renderer {
 public:
  static constexpr float UnitsPerFontSize = 0.1f;

  const std::string& text() const { return _text; }
  void SetText(std::string text);
  float fontSize() const { return _fontSize; }
  void SetFontSize(float size);
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor a);
  glm::vec4 color{1, 1, 1, 1};
  // A ring of the glyphs drawn round the text in `outlineColor`, `outlineWidth` line heights
  // wide, so that it reads over any backdrop; 0 draws the glyphs alone.
  glm::vec4 outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;

  // Rebuilds the mesh now, so bounds() is current.
  void ForceMeshUpdate();
  // The text block in local units (centre and size).
  Bounds bounds();

  void Collect(std::vector<QueueItem>& queue, const Camera& camera) override;
  static void Reflect(Fields<TextMesh>& f);

 private:
  std::string _text;
  float _fontSize = 10;
  TextAnchor _alignment = TextAnchor::MiddleCenter;
  Mesh _mesh;
  Bounds _bounds;
  bool _dirty = true;
  int _atlasVersion = -1;
  // What the mesh was built with: an outlined text carries its colours in its vertices.
  glm::vec3 _builtFill{1};
  glm::vec4 _builtOutline{0};
  float _builtOutlineWidth = 0;
};

// Texts read from their -z side. Turns `text` so that side faces the viewer
// `eye`, upright and square to the viewer's heading (labels over the road).
void FaceViewer(Transform* text, const Transform* eye);

}  // namespace Engine
