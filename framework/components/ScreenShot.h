#pragma once
/// \file
/// ScreenShotManager captures the screen into a file in the persistent data
/// directory and reads it back; CaptchaRenderTexture renders one camera into a
/// new texture; ShareManager hands a picture and a message to the player
/// activity (through the Android bridge), which shares it and answers back.
/// The two managers are scene singletons.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "framework/runtime/SingletonBehaviour.h"

class ScreenShotManager : public MyLib::SingletonBehaviour<ScreenShotManager> {
 public:
  using Action = std::function<void()>;
  // Frames the capture may take to reach its file before it is given up.
  static constexpr int CaptureWaitFrames = 30;

  std::string ImagePath() const;
  bool ExistsScreenShot() const;

  // justBeforeAction (to hide what the picture should not show), the capture,
  // justAfterAction, then `callback` once the file is there; `failed` instead
  // when it has not appeared within CaptureWaitFrames frames.
  void CaptureScreenShot(Action justBeforeAction, Action justAfterAction, Action callback,
                         Action failed = {});

  // The capture decoded into a texture that this manager keeps until the next
  // read; the default texture (none unless set) for a missing, undecodable or
  // placeholder capture.
  Engine::Texture* GetTexture();
  // GetTexture() as a sprite of the whole texture.
  Engine::Sprite GetSprite();
  // The capture at ImagePath posted to X (Twitter) or Facebook; Facebook takes no message.
  void ShareTwitter(const std::string& message, std::function<void(bool)> callback);
  void ShareFacebook(const std::string& message, std::function<void(bool)> callback);

  void Awake() override { CheckInstance(); }
  void OnDestroy() override;
  static void Reflect(Engine::Fields<ScreenShotManager>& f) {
    f.Field("shareImageFileName", &ScreenShotManager::shareImageFileName);
    f.Field("defaultScreenShotTexture", &ScreenShotManager::defaultScreenShotTexture);
  }

 private:
  Engine::Routine Capture(Action justBefore, Action justAfter, Action callback, Action failed);
  Engine::Texture* DefaultTexture();
  std::string shareImageFileName = "ScreenShot.png";
  std::string defaultScreenShotTexture;  // an address
  Engine::LoadHandle _default;
  std::unique_ptr<Engine::Texture> _texture;
};

// On a camera: renders it once into a picture of its own size, apart from the screen.
class CaptchaRenderTexture : public Engine::Behaviour {
 public:
  // A `width` x `height` picture of what the camera sees over its whole view
  // (also where the screen letterboxes it), with a `depth`-bit depth buffer
  // (0: none), in RGBA8 or R8 (its red channel). Headless, where nothing is
  // drawn, the picture is blank. The engine's textures have one colour space
  // and one level, so `linear` and `mipmap` change nothing. Null without a
  // camera or for an empty size; throws for a format without CPU pixels.
  std::unique_ptr<Engine::Texture> CaptchaToTexture2D(int width, int height, int depth, bool linear,
                                                      bool mipmap, Engine::TextureFormat format);

  void Awake() override { cam = gameObject()->GetComponent<Engine::Camera>(); }
  static void Reflect(Engine::Fields<CaptchaRenderTexture>&) {}

 private:
  Engine::Camera* cam = nullptr;
};

class ShareManager : public MyLib::SingletonBehaviour<ShareManager> {
 public:
  using ResultAction = std::function<void(bool)>;
  ResultAction callback = [](bool) {};

  const std::string& TexturePath() const { return _texturePath; }

  // The texture is written as PNG to TexturePath first; a failed write throws before posting.
  void ShareTwitter(const std::string& message, const Engine::Texture& texture, ResultAction cb);
  void ShareTwitter(const std::string& message, const std::string& path, ResultAction cb);
  void ShareFacebook(const std::string& message, const Engine::Texture& texture, ResultAction cb);
  void ShareFacebook(const std::string& message, const std::string& path, ResultAction cb);
  // Creates or truncates `path` with the texture's PNG encoding. Throws
  // std::runtime_error, once the file is closed, when it could not be written;
  // a texture with no RGBA8 pixels to encode throws before the file is touched.
  static void SaveTexture(const Engine::Texture& texture, const std::string& path);
  void PostTwitter(const std::string& message, const std::string& imagePath);
  void PostFacebook(const std::string& imagePath);
  void CreateChooser(const std::string& message, const std::string& imagePath);
  // The activity's answer: "0" is success.
  void OnShareManagerResult(const std::string& result);

  void Awake() override;
  void OnDestroy() override;
  static void Reflect(Engine::Fields<ShareManager>&) {}

 private:
  std::string _texturePath;
};
