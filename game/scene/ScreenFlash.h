#pragma once
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {
class Image;
}

namespace Project::Game::UI {

// A white veil over the world (under the result screens) that lights up and fades at once: how
// the screen answers the boss's roar.
class ScreenFlash : public Engine::Behaviour {
 public:
  void Awake() override;  // starts clear
  // Lights up `delay` seconds from now and fades out over `_duration`; unscaled time.
  void Play(float delay);

  static void Reflect(Engine::Fields<ScreenFlash>& f) {
    f.Field("_image", &ScreenFlash::_image);
    f.Field("_peakAlpha", &ScreenFlash::_peakAlpha);
    f.Field("_duration", &ScreenFlash::_duration);
  }

 private:
  Engine::Image* _image = nullptr;
  float _peakAlpha = 0.35f;
  float _duration = 0.3f;
};

}  // namespace Project::Game::UI
