// The sound manager: every sound the game names has its own clip, sounds are
// played by name once at a time or overlapping, and the sound setting silences
// and restores each effect at its own volume.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Config/PlayerSettings.h"
#include "Sound/SoundManager.h"
#include "Sound/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/scene/World.h"

namespace {

// Remembers every sound started on the "device".
class RecordingBackend : public eng::AudioBackend {
 public:
  std::map<std::string, int>* starts;
  explicit RecordingBackend(std::map<std::string, int>* s) : starts(s) {}
  std::string_view name() const override { return "recording"; }
  bool audible() const override { return true; }
  eng::VoiceHandle Play(const eng::AudioClipPtr& clip, float, bool, float) override {
    ++(*starts)[clip ? clip->name() : ""];
    return {next_++, 1};
  }
  void Stop(eng::VoiceHandle) override {}
  void SetVolume(eng::VoiceHandle, float) override {}
  void SetPaused(bool) override {}
  void SetMasterVolume(float) override {}
  int PlayingCount() const override { return 0; }

 private:
  int next_ = 0;
};

// The names the game plays, with nothing left out.
const std::vector<std::string> kGameSounds = {
    "Mouse Click", "Start",      "Key Prize", "Magical", "Spin1",  "Spin2", "Buy",  "Open Prize", "Level Up",
    "TitTit",      "Close Door", "Kill",      "Gun",     "Report", "Step",  "Vent", "Broom"};

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    previousStore_ = eng::Prefs::Install(eng::Store::InMemory());
    GameConfig::ResetForTests();
    audio_ = std::make_unique<eng::AudioSystem>(std::make_unique<RecordingBackend>(&starts_));
    world_ = std::make_unique<eng::World>();
    world_->AddSystem(*audio_);
    SoundManager::RegisterTemplate(*world_);
    SoundManager::SetWorld(world_.get());
  }
  void TearDown() override {
    world_.reset();
    SoundManager::SetWorld(nullptr);
    audio_.reset();
    GameConfig::ResetForTests();
    eng::Prefs::Install(std::move(previousStore_));
    eng::Log::SetQuiet(false);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Step(1.0f / 60.0f);
  }
  static ::Sound* Entry(const std::string& name) {
    for (auto& e : SoundManager::instance().gameSounds)
      if (e.name == name) return &e;
    return nullptr;
  }
  // The entry's source; a missing one fails the test.
  static eng::AudioSource& Source(const std::string& name) {
    ::Sound* e = Entry(name);
    eng::AudioSource* s = e ? e->source.Get() : nullptr;
    if (!s) throw std::runtime_error("no audio source for " + name);
    return *s;
  }
  static float Volume(const std::string& name) {
    ::Sound* e = Entry(name);
    if (!e) throw std::runtime_error("no entry " + name);
    return e->volume;
  }

  // A manager of the test's own making, as a template would hold it.
  SoundManager& MakeManager(std::vector<::Sound> effects, std::vector<::Sound> music) {
    eng::World::BuildScope scope(*world_);
    auto& m = world_->CreateObject("Custom Sound Manager").AddComponent<SoundManager>();
    m.gameSounds = std::move(effects);
    m.gameMusics = std::move(music);
    return m;
  }
  static ::Sound Clip(const std::string& name, float seconds, float volume = 1) {
    ::Sound s;
    s.name = name;
    s.clip =
        eng::AudioClip::FromSamples(name, std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.1f), 8000);
    s.volume = volume;
    return s;
  }

  std::map<std::string, int> starts_;
  std::unique_ptr<eng::AudioSystem> audio_;
  std::unique_ptr<eng::World> world_;

 private:
  std::unique_ptr<eng::Store> previousStore_;
};

// Before any test that reads the clips: they are made once per process.
TEST_F(SoundManagerTest, ClipsAreSynthesisedOnlyWhenTheySound) {
  SoundManager& sounds = SoundManager::instance();
  // The first use made no clip at all; a device that never reads a clip
  // (as the silent one of a headless run) never makes one either.
  for (const std::string& name : kGameSounds) EXPECT_FALSE(Entry(name)->clip->made()) << name;
  sounds.Play("Buy", true);
  Frames(1);
  EXPECT_EQ(starts_["Buy"], 1);
  EXPECT_FALSE(Entry("Buy")->clip->made());
  // Read once (a real device decodes it), it is made; the others are not.
  EXPECT_FALSE(Entry("Buy")->clip->data().empty());
  EXPECT_TRUE(Entry("Buy")->clip->made());
  EXPECT_FALSE(Entry("Kill")->clip->made());
}

TEST_F(SoundManagerTest, EveryGameSoundHasItsOwnAudibleClip) {
  std::set<std::string> seen;
  std::set<std::vector<std::uint8_t>> clips;
  for (const std::string& name : kGameSounds) {
    SCOPED_TRACE(name);
    ::Sound* s = Entry(name);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip);
    EXPECT_TRUE(seen.insert(name).second) << "listed twice";
    EXPECT_GT(s->clip->length(), 0.03f);
    EXPECT_LT(s->clip->length(), 3.0f);
    EXPECT_GT(s->volume, 0.0f);
    EXPECT_LE(s->volume, 1.0f);
    ASSERT_TRUE(s->source);
    EXPECT_EQ(s->source->clip(), s->clip);
    EXPECT_FLOAT_EQ(s->source->volume(), s->volume);
    EXPECT_EQ(s->source->loop(), s->loop);
    clips.insert(std::vector<std::uint8_t>(s->clip->data().begin(), s->clip->data().end()));

    // Loud enough to hear, never clipped; as long as the clip said before it was made.
    const std::vector<float> samples = game::synth::Render(name);
    EXPECT_EQ(static_cast<std::int64_t>(samples.size()), s->clip->frames());
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
  }
  EXPECT_EQ(clips.size(), kGameSounds.size()) << "two names share a clip";
}

TEST_F(SoundManagerTest, StepPlayedEveryPhysicsStepIsOneContinuousSound) {
  SoundManager& sounds = SoundManager::instance();
  Frames(1);
  for (int step = 0; step < 120; ++step) {
    sounds.Play("Step", false);
    Frames(1);
  }
  EXPECT_EQ(starts_["Step"], 1);
  EXPECT_TRUE(Source("Step").isPlaying());
  EXPECT_EQ(Source("Step").voiceCount(), 1);
  sounds.Stop("Step");
  EXPECT_FALSE(Source("Step").isPlaying());
  sounds.Play("Step", false);
  EXPECT_EQ(starts_["Step"], 2);
}

TEST_F(SoundManagerTest, OneShotsOverlapAndOthersWaitForTheirEnd) {
  SoundManager& sounds = SoundManager::instance();
  Frames(1);
  sounds.Play("Buy", true);
  Frames(1);
  sounds.Play("Buy", true);
  EXPECT_EQ(starts_["Buy"], 2);
  EXPECT_EQ(Source("Buy").voiceCount(), 2);

  // Not one-shot: a second press while it sounds is not a restart.
  sounds.Play("Level Up", false);
  sounds.Play("Level Up", false);
  EXPECT_EQ(starts_["Level Up"], 1);
  Frames(static_cast<int>(Source("Level Up").clip()->length() * 60) + 3);
  EXPECT_FALSE(Source("Level Up").isPlaying());
  sounds.Play("Level Up", false);
  EXPECT_EQ(starts_["Level Up"], 2);
}

TEST_F(SoundManagerTest, SoundOffAndOnRestoresEachEffectsOwnVolume) {
  SoundManager& sounds = SoundManager::instance();
  Frames(1);
  sounds.Sound(false);
  for (const std::string& name : kGameSounds) EXPECT_EQ(Source(name).volume(), 0.0f) << name;
  // Silenced effects still start.
  sounds.Play("Report", false);
  EXPECT_TRUE(Source("Report").isPlaying());
  sounds.Sound(true);
  bool someBelowOne = false;
  for (const std::string& name : kGameSounds) {
    EXPECT_FLOAT_EQ(Source(name).volume(), Volume(name)) << name;
    someBelowOne = someBelowOne || Volume(name) < 1.0f;
  }
  EXPECT_TRUE(someBelowOne) << "restoring to 1 would go unnoticed";
}

TEST_F(SoundManagerTest, SavedSettingSilencesEffectsFromTheStart) {
  GameConfig::playerSettings().soundOn = false;
  SoundManager::instance();
  // Also a sound asked for before the manager's first frame is silent.
  for (const std::string& name : kGameSounds) EXPECT_EQ(Source(name).volume(), 0.0f) << name;
  Frames(1);
  for (const std::string& name : kGameSounds) EXPECT_EQ(Source(name).volume(), 0.0f) << name;
}

TEST_F(SoundManagerTest, MusicSettingLeavesEffectsAlone) {
  SoundManager& m = MakeManager({Clip("Zap", 0.2f, 0.7f)}, {Clip("Theme", 1, 0.4f)});
  Frames(1);
  m.Music(false);
  EXPECT_EQ(m.gameMusics[0].source->volume(), 0.0f);
  EXPECT_FLOAT_EQ(m.gameSounds[0].source->volume(), 0.7f);
  m.Music(true);
  EXPECT_FLOAT_EQ(m.gameMusics[0].source->volume(), 0.4f);
  m.Sound(false);
  EXPECT_FLOAT_EQ(m.gameMusics[0].source->volume(), 0.4f);
}

TEST_F(SoundManagerTest, ANameInBothListsPlaysTheEffect) {
  SoundManager& m = MakeManager({Clip("Theme", 0.2f)}, {Clip("Theme", 1)});
  Frames(1);
  m.Play("Theme", false);
  EXPECT_TRUE(m.gameSounds[0].source->isPlaying());
  EXPECT_FALSE(m.gameMusics[0].source->isPlaying());
}

TEST_F(SoundManagerTest, UnknownNameLogsAndPlaysNothing) {
  SoundManager& sounds = SoundManager::instance();
  Frames(1);
  eng::LogCapture log;
  sounds.Play("Trumpet", false);
  sounds.Play("mouse click", true);  // names match exactly
  sounds.Stop("Trumpet");
  EXPECT_EQ(log.Count("sound Trumpet not found!"), 2);
  EXPECT_TRUE(log.Contains("sound mouse click not found!"));
  int started = 0;
  for (const auto& [name, n] : starts_) started += n;
  EXPECT_EQ(started, 0);
}

TEST_F(SoundManagerTest, OneManagerMadeOnFirstUseSurvivesSceneLoads) {
  world_->RegisterScene("A", [](eng::World&) {});
  world_->RegisterScene("B", [](eng::World&) {});
  world_->LoadSceneNow("A");
  SoundManager* first = &SoundManager::instance();
  EXPECT_EQ(&SoundManager::instance(), first);
  first->Play("Step", false);
  Frames(1);
  world_->LoadScene("B");
  Frames(2);
  ASSERT_EQ(world_->activeSceneName(), "B");
  ASSERT_TRUE(SoundManager::_instance);
  EXPECT_EQ(&SoundManager::instance(), first);
  // Its sounds go on across the load; the callers stop theirs.
  EXPECT_TRUE(Source("Step").isPlaying());
  EXPECT_EQ(world_->FindObjectsOfType<SoundManager>().size(), 1u);
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItself) {
  SoundManager* first = &SoundManager::instance();
  Frames(1);
  eng::Ref<eng::GameObject> second = world_->Instantiate("Sound Manager");
  ASSERT_TRUE(second);
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundManager::_instance.Get(), first);
}

TEST_F(SoundManagerTest, DestroyingTheManagerStopsEverySound) {
  SoundManager& sounds = SoundManager::instance();
  Frames(1);
  sounds.Play("Step", false);
  sounds.Play("Buy", true);
  eng::AudioSource* step = &Source("Step");
  eng::LogCapture log;
  world_->Destroy(sounds.gameObject());
  Frames(1);
  EXPECT_TRUE(log.Contains("Destroy sound manager"));
  EXPECT_FALSE(SoundManager::_instance);
  (void)step;  // gone with its object: nothing is left to sound
  EXPECT_EQ(world_->FindObjectsOfType<eng::AudioSource>().size(), 0u);
}

// A screen that plays a sound as it is built (an unlock popup opening with the
// level) may be the first to reach the manager.
TEST_F(SoundManagerTest, FirstSoundAskedForWhileASceneIsBuiltStillPlays) {
  {
    eng::World::BuildScope scope(*world_);
    SoundManager::instance().Play("Magical", false);
  }
  EXPECT_EQ(starts_["Magical"], 1);
  EXPECT_TRUE(Source("Magical").isPlaying());
}

}  // namespace
