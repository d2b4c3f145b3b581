/*
 * Captures the screen to a file, reads it back as a texture, renders a camera into a picture and
 * passes pictures on for sharing. A capture runs as a routine over several frames, with the file's
 * presence on disk as its sign of completion. Sharing by path goes from ScreenShotManager to
 * ShareManager, which keeps one callback and posts through the Android service. The answer comes
 * back later through onShareResult, which ShareManager holds from Awake until OnDestroy.
 */
#include "framework/components/ScreenShot.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Services.h"
#include "engine/render/Graphics.h"
#include "framework/util/TextureExtensions.h"

std::string ScreenShotManager::ImagePath() const {
  return Engine::Application::persistentDataPath() + "/" + shareImageFileName;
}

// The error_code overload reports a file system failure as "not there" instead of throwing.
bool ScreenShotManager::ExistsScreenShot() const {
  std::error_code ec;
  return std::filesystem::exists(ImagePath(), ec);
}

void ScreenShotManager::CaptureScreenShot(Action justBeforeAction, Action justAfterAction,
                                          Action callback, Action failed) {
  Engine::StartRoutine(this, Capture(std::move(justBeforeAction), std::move(justAfterAction),
                                     std::move(callback), std::move(failed)));
}

// The actions are taken by value because the routine outlives the call that started it; references
// would dangle after the first co_await.
Engine::Routine ScreenShotManager::Capture(Action justBefore, Action justAfter, Action callback,
                                           Action failed) {
  std::error_code ec;
  // The old picture must go first, since the wait below takes any file at this path for the new
  // capture. The error code keeps a missing file from throwing.
  std::filesystem::remove(ImagePath(), ec);
  co_await Engine::NextFrame{};
  if (justBefore) justBefore();
  // This frame's present shows the screen without what justBefore hid, and writes it.
  Engine::Graphics::CaptureScreenshot(ImagePath());
  co_await Engine::NextFrame{};
  // Runs whether or not the file ever lands, so what justBefore hid comes back even when the
  // capture fails.
  if (justAfter) justAfter();
  // A capture that never lands (no screen, a full disk) must not leave the caller waiting.
  for (int frame = 0; !ExistsScreenShot(); ++frame) {
    if (frame >= CaptureWaitFrames) {
      Engine::Log::Error("The screen capture {} did not appear", ImagePath());
      if (failed) failed();
      co_return;
    }
    co_await Engine::NextFrame{};
  }
  if (callback) callback();
}

void ScreenShotManager::OnDestroy() {
  _default.Release();
  SingletonBehaviour::OnDestroy();
}

// Loaded on first use and kept in _default until OnDestroy, so later fallbacks do not load it
// again. Null when no address is set.
Engine::Texture* ScreenShotManager::DefaultTexture() {
  if (defaultScreenShotTexture.empty()) return nullptr;
  if (!_default.IsValid()) _default = Engine::Assets::LoadSync(defaultScreenShotTexture);
  return _default.As<Engine::Texture>();
}

// The manager owns the result. Each call drops the previously decoded texture first, so a pointer
// from an earlier call must not be used after this one.
Engine::Texture* ScreenShotManager::GetTexture() {
  _texture.reset();
  std::string error;
  try {
    _texture = Engine::Texture::Decode(Engine::Files::Read(ImagePath(), Engine::Files::Kind::Image),
                                       error);
  } catch (const Engine::Files::Error& e) {
    error = e.reason();
  }
  if (!_texture || TextureExtensions::isBogus(_texture.get())) {
    // A missing capture is an ordinary case and falls back silently; only a file that exists but
    // cannot be used is logged.
    if (ExistsScreenShot())
      Engine::Log::Warning("The screen capture {} cannot be shown: {}", ImagePath(),
                           _texture ? "a placeholder" : error);
    _texture.reset();
    return DefaultTexture();
  }
  return _texture.get();
}

Engine::Sprite ScreenShotManager::GetSprite() {
  return Texture2DExtensions::ToSprite(GetTexture());
}

// Posts the file as it stands at ImagePath, without decoding it or checking that a capture has
// been made.
void ScreenShotManager::ShareTwitter(const std::string& message,
                                     std::function<void(bool)> callback) {
  ShareManager::Instance()->ShareTwitter(message, ImagePath(), std::move(callback));
}

void ScreenShotManager::ShareFacebook(const std::string& message,
                                      std::function<void(bool)> callback) {
  ShareManager::Instance()->ShareFacebook(message, ImagePath(), std::move(callback));
}

std::unique_ptr<Engine::Texture> CaptchaRenderTexture::CaptchaToTexture2D(
    int width, int height, int depth, bool /*linear*/, bool /*mipmap*/,
    Engine::TextureFormat format) {
  using Engine::TextureFormat;
  if (format != TextureFormat::RGBA8 && format != TextureFormat::R8)
    throw std::invalid_argument("A camera picture is RGBA8 or R8");
  if (!cam || width <= 0 || height <= 0) return nullptr;
  // Only whether depth is above 0 matters here: 16 and 24 give the same target.
  Engine::RenderTexture target(width, height, depth > 0);
  // The camera's target and viewport are put back after the render. `target` is a local, so a
  // camera still pointing at it after the return would hold a dangling pointer.
  Engine::RenderTexture* const before = cam->targetTexture;
  const Engine::Rect viewport = cam->rect;
  cam->targetTexture = &target;
  cam->rect = {0, 0, 1, 1};
  cam->Render();
  cam->rect = viewport;
  cam->targetTexture = before;
  std::vector<uint8_t> rgba = target.ReadPixels();
  // Pads a short or empty read with zeros, so the copies below stay in bounds. A 64x32 picture
  // needs 8192 bytes; the casts make the product size_t, not int.
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  auto picture = std::make_unique<Engine::Texture>(width, height, format);
  if (format == TextureFormat::RGBA8) {
    picture->pixels() = std::move(rgba);
  } else {
    // Takes the first of every four bytes, the red one: pixel 1 comes from rgba[4], pixel 2 from
    // rgba[8].
    for (size_t i = 0; i < picture->pixels().size(); ++i) picture->pixels()[i] = rgba[i * 4];
  }
  return picture;
}

// Both failures reach the caller as std::runtime_error, so callers need not know the file layer's
// own error type.
void ShareManager::SaveTexture(const Engine::Texture& texture, const std::string& path) {
  const std::string png = texture.EncodePng();
  if (png.empty()) throw std::runtime_error("No picture to write to " + path);
  try {
    Engine::Files::Replace(path, png);
  } catch (const Engine::Files::Error& e) {
    throw std::runtime_error(std::string("Cannot write ") + e.what());
  }
}

void ShareManager::Awake() {
  // Leaving here keeps _texturePath empty, which OnDestroy reads as "this object never registered
  // the listener" and so leaves another instance's listener in place.
  if (CheckInstance()) return;
  _texturePath = Engine::Application::persistentDataPath() + "/SNSTexture.png";
  Engine::Services::Android().onShareResult = [this](const std::string& r) {
    OnShareManagerResult(r);
  };
}

void ShareManager::OnDestroy() {
  // The listener captures `this`, so it must be removed before the object goes.
  if (!_texturePath.empty())
    Engine::Services::Android().onShareResult = {};  // it was the one listening
  SingletonBehaviour::OnDestroy();
}

// There is one callback slot: a second share started before the first is answered replaces its
// callback. The file is written before posting because the post passes only its path.
void ShareManager::ShareTwitter(const std::string& message, const Engine::Texture& texture,
                                ResultAction cb) {
  callback = std::move(cb);
  SaveTexture(texture, _texturePath);
  PostTwitter(message, _texturePath);
}

// The message is dropped; PostFacebook sends empty text with the picture.
void ShareManager::ShareFacebook(const std::string& /*message*/, const Engine::Texture& texture,
                                 ResultAction cb) {
  callback = std::move(cb);
  SaveTexture(texture, _texturePath);
  PostFacebook(_texturePath);
}

void ShareManager::ShareTwitter(const std::string& message, const std::string& path,
                                ResultAction cb) {
  callback = std::move(cb);
  PostTwitter(message, path);
}

void ShareManager::ShareFacebook(const std::string& /*message*/, const std::string& path,
                                 ResultAction cb) {
  callback = std::move(cb);
  PostFacebook(path);
}

void ShareManager::PostTwitter(const std::string& message, const std::string& imagePath) {
  // The first argument picks the service: true for Twitter, false for Facebook.
  Engine::Services::Android().PostTwitterOrFacebook(true, message, "", imagePath);
}

void ShareManager::PostFacebook(const std::string& imagePath) {
  Engine::Services::Android().PostTwitterOrFacebook(false, "", "", imagePath);
}

// Leaves `callback` untouched, unlike the share methods.
void ShareManager::CreateChooser(const std::string& message, const std::string& imagePath) {
  Engine::Services::Android().CreateChooser(message, imagePath);
}

// The callback is kept after the answer, so a further result would call it again. Any text other
// than "0" counts as failure.
void ShareManager::OnShareManagerResult(const std::string& result) {
  if (callback) callback(result == "0");
}
