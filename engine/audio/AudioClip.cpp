/*
 * Turns samples, generator functions and sound files into clips that hold a complete WAV or Ogg
 * file image, with rate, channels and frame count known up front. FromSamples encodes straight
 * away, while FromGenerator keeps the function and leaves the encoding to the first data() call.
 * Load reads a file's bytes and passes them to FromFileData, which chooses the format by its
 * leading bytes and works out the length through SDL for WAV or ReadOggInfo for Ogg. Failures are
 * logged and give a null clip.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {
namespace {

// Low byte goes first: 44100 (0xAC44) written in 2 bytes comes out as 44 AC.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// Starts from the last byte, so the highest one is shifted up furthest. There is no bounds check
// here: the caller must know that `bytes` bytes exist from `at`, and 8 is the most the result can
// hold.
std::uint64_t GetLe(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// The size is tested before the compare, so input too short for the magic gives false and is not
// read past its end.
bool StartsWith(std::span<const std::uint8_t> b, std::size_t at, const char* magic) {
  const std::size_t n = std::strlen(magic);
  return b.size() >= at + n && std::memcmp(b.data() + at, magic, n) == 0;
}

// A 16-bit PCM WAV file image.
std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int rate, int channels) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  const auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
  };
  text("RIFF");
  // The RIFF size leaves out its own tag and size field, 8 bytes of the 44-byte header, hence 36.
  PutLe(out, 36 + dataBytes, 4);
  text("WAVE");
  text("fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, static_cast<std::uint32_t>(channels), 2);
  PutLe(out, static_cast<std::uint32_t>(rate), 4);
  // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
  PutLe(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
  PutLe(out, static_cast<std::uint32_t>(channels * 2), 2);
  PutLe(out, 16, 2);
  text("data");
  PutLe(out, dataBytes, 4);
  for (float s : samples) {
    // NaN and infinities become silence. Clamping before the scaling keeps the result within
    // -32767..32767, so the 16-bit cast cannot overflow.
    const float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    const auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
    PutLe(out, static_cast<std::uint16_t>(v), 2);
  }
  return out;
}

}  // namespace

// Hops from page to page by the sizes in their headers, never touching the audio packets. The
// first page must identify the codec; later pages of the same serial supply the end position. A
// damaged or cut-off page ends the walk, and the length then comes from the whole pages before it.
OggInfo ReadOggInfo(std::span<const std::uint8_t> b) {
  OggInfo info;
  std::int64_t lastGranule = -1;
  std::int64_t preSkip = 0;
  bool opus = false;
  std::uint32_t serial = 0;
  bool first = true;
  std::size_t at = 0;
  while (StartsWith(b, at, "OggS") && at + 27 <= b.size()) {
    const std::size_t segments = b[at + 26];
    if (at + 27 + segments > b.size()) break;
    std::size_t body = 0;
    // The segment table holds one size byte per segment and the body is their sum: entries 255 and
    // 10 put the body 29 bytes after the page start and make it 265 bytes long.
    for (std::size_t i = 0; i < segments; ++i) body += b[at + 27 + i];
    const std::size_t data = at + 27 + segments;
    if (data + body > b.size()) break;
    const auto granule = static_cast<std::int64_t>(GetLe(b, at + 6, 8));
    const auto pageSerial = static_cast<std::uint32_t>(GetLe(b, at + 14, 4));
    if (first) {
      first = false;
      serial = pageSerial;
      // 16 bytes cover the fields read here: 7 of magic, 4 of version, 1 of channels and 4 of
      // rate.
      if (StartsWith(b, data, "\x01vorbis") && body >= 16) {
        info.channels = b[data + 11];
        info.frequency = static_cast<int>(GetLe(b, data + 12, 4));
      } else if (StartsWith(b, data, "OpusHead") && body >= 19) {
        // Opus positions count 48 kHz samples whatever the input rate was.
        opus = true;
        info.channels = b[data + 9];
        preSkip = static_cast<std::int64_t>(GetLe(b, data + 10, 2));
        info.frequency = 48000;
      } else {
        return {};
      }
    } else if (pageSerial == serial && granule >= 0) {
      // A page on which no packet ends carries position -1, so negative values must not replace
      // the last real one.
      lastGranule = granule;
    }
    at = data + body;
  }
  if (info.frequency <= 0 || info.channels <= 0 || lastGranule < 0) return {};
  // Opus positions include the samples a decoder drops at the start: a last position of 48312 with
  // a pre-skip of 312 leaves 48000 frames, one second.
  info.frames = std::max<std::int64_t>(0, lastGranule - (opus ? preSkip : 0));
  return info;
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::span<const float> samples, int sampleRate, int channels) {
  if (sampleRate < 1000 || sampleRate > 192000 || channels < 1 || channels > 2) {
    Log::Error("Audio clip '" + name + "': sample rate " + std::to_string(sampleRate) + " or channel count " +
               std::to_string(channels) + " out of range");
    return nullptr;
  }
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->encoding_ = Encoding::Wav;
  clip->frequency_ = sampleRate;
  clip->channels_ = channels;
  clip->frames_ = static_cast<std::int64_t>(samples.size()) / channels;
  // An incomplete last frame is dropped: 5 stereo samples make 2 frames, and 4 samples are
  // encoded.
  clip->bytes_ = EncodeWav(samples.first(static_cast<std::size_t>(clip->frames_ * channels)), sampleRate, channels);
  return clip;
}

AudioClipPtr AudioClip::FromGenerator(std::string name, std::int64_t frames, int sampleRate, int channels,
                                      std::function<std::vector<float>()> make) {
  if (sampleRate < 1000 || sampleRate > 192000 || channels < 1 || channels > 2 || frames < 0 || !make) {
    Log::Error("Audio clip '" + name + "': sample rate " + std::to_string(sampleRate) + ", channel count " +
               std::to_string(channels) + " or length out of range");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->encoding_ = Encoding::Wav;
  clip->frequency_ = sampleRate;
  clip->channels_ = channels;
  clip->frames_ = frames;
  clip->make_ = std::move(make);
  clip->onDemand_ = true;
  return clip;
}

std::span<const std::uint8_t> AudioClip::data() const {
  // The acquire load pairs with the release store below, so a thread that sees made_ true also
  // sees the finished bytes_ and skips the once flag. If the generator throws, the flag stays
  // unset and the next read runs it again.
  if (onDemand_ && !made_.load(std::memory_order_acquire)) {
    std::call_once(once_, [this] {
      std::vector<float> samples = make_();
      // Frees whatever the generator captured, as it will not run again.
      make_ = nullptr;
      // Forces the sample count to the length announced at creation, so length() and frames() hold
      // whatever the generator returned.
      samples.resize(static_cast<std::size_t>(frames_ * channels_), 0.0f);
      bytes_ = EncodeWav(samples, frequency_, channels_);
      made_.store(true, std::memory_order_release);
    });
  }
  return bytes_;
}

AudioClipPtr AudioClip::FromFileData(std::string name, std::vector<std::uint8_t> bytes) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close `rw` on failure too. The decoded samples are dropped at once: the load
    // proves the file readable and gives the PCM size.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
      Log::Error("Audio clip '" + clip->name_ + "' is not a readable WAV file: " + SDL_GetError());
      return nullptr;
    }
    SDL_FreeWAV(buffer);
    const int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    clip->encoding_ = Encoding::Wav;
    clip->frequency_ = wav.freq;
    clip->channels_ = wav.channels;
    // 176400 bytes of 16-bit stereo, 4 bytes a frame, make 44100 frames.
    clip->frames_ = frameBytes > 0 ? length / static_cast<Uint32>(frameBytes) : 0;
  } else if (StartsWith(bytes, 0, "OggS")) {
    const OggInfo info = ReadOggInfo(bytes);
    if (info.frequency <= 0) {
      Log::Error("Audio clip '" + clip->name_ + "' is not a readable Ogg Vorbis or Opus file");
      return nullptr;
    }
    clip->encoding_ = Encoding::Ogg;
    clip->frequency_ = info.frequency;
    clip->channels_ = info.channels;
    clip->frames_ = info.frames;
  } else {
    Log::Error("Audio clip '" + clip->name_ + "' is neither a WAV nor an OGG file");
    return nullptr;
  }
  clip->bytes_ = std::move(bytes);
  return clip;
}

AudioClipPtr AudioClip::Load(std::string_view resourcePath) {
  auto file = Resources::Find(resourcePath, {".wav", ".ogg", ""});
  if (!file) {
    Log::Error("Audio clip '" + std::string(resourcePath) + "' is missing");
    return nullptr;
  }
  std::ifstream in(*file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    Log::Error("Cannot read audio clip " + *file);
    return nullptr;
  }
  return FromFileData(std::string(resourcePath), std::move(bytes));
}

}  // namespace eng
