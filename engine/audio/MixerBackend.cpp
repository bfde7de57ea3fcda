/*
 * Plays clips through SDL_mixer channels. Play gets a decoded chunk from a per-clip cache,
 * resampled when the pitch asks for it, starts it on a free channel and returns the channel with a
 * fresh serial. Stop and SetVolume act after checking that serial, since channels are reused.
 * OpenMixerBackend opens the device first and hands over its real format, which the resampling
 * depends on.
 */
#include "engine/audio/internal/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace eng {
namespace {

int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Pitch by resampling the decoded sound (linear interpolation): a higher pitch
// is shorter and higher, as a faster tape would be.
template <class Sample>
std::vector<Sample> Resample(const Sample* in, std::size_t frames, int channels, double pitch) {
  // 1000 frames at pitch 2 give 500, at pitch 0.5 they give 2000. `frames` must not be 0, or the
  // `frames - 1` below would wrap around.
  const auto outFrames = static_cast<std::size_t>(static_cast<double>(frames) / pitch);
  std::vector<Sample> out(outFrames * static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < outFrames; ++f) {
    // At pitch 0.5, output frame 3 reads position 1.5, halfway between input frames 1 and 2.
    const double pos = static_cast<double>(f) * pitch;
    const auto i = static_cast<std::size_t>(pos);
    const double t = pos - static_cast<double>(i);
    // The last input frame has no successor, so it is blended with itself instead of reading past
    // the end.
    const std::size_t j = std::min(i + 1, frames - 1);
    for (int c = 0; c < channels; ++c) {
      const double a = in[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
      const double b = in[j * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
      out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = static_cast<Sample>(a + (b - a) * t);
    }
  }
  return out;
}

class MixerBackend final : public AudioBackend {
 public:
  MixerBackend(int frequency, Uint16 format, int deviceChannels, int mixChannels)
      : frequency_(frequency),
        format_(format),
        deviceChannels_(deviceChannels),
        serials_(static_cast<std::size_t>(mixChannels), 0) {
    name_ = std::string("SDL_mixer on ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
  }

  ~MixerBackend() override {
    // Channels are halted before their chunks are freed, as the mixer would otherwise still read
    // them. The rest undoes OpenMixerBackend in reverse order.
    Mix_HaltChannel(-1);
    for (auto& [clip, entry] : chunks_) {
      if (entry.base) Mix_FreeChunk(entry.base);
      for (auto& p : entry.pitched) Mix_FreeChunk(p.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string_view name() const override { return name_; }
  bool audible() const override { return true; }

  VoiceHandle Play(const AudioClipPtr& clip, float pitch, bool loop, float volume) override {
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return {};
    int channel = -1;
    // The channel is searched for here instead of letting the mixer choose, because its volume has
    // to be set before the sound starts.
    for (std::size_t c = 0; c < serials_.size(); ++c)
      if (!Mix_Playing(static_cast<int>(c))) {
        channel = static_cast<int>(c);
        break;
      }
    if (channel < 0) return {};  // every channel busy: this one stays silent
    // Paused device: start the channel muted and paused, so it neither blips
    // now nor stays silent after the resume.
    Mix_Volume(channel, paused_ ? 0 : ToMixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
    if (paused_) {
      Mix_Pause(channel);
      Mix_Volume(channel, ToMixVolume(volume));
    }
    // Counting starts at 1, since 0 in serials_ means no voice. If channel 3 held serial 7 and now
    // gets 12, the old handle {3, 7} no longer matches and is ignored.
    const std::uint32_t serial = ++lastSerial_;
    serials_[static_cast<std::size_t>(channel)] = serial;
    return {channel, serial};
  }

  void Stop(VoiceHandle v) override {
    if (!Owns(v)) return;
    Mix_HaltChannel(v.channel);
    serials_[static_cast<std::size_t>(v.channel)] = 0;
  }

  void SetVolume(VoiceHandle v, float volume) override {
    if (Owns(v)) Mix_Volume(v.channel, ToMixVolume(volume));
  }

  void SetPaused(bool paused) override {
    paused_ = paused;
    paused ? Mix_Pause(-1) : Mix_Resume(-1);
  }

  void SetMasterVolume(float volume) override { Mix_MasterVolume(ToMixVolume(volume)); }
  int PlayingCount() const override { return Mix_Playing(-1); }

 private:
  struct Entry {
    AudioClipPtr clip;  // held so the key stays unique while cached
    Mix_Chunk* base = nullptr;
    std::vector<std::pair<int, Mix_Chunk*>> pitched;
  };

  // The range check comes before the index. Mix_Playing catches a sound that ended by itself,
  // whose serial stays in the table until the channel is used again.
  bool Owns(VoiceHandle v) const {
    return v && static_cast<std::size_t>(v.channel) < serials_.size() &&
           serials_[static_cast<std::size_t>(v.channel)] == v.serial && Mix_Playing(v.channel);
  }

  // Returns the chunk to play, owned by the cache and kept until the backend is destroyed. Each
  // clip is decoded on its first use, and each pitch other than normal speed is resampled once and
  // then reused.
  Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch) {
    if (!clip) return nullptr;
    auto [it, added] = chunks_.try_emplace(clip.get());
    Entry& e = it->second;
    // A clip that fails to decode keeps its entry with a null base, so later plays give up quietly
    // without another attempt or log line.
    if (added) {
      e.clip = clip;
      // For a clip made on demand this generates the samples now, or waits if another thread is
      // already making them.
      const auto data = clip->data();
      SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
      // The loader converts to the device's format, which is why MakePitched can read the chunk as
      // device samples. The 1 closes `rw` in either case.
      e.base = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
      if (!e.base) Log::Error("Cannot decode audio clip '" + clip->name() + "': " + Mix_GetError());
    }
    if (!e.base) return nullptr;
    // Pitches are rounded to hundredths so that near-equal ones share a chunk: 1.256 becomes 126,
    // and 1.004 becomes 100, the unchanged sound. The clamp limits keys to 25..400, which bounds
    // the variants kept per clip.
    const int key = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100));
    if (key == 100) return e.base;
    for (auto& [k, chunk] : e.pitched)
      if (k == key) return chunk;
    Mix_Chunk* chunk = MakePitched(*e.base, key / 100.0);
    // Without a resampled version the sound still plays, at its normal pitch. Nothing is cached,
    // so the next play tries again.
    if (!chunk) return e.base;
    e.pitched.emplace_back(key, chunk);
    return chunk;
  }

  // Resamples a decoded chunk into a new one that the caller must free with Mix_FreeChunk. Null
  // means an unsupported device format, a sound too short or no memory.
  Mix_Chunk* MakePitched(const Mix_Chunk& base, double pitch) {
    std::vector<std::uint8_t> bytes;
    if (format_ == AUDIO_S16SYS) {
      // 4000 bytes of 16-bit stereo are 1000 frames, as `alen` counts bytes.
      const std::size_t frames = base.alen / (sizeof(Sint16) * static_cast<std::size_t>(deviceChannels_));
      if (frames == 0) return nullptr;
      std::vector<Sint16> in(frames * static_cast<std::size_t>(deviceChannels_));
      // Copied into a typed vector because `abuf` is a plain byte buffer.
      std::memcpy(in.data(), base.abuf, in.size() * sizeof(Sint16));
      auto out = Resample(in.data(), frames, deviceChannels_, pitch);
      bytes.resize(out.size() * sizeof(Sint16));
      std::memcpy(bytes.data(), out.data(), bytes.size());
    } else if (format_ == AUDIO_F32SYS) {
      const std::size_t frames = base.alen / (sizeof(float) * static_cast<std::size_t>(deviceChannels_));
      if (frames == 0) return nullptr;
      std::vector<float> in(frames * static_cast<std::size_t>(deviceChannels_));
      std::memcpy(in.data(), base.abuf, in.size() * sizeof(float));
      auto out = Resample(in.data(), frames, deviceChannels_, pitch);
      bytes.resize(out.size() * sizeof(float));
      std::memcpy(bytes.data(), out.data(), bytes.size());
    } else {
      if (!warnedFormat_) Log::Warning("Audio device format has no pitch support; sounds play at their own pitch");
      warnedFormat_ = true;
      return nullptr;
    }
    // A tiny sound can shrink to nothing: 1 frame at pitch 4 gives 0.25, cut to 0 frames.
    if (bytes.empty()) return nullptr;
    // Built the way the mixer builds its own chunks, so Mix_FreeChunk frees it.
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes.size()));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    // Either allocation may have failed alone; SDL_free accepts null, so both can be passed.
    if (!buffer || !chunk) {
      SDL_free(buffer);
      SDL_free(chunk);
      return nullptr;
    }
    std::memcpy(buffer, bytes.data(), bytes.size());
    // Marks the buffer as owned by the chunk, so Mix_FreeChunk frees the samples along with the
    // struct.
    chunk->allocated = 1;
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(bytes.size());
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
  }

  std::string name_;
  [[maybe_unused]] int frequency_;  // the device rate the clips were converted for
  Uint16 format_;
  int deviceChannels_;
  std::vector<std::uint32_t> serials_;  // per mixer channel: the voice on it
  std::unordered_map<const AudioClip*, Entry> chunks_;
  std::uint32_t lastSerial_ = 0;
  bool paused_ = false;
  bool warnedFormat_ = false;
};

}  // namespace

// Returns null with the reason in `whyNot` on failure, after undoing the steps already taken, so
// the caller can fall back to silence.
std::unique_ptr<AudioBackend> OpenMixerBackend(int frequency, int channels, std::string& whyNot) {
  int openFreq = 0;
  Uint16 openFormat = 0;
  int openChannels = 0;
  // SDL_mixer has one device per process.
  if (Mix_QuerySpec(&openFreq, &openFormat, &openChannels)) {
    whyNot = "the audio device is already open";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG | MIX_INIT_OPUS);  // a missing decoder only affects those files
  if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    whyNot = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // The device may have opened with another rate or channel count than requested, so the actual
  // values are read back for the resampling arithmetic.
  Mix_QuerySpec(&openFreq, &openFormat, &openChannels);
  // The count really allocated sizes the serial table, keeping one slot per mixer channel.
  const int mixChannels = Mix_AllocateChannels(std::clamp(channels, 1, 256));
  return std::make_unique<MixerBackend>(openFreq, openFormat, openChannels, mixChannels);
}

}  // namespace eng
