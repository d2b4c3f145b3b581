// SDL2_mixer backend. Clips are converted to the device format once per pitch
// (playing at another pitch is a conversion from a different source rate), and
// channels are handed out by us, not by the mixer, so a channel that finished
// on the device is never reused while a source still thinks it owns it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {

class MixerBackend : public AudioBackend {
 public:
  MixerBackend() { Mix_QuerySpec(&_freq, &_format, &_channels); }
  ~MixerBackend() override {
    Mix_HaltChannel(-1);
    for (auto& c : _live) FreeHead(c);
    for (auto& [key, chunk] : _converted) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool IsSilent() const override { return false; }

  int Start(const AudioClip& clip, double offset, bool loop, float pitch, float volume) override {
    Mix_Chunk* whole = Converted(clip, pitch);
    if (!whole) return -1;
    Mix_Chunk* play = whole;
    Mix_Chunk* head = nullptr;
    if (offset > 0) {
      // Start part way in: a chunk header over the tail of the converted samples.
      const int frame = SDL_AUDIO_BITSIZE(_format) / 8 * _channels;
      const double rate = static_cast<double>(_freq) / std::max(pitch, 0.01f);
      const Uint32 skip = static_cast<Uint32>(offset * rate) * static_cast<Uint32>(frame);
      if (skip >= whole->alen) return -1;
      play = head = Mix_QuickLoad_RAW(whole->abuf + skip, whole->alen - skip);
    }
    const int channel = FreeChannel();
    _live[static_cast<size_t>(channel)].head = head;
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, play, loop && offset <= 0 ? -1 : 0) < 0) {
      Log::Warning("Audio channel {} did not start: {}", channel, Mix_GetError());
      Stop(channel);
      return -1;
    }
    _live[static_cast<size_t>(channel)].clip = &clip;
    return channel;
  }

  void Stop(int channel) override {
    if (channel < 0 || channel >= static_cast<int>(_live.size())) return;
    Mix_HaltChannel(channel);
    Live& c = _live[static_cast<size_t>(channel)];
    FreeHead(c);
    c = Live{};
  }

  void SetPaused(int channel, bool paused) override {
    if (paused) {
      Mix_Pause(channel);
    } else {
      Mix_Resume(channel);
    }
  }

  void SetVolume(int channel, float volume) override {
    Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
  }

  void Forget(const AudioClip* clip) override {
    for (size_t i = 0; i < _live.size(); ++i)
      if (_live[i].clip == clip) Stop(static_cast<int>(i));
    for (auto it = _converted.begin(); it != _converted.end();) {
      if (it->first.first == clip) {
        Mix_FreeChunk(it->second);
        it = _converted.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  struct Live {
    const AudioClip* clip = nullptr;  // null: the channel is free
    Mix_Chunk* head = nullptr;        // a part-way chunk we made for this play
    bool reserved = false;
  };

  static void FreeHead(Live& c) {
    if (c.head) Mix_FreeChunk(c.head);  // frees the header only; the samples stay
    c.head = nullptr;
  }

  int FreeChannel() {
    for (size_t i = 0; i < _live.size(); ++i)
      if (!_live[i].reserved) {
        _live[i].reserved = true;
        return static_cast<int>(i);
      }
    _live.resize(_live.empty() ? 32 : _live.size() * 2);
    Mix_AllocateChannels(static_cast<int>(_live.size()));
    return FreeChannel();
  }

  Mix_Chunk* Converted(const AudioClip& clip, float pitch) {
    const int pitchKey = static_cast<int>(std::lround(std::max(pitch, 0.01f) * 100));
    auto key = std::make_pair(&clip, pitchKey);
    if (auto it = _converted.find(key); it != _converted.end()) return it->second;
    SDL_AudioCVT cvt;
    const int srcRate = std::max(1, clip.frequency() * pitchKey / 100);
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), srcRate, _format,
                          static_cast<Uint8>(_channels), _freq) < 0) {
      Log::Warning("Clip '{}' cannot be converted for the device: {}", clip.name(), SDL_GetError());
      return nullptr;
    }
    const size_t bytes = clip.samples().size() * sizeof(int16_t);
    if (bytes == 0) return nullptr;  // nothing to hear; the clock still runs the clip
    auto* buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(cvt.len_mult) + 1));
    std::memcpy(buf, clip.samples().data(), bytes);
    cvt.buf = buf;
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed) SDL_ConvertAudio(&cvt);
    Mix_Chunk* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    chunk->allocated = 1;  // Mix_FreeChunk frees abuf with SDL_free
    chunk->abuf = buf;
    chunk->alen = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    chunk->volume = MIX_MAX_VOLUME;
    _converted[key] = chunk;
    return chunk;
  }

  int _freq = 0;
  Uint16 _format = 0;
  int _channels = 0;
  std::vector<Live> _live;
  std::map<std::pair<const AudioClip*, int>, Mix_Chunk*> _converted;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenMixerBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    Log::Warning("No audio ({}); sound is silent.", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
    Log::Warning("No audio device opened ({}); sound is silent.", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::make_unique<MixerBackend>();
}

}  // namespace Engine
