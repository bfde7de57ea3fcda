#include "Sound/SoundManager.h"

#include <memory>
#include <vector>

#include "Config/GameConfig.h"
#include "Config/PlayerSettings.h"
#include "Sound/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Instance.h"
#include "engine/scene/World.h"

namespace {
eng::World*& WorldSlot() {
  static eng::World* world = nullptr;
  return world;
}
// Used only when nothing set the game's world (a test that never runs one):
// sounds then go to a silent world of their own instead of crashing.
eng::World& FallbackWorld() {
  static eng::World world;
  return world;
}
}  // namespace

void SoundManager::SetWorld(eng::World* world) { WorldSlot() = world; }
eng::World* SoundManager::GameWorld() { return WorldSlot(); }

SoundManager& SoundManager::instance() {
  if (!_instance) {
    eng::World& world = GameWorld() ? *GameWorld() : FallbackWorld();
    if (!world.HasTemplate("Sound Manager")) RegisterTemplate(world);
    eng::Ref<eng::GameObject> clone = world.Instantiate("Sound Manager");
    if (SoundManager* made = clone ? clone->GetComponent<SoundManager>() : nullptr) {
      RegisterInstance(_instance, *made);
      // Asked for while a scene is being built, the clone is not awake yet;
      // the sound wanted now must not be lost.
      made->MakeSources();
    }
  }
  return *_instance;
}

void SoundManager::Awake() {
  if (_instance && _instance.Get() != this) {
    world().Destroy(gameObject());
    return;
  }
  RegisterInstance(_instance, *this);
  world().KeepAcrossLoads(gameObject());
  MakeSources();
}

void SoundManager::MakeSources() {
  if (sourcesMade_) return;
  sourcesMade_ = true;
  for (auto* list : {&gameSounds, &gameMusics}) {
    for (auto& entry : *list) {
      auto& source = gameObject().AddComponent<eng::AudioSource>(entry.clip);
      source.SetVolume(entry.volume);
      source.SetPitch(entry.pitch);
      source.SetLoop(entry.loop);
      entry.source = eng::Ref<eng::AudioSource>(source);
    }
  }
  // A sound asked for before the first frame already honours the setting.
  Sound(GameConfig::playerSettings().soundOn);
}

void SoundManager::Start() { Sound(GameConfig::playerSettings().soundOn); }

eng::AudioSource* SoundManager::GetAudioSourceByName(std::string_view soundName) {
  for (auto* list : {&gameSounds, &gameMusics})
    for (auto& entry : *list)
      if (entry.name == soundName) return entry.source.Get();
  eng::Log::Error("sound " + std::string(soundName) + " not found!");
  return nullptr;
}

void SoundManager::Play(std::string_view soundName, bool playOneShot) {
  eng::AudioSource* source = GetAudioSourceByName(soundName);
  if (!source) return;
  if (playOneShot) {
    source->PlayOneShot(source->clip());
  } else if (!source->isPlaying()) {
    source->Play();
  }
}

void SoundManager::Stop(std::string_view soundName) {
  if (eng::AudioSource* source = GetAudioSourceByName(soundName)) source->Stop();
}

void SoundManager::Sound(bool isOn) {
  for (auto& entry : gameSounds)
    if (entry.source) entry.source->SetVolume(isOn ? entry.volume : 0.0f);
}

void SoundManager::Music(bool isOn) {
  for (auto& entry : gameMusics)
    if (entry.source) entry.source->SetVolume(isOn ? entry.volume : 0.0f);
}

void SoundManager::OnDestroy() {
  for (auto* list : {&gameSounds, &gameMusics})
    for (auto& entry : *list)
      if (entry.source) entry.source->Stop();
  eng::Log::Info("Destroy sound manager");
}

void SoundManager::OnApplicationQuit() { world().Destroy(gameObject()); }

namespace {

// The template's entries. Clips are shared by every clone, and each is
// synthesised the first time it sounds (or ahead, off the frame, when the
// game starts with a sound device): a silent run pays for none.
const std::vector<::Sound>& SharedEntries() {
  static const std::vector<::Sound> entries = [] {
    std::vector<::Sound> made;
    for (const auto& recipe : game::synth::Recipes()) {
      ::Sound s;
      s.name = recipe.name;
      s.clip = eng::AudioClip::FromGenerator(recipe.name, game::synth::Frames(recipe), game::synth::kSampleRate, 1,
                                             [name = recipe.name] { return game::synth::Render(name); });
      s.volume = recipe.volume;
      s.pitch = recipe.pitch;
      s.loop = recipe.loop;
      made.push_back(std::move(s));
    }
    return made;
  }();
  return entries;
}

}  // namespace

void SoundManager::RegisterTemplate(eng::World& world) {
  world.RegisterTemplate("Sound Manager", [](eng::World& w) -> eng::GameObject& {
    eng::GameObject& o = w.CreateObject("Sound Manager");
    auto& manager = o.AddComponent<SoundManager>();
    manager.gameSounds = SharedEntries();
    return o;
  });
}

void SoundManager::MakeClipsAhead(eng::World& world) {
  auto* audio = world.GetSystem<eng::AudioSystem>();
  if (!audio) return;
  std::vector<eng::AudioClipPtr> clips;
  for (const ::Sound& entry : SharedEntries()) clips.push_back(entry.clip);
  audio->MakeClipsAhead(std::move(clips));
}
