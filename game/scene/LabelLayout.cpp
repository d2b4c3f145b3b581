/*
 * Each late update first slides the player's level label sideways until its frame fits on the
 * screen, then fades labels that nearer ones cover. Both steps project world rectangles to the
 * screen with ScreenRect and compare them there. The slide comes first because the fade must
 * measure the labels where it leaves them.
 */
#include "game/scene/LabelLayout.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerManager.h"
#include "game/scene/CameraController.h"
#include "game/scene/GameSceneManager.h"

namespace Project::Game::UI {

namespace {

// The screen rectangle of a flat local rectangle (centre, size) on `t`, and its depth.
Engine::Rect ScreenRect(const Engine::Camera& camera, const Engine::Transform& t, glm::vec2 centre,
                        glm::vec2 size, float* depth = nullptr) {
  // All four corners are projected, since a turned or tilted label need not stay an upright
  // rectangle on the screen; the result is the box around them.
  glm::vec2 lo(1e9f), hi(-1e9f);
  float nearest = 1e9f;
  for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                                 glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, 0.5f)}) {
    const glm::vec3 s =
        camera.WorldToScreenPoint(t.TransformPoint(glm::vec3(centre + corner * size, 0)));
    nearest = std::min(nearest, s.z);
    lo = glm::min(lo, glm::vec2(s));
    hi = glm::max(hi, glm::vec2(s));
  }
  if (depth) *depth = nearest;
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Engine::Rect Union(const Engine::Rect& a, const Engine::Rect& b) {
  const glm::vec2 lo = glm::min(a.min(), b.min()), hi = glm::max(a.max(), b.max());
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  const glm::vec2 lo = glm::max(a.min(), b.min()), hi = glm::min(a.max(), b.max());
  return hi.x > lo.x && hi.y > lo.y;
}

// A world label: its text and the sprites under it (its frame), where they are on the screen.
struct Label {
  Engine::TextMesh* text = nullptr;
  std::vector<Engine::SpriteRenderer*> frames;
  Engine::Rect rect;
  float depth = 0;
};

std::vector<Label> VisibleLabels(const Engine::Camera& camera) {
  const int layer = Engine::Layers::NameToLayer("Label");
  std::vector<Label> out;
  for (Engine::TextMesh* t : Engine::FindObjectsOfType<Engine::TextMesh>()) {
    // The test reads color.a, not the alphaScale that FadeCovered drives, so a label faded out
    // there is still listed and can fade back in.
    if (!t->enabled() || t->gameObject()->layer != layer || t->text().empty() ||
        t->color.a <= 0.05f)
      continue;
    const Engine::Bounds b = t->bounds();
    Label l;
    l.text = t;
    l.rect = ScreenRect(camera, *t->transform(), b.center, b.size, &l.depth);
    // The depth is that of the nearest text corner, so one corner level with or behind the camera
    // is enough to leave the label out.
    if (l.depth <= 0) continue;
    for (Engine::SpriteRenderer* s :
         t->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>()) {
      if (!s->enabled() || !s->gameObject()->activeInHierarchy()) continue;
      l.frames.push_back(s);
      l.rect = Union(l.rect, ScreenRect(camera, *s->transform(), {0, 0}, s->DrawnSize()));
    }
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace

void LabelLayout::LateUpdate() {
  if (!GameSceneManager::ExistsInstance()) return;
  CameraController* cameras = GameSceneManager::Instance()->CameraController();
  Engine::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
  if (!camera) return;
  KeepPillInside(*camera);
  FadeCovered(*camera);
}

void LabelLayout::KeepPillInside(Engine::Camera& camera) {
  Player::PlayerManager* player = GameSceneManager::Instance()->Player();
  Engine::TextMesh* text = player ? player->LevelText() : nullptr;
  Engine::SpriteRenderer* frame = player ? player->LevelTextFrame() : nullptr;
  if (!text || !frame) return;
  Engine::Transform* label = text->transform();
  // Back over the vehicle first, then only as far aside as the screen needs.
  glm::vec3 home = label->localPosition();
  // Each frame measures from x = 0; starting from the last shifted place would leave the label
  // aside after the need has passed.
  home.x = 0;
  label->SetLocalPosition(home);
  Engine::Transform* gauge = player->Gauge() ? player->Gauge()->transform() : nullptr;
  if (gauge) gauge->SetLocalPosition({0, gauge->localPosition().y, gauge->localPosition().z});
  const Engine::Rect pill = ScreenRect(camera, *frame->transform(), {0, 0}, frame->DrawnSize());
  const Engine::Rect safe = Engine::Screen::safeArea();
  float left = safe.x + Margin, right = safe.xMax() - Margin;
  for (Engine::GameObject* go : _keepClearOf) {
    if (!go || !go->activeInHierarchy()) continue;
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(go->transform());
    if (!rect) continue;
    const Engine::Rect r = rect->ScreenRect();
    if (r.yMax() < pill.y || r.y > pill.yMax()) continue;
    // The bar's centre decides which side it limits: with a safe area from 0 to 1000, a bar from
    // 900 to 960 lowers right from 994 to 894.
    if (r.x + r.width / 2 > safe.x + safe.width / 2)
      right = std::min(right, r.x - Margin);
    else
      left = std::max(left, r.xMax() + Margin);
  }
  float shift = 0;
  if (pill.xMax() > right) shift = right - pill.xMax();
  // Tested with the first shift applied, so the left limit wins when the pill fits neither way: a
  // pill from 100 to 180 with limits 95 and 170 gets -10, then -5, and ends at 95 to 175.
  if (pill.x + shift < left) shift = left - pill.x;
  if (shift == 0) return;
  glm::vec3 at = camera.WorldToScreenPoint(label->position());
  at.x += shift;
  // The point keeps its screen depth, so the label moves sideways as the camera sees it; the gauge
  // takes the same world offset to stay with it.
  const glm::vec3 moved = camera.ScreenToWorldPoint(at) - label->position();
  label->SetPosition(label->position() + moved);
  if (gauge) gauge->SetPosition(gauge->position() + moved);
}

void LabelLayout::FadeCovered(Engine::Camera& camera) {
  const std::vector<Label> labels = VisibleLabels(camera);
  const float step = Engine::Time::DeltaTime() / FadeSeconds;
  for (const Label& l : labels) {
    const bool covered = std::any_of(labels.begin(), labels.end(), [&](const Label& o) {
      // Only a nearer label that is itself more than half visible covers another, so one that has
      // faded out hides nothing. Depths 10 and 10.4 lie within SameDepth and both labels stay; at
      // 10 and 12 the farther one fades.
      return &o != &l && o.depth < l.depth - SameDepth && o.text->alphaScale > 0.5f &&
             Overlap(o.rect, l.rect);
    });
    const float target = covered ? 0.0f : 1.0f;
    const float a = l.text->alphaScale;
    // Steps towards the target without passing it: a frame of 0.03 s changes the alpha by 0.25, so
    // a full fade takes four.
    l.text->alphaScale = a < target ? std::min(target, a + step) : std::max(target, a - step);
    for (Engine::SpriteRenderer* s : l.frames) s->alphaScale = l.text->alphaScale;
  }
}

}  // namespace Project::Game::UI
