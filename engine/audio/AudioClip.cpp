#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

namespace {

// The Ogg checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected, starting at 0.
uint32_t OggCrc(const unsigned char* data, size_t size, uint32_t crc) {
  for (size_t i = 0; i < size; ++i) {
    crc ^= static_cast<uint32_t>(data[i]) << 24;
    for (int bit = 0; bit < 8; ++bit) crc = crc & 0x80000000u ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
  }
  return crc;
}

// True when `bytes` is a run of whole Ogg pages, each with its checksum right. The Vorbis
// decoder reads damaged headers out of bounds, so a damaged file never reaches it.
bool OggPagesAreWhole(const std::string& bytes, std::string& error) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  constexpr size_t HeaderBytes = 27;
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < HeaderBytes || std::memcmp(data + at, "OggS", 4) != 0) {
      error = fmt::format("not an Ogg file: no whole page at byte {}", at);
      return false;
    }
    const size_t segments = data[at + 26];
    size_t length = HeaderBytes + segments;
    if (bytes.size() - at < length) {
      error = fmt::format("a damaged Ogg file: the page at byte {} is cut short", at);
      return false;
    }
    for (size_t k = 0; k < segments; ++k) length += data[at + HeaderBytes + k];
    if (bytes.size() - at < length) {
      error = fmt::format("a damaged Ogg file: the page at byte {} is cut short", at);
      return false;
    }
    const uint32_t stored =
        static_cast<uint32_t>(data[at + 22]) | static_cast<uint32_t>(data[at + 23]) << 8 |
        static_cast<uint32_t>(data[at + 24]) << 16 | static_cast<uint32_t>(data[at + 25]) << 24;
    const unsigned char zero[4] = {0, 0, 0, 0};
    uint32_t crc = OggCrc(data + at, 22, 0);
    crc = OggCrc(zero, 4, crc);
    crc = OggCrc(data + at + 26, length - 26, crc);
    if (crc != stored) {
      error = fmt::format("a damaged Ogg file: the page at byte {} fails its checksum", at);
      return false;
    }
    at += length;
  }
  return true;
}

// Room for the Ogg Vorbis decoder's tables; about 150 KB for the largest files its author met.
constexpr size_t OggDecoderBytes = 512 * 1024;

// When there is no slash, npos + 1 wraps to 0 and the whole address is kept; with no dot, the
// substr to npos keeps everything. "Sounds/door.open.wav" gives "door.open", since only the last
// suffix goes.
std::string NameOf(const std::string& address) {
  std::string name = address.substr(address.find_last_of('/') + 1);
  return name.substr(0, name.find_last_of('.'));
}

uint32_t ReadLittle32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return uint32_t{u[0]} | (uint32_t{u[1]} << 8) | (uint32_t{u[2]} << 16) | (uint32_t{u[3]} << 24);
}

// SDL allocates each chunk at the size its header claims before reading it, so a damaged
// header could ask for gigabytes; a chunk larger than what is left of the file is refused.
bool WavChunksFit(const std::string& bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return true;  // SDL says why
  for (size_t at = 12; bytes.size() - at >= 8;) {
    const uint64_t size = ReadLittle32(bytes.data() + at + 4);
    const size_t left = bytes.size() - at - 8;
    if (size > left) {
      error = fmt::format("not a readable WAV file: its '{}' chunk claims {} bytes, {} are left",
                          bytes.substr(at, 4), size, left);
      return false;
    }
    at += 8 + static_cast<size_t>(size) + (size & 1);  // chunks are padded to even sizes
    if (at > bytes.size()) break;
  }
  return true;
}

// Brings any SDL sample format to signed 16-bit, keeping rate and channels.
bool ToS16(const SDL_AudioSpec& format, const Uint8* data, Uint32 len, std::vector<int16_t>& out,
           std::string& error) {
  out.clear();
  if (len == 0) return true;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS,
                        format.channels, format.freq) < 0) {
    error = SDL_GetError();
    return false;
  }
  std::vector<Uint8> buf(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(buf.data(), data, len);
  cvt.buf = buf.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    error = SDL_GetError();
    return false;
  }
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
  out.resize(bytes / sizeof(int16_t));
  if (!out.empty()) std::memcpy(out.data(), buf.data(), out.size() * sizeof(int16_t));
  return true;
}

}  // namespace

// A backend may cache converted audio under the clip's address, so it has to let go before that
// address can be reused by another clip.
AudioClip::~AudioClip() {
  Audio::ForgetClip(this);
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<int16_t> samples) {
  std::unique_ptr<AudioClip> clip(new AudioClip());
  clip->_name = std::move(name);
  // Keeps both divisors positive, so sampleFrames() and length() can't divide by zero.
  clip->_channels = channels > 0 ? channels : 1;
  clip->_frequency = frequency > 0 ? frequency : 44100;
  clip->_samples = std::move(samples);
  return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromWav(const std::string& name, const std::string& bytes,
                                              std::string& error) {
  if (!WavChunksFit(bytes, error)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &format, &data, &len)) {
    error = std::string("not a readable WAV file: ") + SDL_GetError();
    return nullptr;
  }
  std::vector<int16_t> samples;
  const bool ok = ToS16(format, data, len, samples, error);
  SDL_FreeWAV(data);
  if (!ok) return nullptr;
  // A data chunk cut inside a frame leaves part of one; it is dropped, as a player would.
  samples.resize(samples.size() - samples.size() % std::max<size_t>(format.channels, 1));
  return Create(name, format.channels, format.freq, std::move(samples));
}

std::unique_ptr<AudioClip> AudioClip::FromOgg(const std::string& name, const std::string& bytes,
                                              std::string& error) {
  // The decoder takes all its memory from this buffer of ours, so a damaged file cannot leave
  // an allocation behind (its own allocator leaks on some bad headers).
  if (!OggPagesAreWhole(bytes, error)) return nullptr;
  std::vector<char> arena(OggDecoderBytes);
  const stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
  int code = 0;
  stb_vorbis* vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &code, &alloc);
  if (!vorbis) {
    error = code == VORBIS_outofmem ? fmt::format(
                                          "an Ogg Vorbis file whose decoder needs more "
                                          "than {} KB",
                                          OggDecoderBytes / 1024)
                                    : fmt::format(
                                          "not a readable Ogg Vorbis file (decoder error "
                                          "{})",
                                          code);
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  std::vector<int16_t> samples;
  std::vector<short> block(4096 * static_cast<size_t>(std::max(info.channels, 1)));
  for (;;) {
    const int frames = stb_vorbis_get_samples_short_interleaved(vorbis, info.channels, block.data(),
                                                                static_cast<int>(block.size()));
    if (frames <= 0) break;
    samples.insert(samples.end(), block.begin(),
                   block.begin() + static_cast<ptrdiff_t>(frames) * info.channels);
  }
  stb_vorbis_close(vorbis);
  if (info.channels < 1 || info.sample_rate < 1) {
    error = "an Ogg Vorbis file without channels or a sample rate";
    return nullptr;
  }
  return Create(name, info.channels, static_cast<int>(info.sample_rate), std::move(samples));
}

void AudioClip::RegisterLoaders() {
  Assets::RegisterLoader(".wav",
                         [](const std::string& address, const std::string& bytes,
                            std::string& error) -> std::unique_ptr<Asset> {
                           return FromWav(NameOf(address), bytes, error);
                         });
  Assets::RegisterLoader(".ogg",
                         [](const std::string& address, const std::string& bytes,
                            std::string& error) -> std::unique_ptr<Asset> {
                           return FromOgg(NameOf(address), bytes, error);
                         });
}

int64_t AudioClip::sampleFrames() const {
  return static_cast<int64_t>(_samples.size()) / _channels;
}

// 88200 stereo samples are 44100 frames, which last 1 second at 44100 Hz.
double AudioClip::length() const {
  return static_cast<double>(sampleFrames()) / static_cast<double>(_frequency);
}

}  // namespace Engine
