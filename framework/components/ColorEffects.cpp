/*
 * Recolours sprites and materials. SpriteColorChanger collects its renderers anew for each change
 * and has one routine at most, which the next change stops. MaterialColorChanger compares its
 * three colours with those last written, both when a clip samples a key and in LateUpdate, and
 * writes just the differences.
 */
#include "framework/components/ColorEffects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/util/BehaviourExtensions.h"

std::vector<Engine::SpriteRenderer*> SpriteColorChanger::Renderers() const {
  auto all = gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>(true);
  std::erase_if(
      all, [this](const Engine::SpriteRenderer* r) { return r->gameObject() == gameObject(); });
  return all;
}

void SpriteColorChanger::ChangeColor(glm::vec4 color) {
  // A fade still running would overwrite the new colour at its next step.
  BehaviourExtensions::SafeStopRoutine(this, routine);
  for (Engine::SpriteRenderer* r : Renderers()) r->color = color;
}

void SpriteColorChanger::ChangeColorFade(glm::vec4 color, float duration,
                                         std::function<void()> callback) {
  BehaviourExtensions::SafeStopRoutine(this, routine);
  auto renderers = Renderers();
  std::vector<glm::vec4> start;
  // `start` runs parallel to `renderers`; the fade pairs them by index. Sprites added later are
  // not part of it.
  for (const Engine::SpriteRenderer* r : renderers) start.push_back(r->color);
  routine = BehaviourExtensions::CallLerp(
      this, duration,
      [renderers, start, color](float t) {
        const float k = std::clamp(t, 0.0f, 1.0f);
        for (size_t i = 0; i < renderers.size(); ++i)
          renderers[i]->color = glm::mix(start[i], color, k);  // exactly `color` at the end
      },
      [callback] {
        if (callback) callback();
      });
}

void MaterialColorChanger::Awake() {
  _renderer = gameObject()->GetComponent<Engine::MeshRenderer>();
  if (!_renderer) return;
  const auto& m = _renderer->materials;
  if (!m.empty()) prevColor1 = m[0].color;
  // A slot without a material takes its own colour as the previous one, so it starts with nothing
  // to write.
  prevColor2 = m.size() >= 2 ? m[1].color : color2;
  prevColor3 = m.size() >= 3 ? m[2].color : color3;
}

// The animation step comes after LateUpdate: written as it is sampled, a keyed colour is drawn
// on the frame of its key.
void MaterialColorChanger::SetAnimatedColorSlot(int slot, const glm::vec4& color) {
  // Slots count from 1: slot 2 sets color2, and a number outside 1 to 3 is ignored.
  glm::vec4* colors[] = {&color1, &color2, &color3};
  if (slot < 1 || slot > 3) return;
  *colors[slot - 1] = color;
  ApplyColors();
}

// Colours that a script set.
void MaterialColorChanger::LateUpdate() {
  ApplyColors();
}

void MaterialColorChanger::ApplyColors() {
  if (!_renderer) return;
  const glm::vec4* colors[] = {&color1, &color2, &color3};
  glm::vec4* previous[] = {&prevColor1, &prevColor2, &prevColor3};
  for (size_t k = 0; k < 3; ++k) {
    const glm::vec4 d = *colors[k] - *previous[k];
    // Compares squared length, so changes under about 0.00001 are skipped. The previous colour
    // then stays as it was, and small steps add up until they are written. One step of 1/255 in a
    // channel gives about 0.000015 and passes.
    if (glm::dot(d, d) < 1e-10f) continue;
    if (k < _renderer->materials.size()) _renderer->materials[k].color = *colors[k];
    *previous[k] = *colors[k];
  }
}
