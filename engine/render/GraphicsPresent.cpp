// Presenting a frame, and capturing it to memory or to a PNG file.
#include <chrono>
#include <utility>

#include "engine/core/Loop.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/render/Draw2DBatch.h"
#include "engine/render/GraphicsState.h"
#include "engine/render/Texture.h"

namespace Engine {

using GraphicsDetail::Gfx;
using GraphicsDetail::GraphicsState;

// Pixels lie row by row, four bytes each: with a width of 4, pixel (1, 2) starts at byte (2 * 4 +
// 1) * 4 = 36. Nothing checks the range, so x and y must lie inside the image.
glm::u8vec4 PixelImage::At(int x, int y) const {
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

void Graphics::PresentFrame() {
  GraphicsState& s = Gfx();
  Backend& b = *s.backend;
  b.BindTarget(0);
  b.SetViewport(0, 0, s.screen.x, s.screen.y);
  b.SetLight({});  // the screen's 2D draws take no fog and no shadow
  // Leaving here skips capture, statistics and present, so a requested capture stays pending until
  // a frame is drawn.
  if (!s.drawing) return Draw2DBatch::Reset();
  // Copied before DrawAndClear, which uses the list up.
  if (s.captureNext) s.capturedDrawList = Renderer2D::DrawList();
  const auto start = std::chrono::steady_clock::now();
  Draw2DBatch::DrawAndClear(b, s.screen);
  if (Loop::Exists())
    Loop::Current().CountPresentAsRender(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  if (s.captureNext) {
    s.captureNext = false;
    s.captured = {s.screen.x, s.screen.y, {}};
    // Read before `present` runs, while the finished frame is still in the back buffer. On failure
    // the image is emptied, so WritePng refuses it and stale pixels are never written.
    if (!b.ReadPixels(0, 0, s.screen.x, s.screen.y, s.captured.rgba)) {
      Log::Error("The frame could not be read back from the screen");
      s.captured = {};
    }
    // The exchange empties the path, so a later CaptureNextFrame stays in memory.
    if (!s.capturePath.empty()) WritePng(s.captured, std::exchange(s.capturePath, {}));
  }
  s.frameStats = b.stats();
  b.ResetStats();
  if (s.present) s.present();
}

void Graphics::CaptureNextFrame() {
  Gfx().captureNext = true;
}
// A second call before the next drawn frame replaces the path, so one file is written.
void Graphics::CaptureScreenshot(const std::filesystem::path& path) {
  Gfx().captureNext = true;
  Gfx().capturePath = path;
}
const PixelImage& Graphics::CapturedFrame() {
  return Gfx().captured;
}
const std::vector<Draw2DCommand>& Graphics::CapturedDrawList() {
  return Gfx().capturedDrawList;
}
void Graphics::SetDrawing(bool on) {
  Gfx().drawing = on;
}

bool Graphics::WritePng(const PixelImage& image, const std::filesystem::path& path) {
  if (image.Empty()) {
    Log::Error("No image to write to {} (nothing was captured)", path.string());
    return false;
  }
  try {
    Files::Replace(path, Texture::EncodePng(image.width, image.height, image.rgba.data()));
  } catch (const Files::Error& e) {
    Log::Error("Cannot write the image {}", e.what());
    return false;
  }
  return true;
}

}  // namespace Engine
