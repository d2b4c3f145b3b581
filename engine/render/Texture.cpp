/*
 * Keeps images in CPU memory and makes their GPU copies on demand. A handle counts only while its
 * _generation matches Graphics::Generation(); once that moves on, the next request creates a new
 * one and the destructors leave the old id alone. A plain Texture uploads _pixels when first asked
 * for its handle and again when dirty, while a RenderTexture leaves _pixels empty and makes a
 * texture and a target together in Ensure. PNG bytes come in through Decode and go out through
 * EncodePng, both flipping rows because memory runs bottom to top.
 */
#include "engine/render/Texture.h"

#include <fmt/format.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/Assets.h"
#include "engine/render/Graphics.h"

namespace Engine {

namespace {
// Formats without a case of their own, RGBA8 among them, count as 4 bytes. Buffer sizes and row
// strides derive from this, so a new format of another size needs a case here.
int BytesPerPixel(TextureFormat f) {
  switch (f) {
    case TextureFormat::R8:
      return 1;
    case TextureFormat::RGBA16F:
      return 8;
    case TextureFormat::RGBA32F:
      return 16;
    default:
      return 4;
  }
}
}  // namespace

Texture::Texture(int width, int height, TextureFormat format)
    : _width(width), _height(height), _format(format) {
  // Widened to size_t before multiplying, so large sizes do not overflow int. A 2 x 2 RGBA16F
  // texture gets 2 * 2 * 8 = 32 zero bytes.
  _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) *
                     static_cast<size_t>(BytesPerPixel(format)),
                 0);
}

Texture::~Texture() {
  // An id from an earlier generation may name something else on the present backend, so it is
  // dropped without a call.
  if (_gpu && _generation == Graphics::Generation()) Graphics::backend().DestroyTexture(_gpu);
}

void Texture::Resize(int width, int height) {
  const size_t bpp = static_cast<size_t>(BytesPerPixel(_format));
  // Rows are copied one by one because the stride changes with the width. Going from 4 x 4 to 6 x
  // 2 in RGBA8 copies 2 rows of 16 bytes to offsets 0 and 24; the rest stays zero.
  std::vector<uint8_t> next(static_cast<size_t>(width) * static_cast<size_t>(height) * bpp, 0);
  const int rows = std::min(height, _height);
  const size_t rowBytes = static_cast<size_t>(std::min(width, _width)) * bpp;
  for (int y = 0; y < rows; ++y)
    std::memcpy(&next[static_cast<size_t>(y) * static_cast<size_t>(width) * bpp],
                &_pixels[static_cast<size_t>(y) * static_cast<size_t>(_width) * bpp], rowBytes);
  _pixels = std::move(next);
  _width = width;
  _height = height;
  _dirty = true;
}

GpuId Texture::GpuHandle() const {
  const void* data = _pixels.empty() ? nullptr : _pixels.data();
  Backend& b = Graphics::backend();
  // Creation passes the pixels along, so it also settles a pending dirty flag. `repeat` and
  // `linear` are handed over here and not by the upload below, so set them before the first call.
  if (_generation != Graphics::Generation()) {
    _gpu = b.CreateTexture(_width, _height, _format, data, repeat, linear);
    _generation = Graphics::Generation();
  } else if (_dirty) {
    // In place: draws queued earlier this frame still name this id.
    b.UploadTexture(_gpu, _width, _height, _format, data);
  }
  _dirty = false;
  return _gpu;
}

std::unique_ptr<Texture> Texture::Decode(const std::string& bytes, std::string& error) {
  int w = 0, h = 0, n = 0;
  // Only PNG is taken: stb_image's other decoders (PNM, TGA, PSD, ...) crash on damaged files.
  static constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
  if (!bytes.starts_with(PngSignature)) {
    error = "cannot decode image: not a PNG file";
    return nullptr;
  }
  // The size is read from the header before any pixel is, so that a damaged or hostile header
  // cannot ask for gigabytes.
  if (stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                            static_cast<int>(bytes.size()), &w, &h, &n) &&
      (w > MaxSide || h > MaxSide)) {
    // A side of 4096 passes and 4097 is refused. If the header cannot be read at all, this test is
    // skipped and the full decode below reports the failure.
    error = fmt::format("cannot decode image: {} x {} pixels is above the {} a side we load", w, h,
                        MaxSide);
    return nullptr;
  }
  // Puts the bottom row first in memory; the _thread variant sets this for the calling thread
  // alone.
  stbi_set_flip_vertically_on_load_thread(1);
  // The final 4 asks for RGBA whatever the file holds; `n` still receives the file's own channel
  // count.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) {
    error = std::string("cannot decode image: ") + stbi_failure_reason();
    return nullptr;
  }
  if (w < 1 || h < 1) {  // some formats' headers let a zero width or height through
    stbi_image_free(data);
    error = fmt::format("cannot decode image: it is {} x {} pixels", w, h);
    return nullptr;
  }
  auto t = std::make_unique<Texture>(w, h);
  // Both buffers hold w * h * 4 bytes, since the texture was made with the default RGBA8 format.
  std::memcpy(t->_pixels.data(), data, t->_pixels.size());
  stbi_image_free(data);
  return t;
}

// Allocated once and not deleted, so its destructor does not run at process exit. Its GPU copy is
// remade for each generation like any other.
const Texture& Texture::White() {
  static const Texture* white = [] {
    auto* t = new Texture(1, 1);
    t->_pixels = {255, 255, 255, 255};
    return t;
  }();
  return *white;
}

Texture& Texture::Placeholder() {
  static Texture* placeholder = [] {
    auto* t = new Texture(8, 8);
    t->linear = false;  // sharp squares at any size
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Halving the coordinates makes 2 x 2 pixel squares: (0,0) sums to 0 and is magenta, (2,0)
        // to 1 and is black, (2,2) to 2 and is magenta again.
        const bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
        uint8_t* p = &t->_pixels[static_cast<size_t>(y * 8 + x) * 4];
        p[0] = magenta ? 255 : 0, p[1] = 0, p[2] = magenta ? 255 : 0, p[3] = 255;
      }
    return t;
  }();
  return *placeholder;
}

std::string Texture::EncodePng() const {
  // pixels() hands out a mutable vector, so its length may not match the size; a short one, or
  // that of a RenderTexture, gives an empty string.
  if (_format != TextureFormat::RGBA8 || _width <= 0 || _height <= 0 ||
      _pixels.size() < static_cast<size_t>(_width) * _height * 4)
    return {};
  return EncodePng(_width, _height, _pixels.data());
}

std::string Texture::EncodePng(int width, int height, const uint8_t* rgba) {
  std::string out;
  stbi_flip_vertically_on_write(1);
  // stb hands the encoded bytes to the callback, which appends them to `out`; if encoding fails,
  // `out` stays empty.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
      },
      &out, width, height, 4, rgba, width * 4);
  return out;
}

RenderTexture::RenderTexture(int width, int height, bool depth, TextureFormat format)
    : _depth(depth) {
  // Sets the fields directly instead of using the sizing constructor, which would allocate CPU
  // pixels. Nothing exists on the GPU until a handle is asked for.
  _width = width;
  _height = height;
  _format = format;
  repeat = false;
}

RenderTexture::~RenderTexture() {
  // Runs before the base destructor, so the target goes before the texture it draws into.
  if (_target && _generation == Graphics::Generation()) Graphics::backend().DestroyTarget(_target);
}

void RenderTexture::Ensure() const {
  if (_generation == Graphics::Generation()) return;
  Backend& b = Graphics::backend();
  // The texture comes first because the target is built on it. Wrapping is off and linear
  // filtering on here, whatever the public fields say.
  _gpu = b.CreateTexture(_width, _height, _format, nullptr, false, true);
  _target = b.CreateTarget(_gpu, _width, _height, _depth);
  _generation = Graphics::Generation();
}

GpuId RenderTexture::GpuHandle() const {
  Ensure();
  return _gpu;
}

GpuId RenderTexture::TargetHandle() const {
  Ensure();
  return _target;
}

std::vector<uint8_t> RenderTexture::ReadPixels() const {
  std::vector<uint8_t> out;
  Backend& b = Graphics::backend();
  b.BindTarget(TargetHandle());
  if (!b.ReadPixels(0, 0, _width, _height, out)) out.clear();
  // Leaves target 0 bound, not the one bound before the call, so a caller in the middle of a pass
  // must bind its own again.
  b.BindTarget(0);
  return out;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, bool depth,
                                           TextureFormat format) {
  return Graphics::AcquireTemporary(width, height, depth, format);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
  Graphics::ReleaseTemporary(texture);
}

void RegisterTextureLoader() {
  Assets::RegisterLoader(
      ".png",
      [](const std::string&, const std::string& bytes,
         std::string& error) -> std::unique_ptr<Asset> { return Texture::Decode(bytes, error); });
}

}  // namespace Engine
