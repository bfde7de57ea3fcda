#pragma once
// A whole game in one World, wired as the executable wires it: the engine's
// systems, a fresh in-memory store, the shipped content, the game's scenes and
// templates. Tests arrange the store or the profile, load a scene and step
// frames at the player's frame rate; presses go through the same pointer
// routing a finger takes (the script driver's "click NAME").
//
// Everything the game keeps across scenes in statics (the hub's records and
// flags, the singletons, the analytics start-up flag) is put back to launch
// values around each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Config/GameConfig.h"
#include "Game.h"
#include "GameState.h"
#include "Sound/SoundManager.h"
#include "Utilities/StatisticInitiation.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/app/HeadlessRunner.h"
#include "engine/app/ScriptDriver.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Store.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/services/AdPresenter.h"
#include "engine/services/AdService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace gametest {

// Counts what the ad service puts on screen.
class RecordingAdPresenter : public eng::AdPresenter {
 public:
  int interstitials = 0;
  int rewardedVideos = 0;
  int closes = 0;
  eng::BannerView banner;

  void OpenPanel(const eng::AdPanelView& view) override {
    if (view.kind == eng::AdKind::Interstitial) {
      ++interstitials;
    } else {
      ++rewardedVideos;
    }
  }
  void RefreshPanel(const eng::AdPanelView&) override {}
  void ClosePanel() override { ++closes; }
  void ShowBanner(const eng::BannerView& b) override { banner = b; }
};

// A directory of its own under the system's temporary directory, removed
// with everything in it at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stowaway-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

class GameFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override {
    eng::Log::SetQuiet(true);
    previousStore_ = eng::Prefs::Install(eng::Store::InMemory());
    previousRoot_ = eng::Resources::Root();
    eng::Resources::ClearOverrides();
    eng::Resources::SetRoot(STOWAWAY_CONTENT_DIR);
    eng::Random::Seed(4242);
    ResetStatics();

    analytics_ = std::make_unique<eng::AnalyticsService>(dataDir_.path());
    world_ = std::make_unique<eng::World>();
    input_ = std::make_unique<eng::InputSystem>(*world_);
    runner_ = std::make_unique<eng::HeadlessRunner>(*world_, kFrame);
    script_ = std::make_unique<eng::ScriptDriver>(*world_, *input_, *runner_);
    script_->stateHook = [](eng::World& w) { return game::DumpState(w); };  // as the executable wires it
    // The executable's order: layout, input and drawing first, then the modules.
    world_->AddSystem(ui_);
    world_->AddSystem(*input_);
    world_->AddSystem(render_);
    for (eng::System* s : std::initializer_list<eng::System*>{&physics_, &navigation_, &animators_, &tweens_, &audio_,
                                                              &ads_, analytics_.get()})
      world_->AddSystem(*s);
    ads_.SetPresenter(&adScreen_);
    game::Register(*world_);
  }

  void TearDown() override {
    ads_.SetPresenter(nullptr);
    script_.reset();
    runner_.reset();
    world_.reset();  // objects report to the systems as they go
    input_.reset();
    SoundManager::SetWorld(nullptr);
    ResetStatics();
    eng::Resources::ClearOverrides();
    eng::Resources::SetRoot(previousRoot_);
    eng::Prefs::Install(std::move(previousStore_));
    eng::Log::SetQuiet(false);
  }

  static void ResetStatics() {
    GameConfig::ResetForTests();
    StatisticInitiation::initialized = false;
  }

  eng::World& world() { return *world_; }
  eng::HeadlessRunner& runner() { return *runner_; }
  eng::InputSystem& input() { return *input_; }
  eng::AdService& ads() { return ads_; }
  eng::AnalyticsService& analytics() { return *analytics_; }
  RecordingAdPresenter& adScreen() { return adScreen_; }
  eng::Store& store() { return eng::Prefs::Get(); }
  const std::string& scene() const { return world_->activeSceneName(); }

  // Serves a tuning file of the test's own in place of the shipped one; the
  // hub reads it on its next load (call before the first read).
  static void UseSettings(const std::string& json) { eng::Resources::Override("GameData/InGameSettings", json); }

  void Load(const std::string& name) { world_->LoadSceneNow(name); }
  void Frames(int n) { runner_->RunFrames(n); }
  // A finger pressed on `from`, dragged in steps to `to` and lifted.
  void Drag(eng::Vec2 from, eng::Vec2 to) {
    input().InjectPointerDown(from);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      input().InjectPointerMove(from + (to - from) * (static_cast<float>(i) / 10.0f));
      Frames(1);
    }
    input().InjectPointerUp(to);
    Frames(1);
  }
  void Seconds(double s) { runner_->RunSeconds(s); }
  bool RunUntilScene(const std::string& name, double maxSeconds) {
    return runner_->RunUntil([&] { return world_->activeSceneName() == name; }, maxSeconds);
  }

  // A press and release on an active object by name or path, as a finger
  // would do it; false (with the reason in the test log) when it cannot be hit.
  bool Click(const std::string& nameOrPath) { return Run("click " + nameOrPath); }
  bool Run(const std::string& line) {
    eng::Canvas::ForceUpdateCanvases(*world_);
    std::ostringstream out;
    std::string error;
    const bool ok = script_->Execute(line, out, error);
    if (!ok) ADD_FAILURE() << line << ": " << error;
    return ok;
  }

  // The scripted driver's "dump scene": every object as a player sees it
  // (UI sizes, drawn objects' screen points), parsed.
  eng::json::Json DumpScene() {
    eng::Canvas::ForceUpdateCanvases(*world_);
    std::ostringstream out;
    std::string error;
    if (!script_->Execute("dump scene", out, error)) ADD_FAILURE() << "dump scene: " << error;
    return eng::json::Json::parse(out.str(), nullptr, false);
  }

  // The scripted driver's "dump state", parsed.
  eng::json::Json DumpState() {
    std::ostringstream out;
    std::string error;
    if (!script_->Execute("dump state", out, error)) ADD_FAILURE() << "dump state: " << error;
    return eng::json::Json::parse(out.str(), nullptr, false);
  }

  // Names of the analytics events written so far, in order.
  std::vector<std::string> AnalyticsNames() const {
    std::vector<std::string> names;
    std::ifstream in(analytics_->filePath());
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty()) continue;
      const auto j = eng::json::Json::parse(line, nullptr, false);
      if (j.is_object() && j.contains("name")) names.push_back(j["name"].get<std::string>());
    }
    return names;
  }

 private:
  std::unique_ptr<eng::Store> previousStore_;
  std::string previousRoot_;
  TempDir dataDir_;
  RecordingAdPresenter adScreen_;
  // Systems outlive the world, as in the executable.
  eng::PhysicsSystem physics_;
  eng::NavigationSystem navigation_;
  eng::AnimatorSystem animators_;
  eng::TweenSystem tweens_;
  eng::AudioSystem audio_{eng::AudioSystem::Options{.headless = true}};
  eng::AdService ads_;
  std::unique_ptr<eng::AnalyticsService> analytics_;
  eng::UiSystem ui_;
  eng::RenderSystem render_;
  std::unique_ptr<eng::InputSystem> input_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::HeadlessRunner> runner_;
  std::unique_ptr<eng::ScriptDriver> script_;
};

}  // namespace gametest
