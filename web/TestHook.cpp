// The page's test probe, linked into browser test builds only (scripts/web --test):
// what the browser test reads of the running game, as one JSON text.
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "common/data/GameSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"
#include "framework/components/ResolutionAdjustment.h"
#include "framework/storage/TovraStorageManager.h"
#include "framework/time/TimeValidator.h"
#include "game/player/PlayerManager.h"
#include "game/scene/Director.h"
#include "game/scene/GameSceneManager.h"

namespace {

using Project::Game::Director;
using Project::Game::GameSceneManager;

// The centre of a shown UI object, as fractions of the canvas from its top-left corner.
nlohmann::json Centre(const char* objectName) {
  Engine::GameObject* go = Engine::GameObject::Find(objectName);
  // A missing object, or one whose transform is not a RectTransform, leaves this null, so both
  // cases end in the same JSON null below.
  auto* rect = go ? dynamic_cast<Engine::RectTransform*>(go->transform()) : nullptr;
  const float w = static_cast<float>(Engine::Screen::width());
  const float h = static_cast<float>(Engine::Screen::height());
  // Also keeps a zero-sized canvas out of the divisions.
  if (!rect || w <= 0 || h <= 0) return nullptr;
  const Engine::Rect r = rect->ScreenRect();
  // The rect's y counts up from the bottom, so it is flipped here: on an 800x400 canvas, a rect at
  // (300, 60) sized 200x80 gives x 0.5 and y 1 - 100/400 = 0.75.
  return {{"x", (r.x + r.width / 2) / w}, {"y", 1.0f - (r.y + r.height / 2) / h}};
}

}  // namespace

// C linkage keeps the name unmangled and KEEPALIVE stops the linker dropping a function that no
// C++ code calls.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gaterunner_probe() {
  // Static so the returned pointer outlives the call; the next call overwrites the text, so a
  // caller must copy it first.
  static std::string text;
  nlohmann::json j;
  GameSceneManager* game =
      GameSceneManager::ExistsInstance() ? GameSceneManager::Instance() : nullptr;
  j["state"] = game ? static_cast<int>(game->State) : -1;
  // Both branches are wrapped as json because the conditional needs one common type.
  j["vehicleX"] = game && game->Player() ? nlohmann::json(game->Player()->transform()->position().x)
                                         : nlohmann::json(nullptr);
  // 0 also covers a missing Director or save data.
  j["stage"] = Director::ExistsInstance() && Director::Instance()->SaveData()
                   ? Director::Instance()->SaveData()->Game().Data()->Stage
                   : 0;
  j["play"] = Centre("PlayButton");
  j["ok"] = Centre("OkButton");
  // Tests only that the object is found, with no position, unlike the buttons above.
  j["success"] = Engine::GameObject::Find("ResultSuccess") != nullptr;
  j["exitDialog"] = Engine::GameObject::Find("ApplicationExitConfirmDialog") != nullptr;
  using MyLib::Time::TimeValidator;
  j["networkTime"] = TimeValidator::ExistsInstance()
                         ? ToString(TimeValidator::Instance()->LastValidation())
                         : std::string();
  // Braces holding plain numbers become a JSON array, whereas the string-keyed pairs in Centre
  // become an object.
  j["screen"] = {Engine::Screen::width(), Engine::Screen::height()};
  const glm::ivec2 scene = Engine::Screen::resolution();
  j["resolution"] = {scene.x, scene.y};
  const Engine::Rect safe = Engine::Screen::safeArea();
  j["safeArea"] = {safe.x, safe.y, safe.width, safe.height};
  // The adaptive resolution's stored verdict (0: none yet).
  j["savedRate"] = TovraStorageManager::LoadOrDefault<float>(
      TovraStorageFilename::Settings_Data, ResolutionAdjustment::SavedRateTag, 0.0f);
  j["frames"] = Engine::Time::frameCount();
  j["backend"] = Engine::Graphics::backend().Name();
  j["drawCalls"] = Engine::Graphics::FrameStats().drawCalls;
  text = j.dump();
  return text.c_str();
}
