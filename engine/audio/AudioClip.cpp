/*
 * Turns the bytes of WAV and Ogg Vorbis files into clips of interleaved 16-bit samples. The
 * registered loaders derive a name from the address and hand the bytes to the matching decoder,
 * and both decoders finish in Create, which settles the channel count and rate. Later length
 * queries use only these stored values, so they need no audio device.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"

namespace Engine {

namespace {

// When there is no slash, npos + 1 wraps to 0 and the whole address is kept; with no dot, the
// substr to npos keeps everything. "Sounds/door.open.wav" gives "door.open", since only the last
// suffix goes.
std::string NameOf(const std::string& address) {
  std::string name = address.substr(address.find_last_of('/') + 1);
  return name.substr(0, name.find_last_of('.'));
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
  // SDL converts in place, so the buffer must hold the largest intermediate size, len times
  // len_mult. 1000 bytes of 8-bit audio grow to 2000 bytes, which become 1000 samples.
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
  std::memcpy(out.data(), buf.data(), out.size() * sizeof(int16_t));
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
  // Freed before the result is checked, so a failed conversion doesn't leak SDL's buffer.
  SDL_FreeWAV(data);
  if (!ok) return nullptr;
  return Create(name, format.channels, format.freq, std::move(samples));
}

std::unique_ptr<AudioClip> AudioClip::FromOgg(const std::string& name, const std::string& bytes,
                                              std::string& error) {
  int channels = 0, rate = 0;
  short* out = nullptr;
  const int frames =
      stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &channels, &rate, &out);
  if (frames < 0 || !out) {
    error = "not a readable Ogg Vorbis file";
    return nullptr;
  }
  // The decoder counts frames per channel, so 100 stereo frames are 200 values to copy.
  std::vector<int16_t> samples(out,
                               out + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  std::free(out);
  return Create(name, channels, rate, std::move(samples));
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
