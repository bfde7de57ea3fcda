// The all-sources volume switch: every audio source present takes the one
// volume, kept within 0..1, and a scene without sources is left as it is.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "Sound/SoundConfig.h"
#include "Sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

class SoundConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetQuiet(true);
    world_ = std::make_unique<eng::World>();
    SoundManager::SetWorld(world_.get());
  }
  void TearDown() override {
    world_.reset();
    SoundManager::SetWorld(nullptr);
    eng::Log::SetQuiet(false);
  }

  eng::AudioSource& AddSource(const char* name, float volume) {
    eng::World::BuildScope scope(*world_);
    auto& source = world_->CreateObject(name).AddComponent<eng::AudioSource>();
    source.SetVolume(volume);
    return source;
  }

  std::unique_ptr<eng::World> world_;
};

TEST_F(SoundConfigTest, EverySourceOfTheSceneTakesTheVolumeClampedToZeroToOne) {
  eng::AudioSource& radio = AddSource("Radio", 0.3f);
  eng::AudioSource& alarm = AddSource("Alarm", 0.9f);
  alarm.gameObject().SetActive(false);  // still present in the scene

  struct Case {
    float asked, expected;
  };
  for (const Case c : {Case{0.5f, 0.5f}, Case{1.7f, 1.0f}, Case{-0.4f, 0.0f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
    SoundConfig::SetSoundVolumne(c.asked);
    EXPECT_FLOAT_EQ(radio.volume(), c.expected) << "asked " << c.asked;
    EXPECT_FLOAT_EQ(alarm.volume(), c.expected) << "asked " << c.asked;
  }

  SoundConfig::SetSoundVolumne(0.25f);
  SoundConfig::OnSound();
  EXPECT_FLOAT_EQ(radio.volume(), 1.0f);
  EXPECT_FLOAT_EQ(alarm.volume(), 1.0f);
  SoundConfig::OffSound();
  EXPECT_FLOAT_EQ(radio.volume(), 0.0f);
  EXPECT_FLOAT_EQ(alarm.volume(), 0.0f);

  // A volume that is no number at all silences instead of corrupting.
  SoundConfig::SetSoundVolumne(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(radio.volume(), 0.0f);
}

TEST_F(SoundConfigTest, ASceneWithoutSourcesIsLeftAsItIs) {
  {
    eng::World::BuildScope scope(*world_);
    world_->CreateObject("Crate");
  }
  SoundConfig::SetSoundVolumne(0.5f);
  SoundConfig::OnSound();
  SoundConfig::OffSound();
  EXPECT_TRUE(world_->FindObjectsOfType<eng::AudioSource>(true).empty());
  EXPECT_FALSE(SoundManager::_instance) << "no sound manager is made for it";
  EXPECT_EQ(world_->objects().size(), 1u);

  SoundManager::SetWorld(nullptr);
  SoundConfig::SetSoundVolumne(0.5f);  // no world at all: nothing to do, no crash
}

}  // namespace
