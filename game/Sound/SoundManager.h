#pragma once
// Every sound of the game plays by name through the one manager, cloned from
// the template "Sound Manager" on first use and kept across scene loads. Each
// entry gets an audio source of its own. Effects follow the saved sound
// setting; music entries are kept apart.
#include <string>
#include <string_view>
#include <vector>

#include "Sound/Sound.h"
#include "engine/scene/Component.h"

namespace eng {
class World;
}

class SoundManager : public eng::Component {
 public:
  static inline eng::Ref<SoundManager> _instance;
  // The live manager, cloned from the template on first use. The world the
  // game runs in must have been given with SetWorld before the first use.
  static SoundManager& instance();
  static void SetWorld(eng::World* world);
  // The world given with SetWorld; absent before that.
  static eng::World* GameWorld();

  std::vector<::Sound> gameSounds;
  std::vector<::Sound> gameMusics;

  // One-shot plays overlap; otherwise a sound already playing goes on.
  void Play(std::string_view soundName, bool playOneShot);
  void Stop(std::string_view soundName);
  // Effects at their own volumes, or silent.
  void Sound(bool isOn);
  void Music(bool isOn);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // The template's content: every effect the game names, synthesised.
  static void RegisterTemplate(eng::World& world);
  // Has the world's audio system synthesise every clip on a thread of its
  // own now, so that no frame of play pays for a first sound (the first
  // tap's "Start", the first step). The game calls it at start; a run with no
  // sound device makes nothing.
  static void MakeClipsAhead(eng::World& world);

 private:
  eng::AudioSource* GetAudioSourceByName(std::string_view soundName);
  // Gives every entry its audio source, once.
  void MakeSources();

  bool sourcesMade_ = false;
};
