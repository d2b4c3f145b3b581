#pragma once
/// \file
/// Images on the CPU side (RGBA8, rows bottom to top as GL wants them) and
/// render targets. Graphics uploads a texture when it is first drawn or changed.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/Backend.h"

namespace Engine {

class Texture : public Asset {
 public:
  Texture() = default;
  Texture(int width, int height, TextureFormat format = TextureFormat::RGBA8);
  ~Texture() override;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  TextureFormat format() const { return _format; }
  std::vector<uint8_t>& pixels() { return _pixels; }
  const std::vector<uint8_t>& pixels() const { return _pixels; }
  // Resizes, keeping the old pixels in the lower-left corner.
  void Resize(int width, int height);
  void MarkDirty() { _dirty = true; }

  bool repeat = true;
  bool linear = true;

  // The widest and tallest image Decode accepts.
  static constexpr int MaxSide = 4096;
  // Decodes a PNG file's bytes; null with `error` set.
  static std::unique_ptr<Texture> Decode(const std::string& bytes, std::string& error);
  // A plain white texture, shared.
  static const Texture& White();
  // The image that stands in for one that could not be decoded: an 8 × 8
  // magenta and black checker, shared. Callers tell it by its PNG encoding.
  static Texture& Placeholder();
  // The RGBA8 pixels as PNG file bytes (top row first); empty for no pixels.
  std::string EncodePng() const;
  // RGBA8 rows kept bottom to top, as PNG file bytes (top row first).
  static std::string EncodePng(int width, int height, const uint8_t* rgba);

  virtual GpuId GpuHandle() const;

 protected:
  int _width = 0, _height = 0;
  TextureFormat _format = TextureFormat::RGBA8;
  std::vector<uint8_t> _pixels;
  mutable GpuId _gpu = 0;
  mutable int _generation = -1;
  mutable bool _dirty = true;
};

// A texture that cameras and full-screen passes draw into: 8-bit (RGBA8, or R8 for masks) or
// 16-bit half floats (RGBA16F) per channel, with a depth buffer if asked.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, bool depth = true,
                TextureFormat format = TextureFormat::RGBA8);
  ~RenderTexture() override;
  bool hasDepth() const { return _depth; }
  GpuId GpuHandle() const override;
  GpuId TargetHandle() const;

  // Reads the target back (rows bottom to top, RGBA8); empty headless.
  std::vector<uint8_t> ReadPixels() const;

  // Targets for one frame's work; release them in the same frame.
  static RenderTexture* GetTemporary(int width, int height, bool depth = false,
                                     TextureFormat format = TextureFormat::RGBA8);
  static void ReleaseTemporary(RenderTexture* texture);

 private:
  void Ensure() const;
  bool _depth;
  mutable GpuId _target = 0;
};

// Registers the ".png" asset loader.
void RegisterTextureLoader();

}  // namespace Engine
