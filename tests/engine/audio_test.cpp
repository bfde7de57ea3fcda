/*
 * Exercises clips, sources and the audio system, for the most part without a sound device. Clips
 * come from raw samples, file bytes or a generator, and a source plays them inside a World whose
 * steps drive its clock, so the tests advance game time with RunFor and then ask what is still
 * sounding. Tests that need a real mixer skip themselves when the system is not audible. Error
 * reports are checked by counting captured log lines, and the resource root and the environment
 * are process-wide, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/scene/World.h"
#include "test_support.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

using testsupport::kFrame;
using testsupport::Mentions;

// A constant-level mono clip at 8000 Hz, so its length in frames is easy to work out: 0.5 s gives
// 4000.
AudioClipPtr Beep(float seconds, const char* name = "beep") {
  std::vector<float> samples(static_cast<std::size_t>(seconds * 8000), 0.25f);
  return AudioClip::FromSamples(name, samples, 8000);
}

// Steps the world in whole frames. The quotient is rounded rather than truncated, so a float
// result just under a whole number does not lose a frame.
void RunFor(World& world, float seconds) {
  const int frames = static_cast<int>(std::lround(seconds / kFrame));
  for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

// A headless world: the null backend, as the scripted driver runs.
struct SilentWorld : ::testing::Test {
  // Declared before the world, so it is destroyed after it: the world is handed this system by
  // reference and must not outlive it.
  AudioSystem audio{AudioSystem::Options{.headless = true}};
  World world;
  AudioSource* source = nullptr;
  SilentWorld() {
    world.AddSystem(audio);
    source = &world.CreateObject("Sound Manager").AddComponent<AudioSource>();
  }
};

}  // namespace

TEST(AudioClip, SamplesMakeAPlayableWavOfTheRightLength) {
  auto clip = Beep(0.5f);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frames(), 4000);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
  // The bytes are a WAV file any reader takes, ours included.
  auto copy = AudioClip::FromFileData("copy", {clip->data().begin(), clip->data().end()});
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->frames(), 4000);
  EXPECT_EQ(copy->encoding(), AudioClip::Encoding::Wav);

  const std::vector<float> stereo(1000, 0.0f);
  // Samples are interleaved, so 1000 of them over two channels make 500 frames.
  EXPECT_EQ(AudioClip::FromSamples("s", stereo, 22050, 2)->frames(), 500);
  LogCapture log;
  // A rate of 10 Hz and a count of three channels are each refused with a null clip and one log
  // line, which gives the two mentions below.
  EXPECT_EQ(AudioClip::FromSamples("bad", stereo, 10, 1), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("bad", stereo, 22050, 3), nullptr);
  EXPECT_EQ(Mentions(log, "out of range"), 2);
}

TEST(AudioClip, BrokenFilesGiveNoClipAndOneErrorLine) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  const auto whole = Beep(0.1f);
  // Thirty bytes keep the opening WAV signature but end inside the 44-byte header, so the data is
  // recognised as WAV and then fails to parse. That is a different error from the one for unknown
  // data.
  const std::vector<std::uint8_t> truncatedWav(whole->data().begin(), whole->data().begin() + 30);
  const Case cases[] = {
      {"empty", {}, "neither a WAV nor an OGG"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an OGG"},
      {"cut", truncatedWav, "not a readable WAV"},
      {"oggs", {'O', 'g', 'g', 'S', 0, 2, 0, 0}, "not a readable Ogg"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps the count of one from including lines logged by earlier
    // cases.
    LogCapture log;
    EXPECT_EQ(AudioClip::FromFileData(c.name, c.bytes), nullptr) << c.name;
    EXPECT_EQ(Mentions(log, c.error), 1) << c.name;
  }
}

TEST(AudioClip, OggLengthComesFromTheHeadersAndLastPage) {
  // Two Ogg pages of a Vorbis stream: the identification header (44.1 kHz,
  // stereo) and a last page whose granule position is the length in frames.
  auto page = [](std::uint64_t granule, std::vector<std::uint8_t> body) {
    std::vector<std::uint8_t> p = {'O', 'g', 'g', 'S', 0, 0};
    // Ogg stores the granule position little-endian, lowest byte first.
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<std::uint8_t>(granule >> (8 * i)));
    for (int i = 0; i < 4; ++i) p.push_back(0x11);  // serial
    for (int i = 0; i < 8; ++i) p.push_back(0);     // sequence, checksum
    // One segment, whose length is the single byte that follows. A body must therefore stay under
    // 255 bytes, since in Ogg a length of 255 means that the packet continues.
    p.push_back(1);
    p.push_back(static_cast<std::uint8_t>(body.size()));
    p.insert(p.end(), body.begin(), body.end());
    return p;
  };
  // After the packet type and the name come four version bytes, the channel count 2 and the
  // little-endian rate: 0x44, 0xAC reads as 0xAC44, which is 44100. The resize pads it to the 30
  // bytes of a Vorbis identification header.
  std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x44, 0xAC, 0, 0};
  id.resize(30, 0);
  std::vector<std::uint8_t> stream = page(0, id);
  // 88200 frames at 44100 Hz give the 2 s expected below. The body is only zeros, because the
  // length is read without decoding any audio.
  const auto last = page(88200, std::vector<std::uint8_t>(10, 0));
  stream.insert(stream.end(), last.begin(), last.end());
  const OggInfo info = ReadOggInfo(stream);
  EXPECT_EQ(info.frequency, 44100);
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.frames, 88200);
  auto clip = AudioClip::FromFileData("music", stream);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->encoding(), AudioClip::Encoding::Ogg);
  EXPECT_FLOAT_EQ(clip->length(), 2.0f);
}

TEST(AudioClip, LoadsFromTheResourceTreeAndTheSystemKeepsClipsByPath) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const fs::path root = fs::temp_directory_path() / ("stowaway-audio-" + std::to_string(::getpid()));
  fs::create_directories(root / "Sounds");
  {
    auto clip = Beep(0.25f);
    // The inner scope closes the stream, so the whole file is on disk before the system loads it.
    std::ofstream out(root / "Sounds" / "Click.wav", std::ios::binary);
    out.write(reinterpret_cast<const char*>(clip->data().data()), static_cast<std::streamsize>(clip->data().size()));
  }
  const std::string oldRoot = Resources::Root();
  Resources::SetRoot(root.string());
  AudioSystem audio(AudioSystem::Options{.headless = true});
  auto made = Beep(1.0f, "Magical");
  audio.AddClip("Sounds/Magical", made);
  LogCapture log;
  auto click = audio.GetClip("Sounds/Click");
  ASSERT_TRUE(click);
  EXPECT_FLOAT_EQ(click->length(), 0.25f);
  EXPECT_EQ(audio.GetClip("Sounds/Click"), click) << "loaded once, then kept";
  EXPECT_EQ(audio.GetClip("Sounds/Magical"), made) << "clips made in code are found by name";
  EXPECT_EQ(audio.GetClip("Sounds/Missing"), nullptr);
  // Asking again for a missing clip returns null again but adds no second log line.
  EXPECT_EQ(audio.GetClip("Sounds/Missing"), nullptr);
  EXPECT_EQ(Mentions(log, "Audio clip 'Sounds/Missing' is missing"), 1);
  Resources::SetRoot(oldRoot);
  fs::remove_all(root);
}

TEST_F(SilentWorld, OneShotsOverlapAndEachLastsItsClipInGameTime) {
  EXPECT_FALSE(audio.audible());
  auto buy = Beep(0.5f, "Buy");
  source->PlayOneShot(buy);
  RunFor(world, 0.2f);
  source->PlayOneShot(buy);  // a second press, while the first still sounds
  EXPECT_EQ(source->voiceCount(), 2);
  EXPECT_TRUE(source->isPlaying());
  // At 0.5 s the first voice ends, while the second, started at 0.2 s, has 0.2 s left. Each voice
  // keeps its own time.
  RunFor(world, 0.3f);  // the first has run its 0.5 s
  EXPECT_EQ(source->voiceCount(), 1);
  EXPECT_TRUE(source->isPlaying());
  RunFor(world, 0.2f);
  EXPECT_EQ(source->voiceCount(), 0);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(SilentWorld, PlayRestartsLoopsUntilStoppedAndPitchChangesTheLength) {
  source->SetClip(Beep(0.4f, "Step"));
  source->Play();
  RunFor(world, 0.3f);
  source->Play();  // a restart, not a second voice
  EXPECT_EQ(source->voiceCount(), 1);
  // 0.6 s have now passed since the first Play, longer than the 0.4 s clip, so it can still be
  // playing only because the second Play began again from zero.
  RunFor(world, 0.3f);
  EXPECT_TRUE(source->isPlaying()) << "restarted 0.3 s ago: 0.1 s left";
  RunFor(world, 0.1f);
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(true);
  source->Play();
  // Far longer than the 0.4 s clip, so only looping keeps it playing.
  RunFor(world, 5.0f);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(false);
  source->SetPitch(2);
  source->Play();
  // At pitch 2 the 0.4 s clip lasts 0.2 s. The checks at 0.18 s and 0.22 s sit on either side of
  // that end, which leaves room for frame rounding.
  RunFor(world, 0.18f);
  EXPECT_TRUE(source->isPlaying());
  RunFor(world, 0.04f);
  EXPECT_FALSE(source->isPlaying()) << "twice the pitch, half the length";
}

TEST_F(SilentWorld, PauseHoldsTheClockAndDisablingStops) {
  source->PlayOneShot(Beep(0.2f));
  audio.SetPaused(true);
  // Five times the clip's length passes in the world, yet none of it counts against the sound.
  // After the pause it still needs its full 0.2 s.
  RunFor(world, 1.0f);
  EXPECT_TRUE(source->isPlaying()) << "paused: no time passes for sounds";
  audio.SetPaused(false);
  RunFor(world, 0.22f);
  EXPECT_FALSE(source->isPlaying());

  source->SetClip(Beep(1.0f));
  source->SetLoop(true);
  source->Play();
  // Deactivating the object ends even a looping sound, and a later Play is refused. Two refused
  // calls give one log line.
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  LogCapture log;
  source->Play();
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Mentions(log, "cannot play while disabled"), 1);
}

TEST(AudioSource, KeepsTimeEvenWithoutAnAudioSystem) {
  World world;
  // The world has no audio system here, so stepping the world is enough to run the source's clock
  // and end the 0.1 s clip.
  auto& source = world.CreateObject("src").AddComponent<AudioSource>(Beep(0.1f));
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  RunFor(world, 0.12f);
  EXPECT_FALSE(source.isPlaying());
  LogCapture log;
  source.SetClip(nullptr);
  for (int i = 0; i < 5; ++i) source.Play();  // as a footstep sound would, every step
  EXPECT_EQ(Mentions(log, "has no clip"), 1);
}

TEST(AudioSystem, NullBackendWhenTheDriverSaysSo) {
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
  // After that, the old pointer serves only to tell whether the variable was set.
  const std::string saved = old ? old : "";
  ::setenv("SDL_AUDIODRIVER", "none", 1);
  {
    // The system is built while the variable holds "none", and the scope destroys it before the
    // environment is restored.
    AudioSystem audio;
    EXPECT_FALSE(audio.audible());
    EXPECT_EQ(audio.backend().name(), "null");
  }
  old ? ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : ::unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioClip, MadeOnDemandKnowsItsLengthAndMakesItsSamplesOnce) {
  int made = 0;
  // The frame count and rate are promised up front, so length and frames are known without running
  // the generator: 4410 / 44100 is 0.1 s. The first call to data() runs it, and the second reuses
  // the result.
  auto clip = AudioClip::FromGenerator("Chirp", 4410, 44100, 1, [&made] {
    ++made;
    return std::vector<float>(5000, 0.5f);  // more than it promised: cut to 4410
  });
  ASSERT_TRUE(clip);
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(clip->made());
  EXPECT_NEAR(clip->length(), 0.1f, 1e-6f);
  EXPECT_EQ(clip->frames(), 4410);
  EXPECT_EQ(clip->data().size(), 44u + 4410u * 2u);  // a 16-bit WAV image
  EXPECT_EQ(clip->data().size(), 44u + 4410u * 2u);
  EXPECT_EQ(made, 1);
  EXPECT_TRUE(clip->made());
  // Fewer samples than promised are made up with silence.
  auto shorter = AudioClip::FromGenerator("Short", 100, 8000, 2, [] { return std::vector<float>(10, 1.0f); });
  ASSERT_TRUE(shorter);
  // The generator returns 10 samples where 100 stereo frames need 200. The image still has its
  // full size: 44 + 100 * 2 * 2 = 444 bytes.
  EXPECT_EQ(shorter->data().size(), 44u + 100u * 2u * 2u);
  // Out of range, as FromSamples.
  EXPECT_FALSE(AudioClip::FromGenerator("Bad", 10, 10, 1, [] { return std::vector<float>{}; }));
  EXPECT_FALSE(AudioClip::FromGenerator("Bad", 10, 44100, 1, nullptr));
}

// Clips made ahead on the audio system's own thread are made exactly once,
// whether the thread or a sound that plays first gets to them; a silent run
// makes none.
TEST(AudioSystem, MakesClipsAheadOnceAndNotWhenSilent) {
  // Atomic because generators may run on the audio system's thread. Declared before the system, so
  // it is still alive while that thread can touch it.
  std::atomic<int> made{0};
  // Builds new clips on every call, so the silent run and the audible run share no clip that might
  // already be made.
  auto clips = [&made] {
    std::vector<AudioClipPtr> list;
    for (int i = 0; i < 6; ++i)
      list.push_back(AudioClip::FromGenerator("Tone" + std::to_string(i), 22050, 44100, 1, [&made] {
        ++made;
        return std::vector<float>(22050, 0.25f);
      }));
    return list;
  };
  {
    AudioSystem silent(AudioSystem::Options{.headless = true});
    const std::vector<AudioClipPtr> list = clips();
    silent.MakeClipsAhead(list);
    EXPECT_EQ(made.load(), 0) << "nothing is made for a run nobody hears";
  }
  AudioSystem audio;
  if (!audio.audible()) GTEST_SKIP() << "no audio device here";
  const std::vector<AudioClipPtr> list = clips();
  audio.MakeClipsAhead(list);
  // The last clip is asked for at once, racing the thread that makes them in order.
  EXPECT_EQ(list.back()->data().size(), 44u + 22050u * 2u);
  // data() gives finished samples whoever made them, so after this loop no clip is pending and the
  // count of six is final.
  for (const AudioClipPtr& clip : list) EXPECT_EQ(clip->data().size(), 44u + 22050u * 2u) << clip->name();
  for (const AudioClipPtr& clip : list) EXPECT_TRUE(clip->made()) << clip->name();
  EXPECT_EQ(made.load(), 6);
}

TEST(AudioSystem, MixerPlaysOverlappingOneShotsOnTheDevice) {
  // The test runner sets SDL_AUDIODRIVER=dummy: a real mixer on a silent device.
  AudioSystem audio;
  if (!audio.audible()) GTEST_SKIP() << "no audio device here";
  World world;
  world.AddSystem(audio);
  auto& source = world.CreateObject("src").AddComponent<AudioSource>();
  const synth::Tone tone{.wave = synth::Wave::Square, .startHz = 660, .endHz = 990, .seconds = 0.5f};
  auto buy = synth::MakeClip("Buy", std::span(&tone, 1));
  ASSERT_TRUE(buy);
  EXPECT_NEAR(buy->length(), 0.5f, 1e-3f);
  source.PlayOneShot(buy);
  source.PlayOneShot(buy);
  EXPECT_EQ(audio.backend().PlayingCount(), 2);
  source.SetPitch(1.5f);
  source.SetClip(buy);
  source.Play();  // a resampled copy
  // Two one-shots plus the source's own clip. Play adds to the one-shots instead of replacing
  // them.
  EXPECT_EQ(audio.backend().PlayingCount(), 3);
  source.SetVolume(0.3f);
  audio.SetMuted(true);
  audio.SetPaused(true);
  audio.SetPaused(false);
  // Stop ends the one-shots as well as the clip started by Play, so the count falls from three to
  // zero.
  source.Stop();
  EXPECT_EQ(audio.backend().PlayingCount(), 0);

  // An undecodable clip is reported, and its source still keeps time.
  std::vector<std::uint8_t> fakeOgg;
  {
    // Headers that look right over a body that is not Vorbis.
    auto page = [](std::uint64_t granule, std::vector<std::uint8_t> body) {
      std::vector<std::uint8_t> p = {'O', 'g', 'g', 'S', 0, 0};
      for (int i = 0; i < 8; ++i) p.push_back(static_cast<std::uint8_t>(granule >> (8 * i)));
      for (int i = 0; i < 12; ++i) p.push_back(0);
      p.push_back(1);
      p.push_back(static_cast<std::uint8_t>(body.size()));
      p.insert(p.end(), body.begin(), body.end());
      return p;
    };
    // One channel at 0x1F40 = 8000 Hz. With a last granule position of 8000 the clip claims to be
    // 1 s long.
    std::vector<std::uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 1, 0x40, 0x1F, 0, 0};
    id.resize(30, 0);
    fakeOgg = page(0, id);
    const auto last = page(8000, std::vector<std::uint8_t>(5, 0));
    fakeOgg.insert(fakeOgg.end(), last.begin(), last.end());
  }
  // Loading succeeds because the headers and the last page look right. The bad body shows up only
  // when the mixer has to decode it.
  auto broken = AudioClip::FromFileData("broken", fakeOgg);
  ASSERT_TRUE(broken);
  LogCapture log;
  // Both plays fail to decode, but the clip is reported once. The source counts as playing while
  // the backend holds no voice, so game logic that waits for a sound behaves the same.
  source.PlayOneShot(broken);
  source.PlayOneShot(broken);
  EXPECT_EQ(Mentions(log, "Cannot decode audio clip 'broken'"), 1);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(audio.backend().PlayingCount(), 0);
}
