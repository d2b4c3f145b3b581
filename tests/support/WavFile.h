/*
 * Builds the file in memory, a 44-byte header and then the interleaved samples, and writes it in
 * one go. Numbers pass through two helpers that emit the low byte first, as WAV requires on every
 * host.
 */
#pragma once
// Writes small PCM WAV files for tests: a sine tone of the given shape.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport {

struct WavShape {
  int frequency = 22050;
  int channels = 1;
  int bits = 16;  // 8 or 16
  // Per channel; 11025 at 22050 Hz lasts half a second.
  int frames = 11025;
};

inline void WriteWav(const std::filesystem::path& file, const WavShape& w) {
  const uint32_t bytesPerFrame = static_cast<uint32_t>(w.channels * w.bits / 8);
  const uint32_t dataBytes = bytesPerFrame * static_cast<uint32_t>(w.frames);
  std::string out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  u32(36 + dataBytes);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(static_cast<uint16_t>(w.channels));
  u32(static_cast<uint32_t>(w.frequency));
  u32(static_cast<uint32_t>(w.frequency) * bytesPerFrame);
  u16(static_cast<uint16_t>(bytesPerFrame));
  u16(static_cast<uint16_t>(w.bits));
  out += "data";
  u32(dataBytes);
  for (int f = 0; f < w.frames; ++f) {
    // 440 Hz at half amplitude, so 16-bit samples peak near 16383.
    const double s = std::sin(f * 2 * 3.14159265358979 * 440.0 / w.frequency) * 0.5;
    for (int c = 0; c < w.channels; ++c) {
      if (w.bits == 8) {
        // 8-bit WAV samples are unsigned with silence at 128; these span 64 to 191.
        out += static_cast<char>(static_cast<uint8_t>(128 + s * 127));
      } else {
        u16(static_cast<uint16_t>(static_cast<int16_t>(s * 32767)));
      }
    }
  }
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << out;
}

}  // namespace TestSupport
