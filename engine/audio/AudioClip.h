#pragma once
// Sound data: a WAV or OGG file image, from the resource tree or built from
// samples made in code. Clips are immutable and shared; the audio backend
// decodes each one the first time it plays.
//
// A clip made in code can also be made on demand: its length is known at
// once, its samples are made the first time its data is read (the first
// time it sounds), so a game with many such clips pays for none of them
// until it plays them, and a silent (headless) run pays nothing. The data
// may be read from two threads at once (the audio system makes clips ahead
// on a thread of its own): it is made exactly once, and a reader that comes
// while it is being made waits for it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  enum class Encoding : std::uint8_t { Wav, Ogg };

  // Samples in -1..1 (clamped), interleaved when there are two channels;
  // stored as 16-bit PCM. nullptr (and an error line) for a rate or channel
  // count out of range.
  static AudioClipPtr FromSamples(std::string name, std::span<const float> samples, int sampleRate, int channels = 1);
  // `frames` frames that `make` gives (as FromSamples takes them) the first
  // time the data is read; what it gives beyond them is cut, what it lacks
  // is silence.
  static AudioClipPtr FromGenerator(std::string name, std::int64_t frames, int sampleRate, int channels,
                                    std::function<std::vector<float>()> make);
  // A whole WAV or OGG (Vorbis or Opus) file. nullptr and an error line when
  // the data is neither or cannot be read.
  static AudioClipPtr FromFileData(std::string name, std::vector<std::uint8_t> bytes);
  // "Sounds/Click" finds content/Sounds/Click.wav or .ogg (or the exact name).
  static AudioClipPtr Load(std::string_view resourcePath);

  const std::string& name() const { return name_; }
  // Seconds at pitch 1.
  float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  std::int64_t frames() const { return frames_; }
  Encoding encoding() const { return encoding_; }
  std::span<const std::uint8_t> data() const;
  // Whether the data exists yet (a clip made on demand that never sounded has none).
  bool made() const { return !onDemand_ || made_.load(std::memory_order_acquire); }

 private:
  AudioClip() = default;
  std::string name_;
  mutable std::vector<std::uint8_t> bytes_;
  mutable std::function<std::vector<float>()> make_;
  bool onDemand_ = false;
  mutable std::once_flag once_;
  mutable std::atomic<bool> made_{false};
  Encoding encoding_ = Encoding::Wav;
  int frequency_ = 0;
  int channels_ = 0;
  std::int64_t frames_ = 0;
};

// Length facts read from an Ogg stream's headers and last page, without
// decoding it. Zeroes when the stream is not Vorbis or Opus in Ogg.
struct OggInfo {
  int frequency = 0;
  int channels = 0;
  std::int64_t frames = 0;
};
OggInfo ReadOggInfo(std::span<const std::uint8_t> bytes);

}  // namespace eng
