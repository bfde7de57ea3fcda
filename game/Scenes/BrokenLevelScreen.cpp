/*
 * Replaces a level that cannot be played with a plain screen, and looks for another level to send
 * the player to. The search runs while the screen is being built, because its result decides
 * between a button and a closing message. A click on that button changes the profile first and the
 * scene second.
 */
#include "Scenes/BrokenLevelScreen.h"

#include "Config/GameConfig.h"
#include "Config/LevelCount.h"
#include "Level/LevelLayout.h"
#include "Models/PlayerData.h"
#include "Scenes/ScreenKit.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

namespace game {

int NextPlayableLevel(int levelNumber) {
  const LevelContentCheck check;
  for (int step = 1; step < kLevelCount; ++step) {
    // Level numbers start at 1, so the sum is taken from 0 and shifted back. With ten levels,
    // level 9 tries 10, then (8 + 2) % 10 + 1 = 1. The loop ends before coming back to levelNumber
    // itself.
    const int candidate = (levelNumber - 1 + step) % kLevelCount + 1;
    if (check.Load(candidate)) return candidate;
  }
  return 0;
}

void BuildBrokenLevelScreen(eng::World& world, int levelNumber, const LevelContentProblem& problem) {
  const std::string& file = problem.file;
  const std::string& why = problem.why;
  // When the fault lies in another file the line also gives the level number, which that file's
  // name need not show.
  if (file == LevelFile(levelNumber)) {
    eng::Log::Error("The level file \"" + file + "\" cannot be played: " + why);
  } else {
    eng::Log::Error("Level " + std::to_string(levelNumber) + " cannot be played without \"" + file + "\": " + why);
  }
  const int next = NextPlayableLevel(levelNumber);

  eng::GameObject& cam = world.CreateObject("Main Camera");
  cam.transform().SetPosition({0, 20, 0});
  cam.AddComponent<eng::Camera>().backgroundColor = kit::Color::Rgb(12, 14, 26);

  eng::Canvas& canvas = eng::ui::CreateCanvas(world, "UI", 10);
  eng::Image& screen = kit::Screen(world, "BrokenLevel", canvas.transform());
  eng::Transform& root = screen.transform();
  kit::Label(world, "Title", root, "This level cannot be played", 46, kit::kGold, kit::kTop, {0, -260}, {660, 140});
  kit::Label(world, "File", root, file, 34, kit::kInk, kit::kCentre, {0, 180}, {660, 70});
  // The reason is for whoever fixes the file; it may be long.
  eng::Text& reason = kit::Label(world, "Reason", root, why, 24, kit::kLink, kit::kCentre, {0, 40}, {640, 200});
  reason.bold = false;
  if (next == 0) {
    kit::Label(world, "NoLevel", root, "No other level can be played either", 30, kit::kInk, kit::kBottom, {0, 300},
               {640, 80});
    return;
  }
  eng::Button& playOn =
      kit::Button(world, "PlayOn", root, "PLAY ON", kit::kGreen, kit::kBottom, {0, 300}, {460, 120}, 40);
  eng::World* w = &world;
  // Captured by value, as the click comes after this function has returned. The profile counts
  // from 0 and scenes from 1: next = 5 stores 4 and loads "Level_5".
  playOn.onClick.Add([w, next] {
    // The profile moves on with the player, so the next launch starts there.
    GameConfig::playerData().SetLevel(next - 1);
    w->LoadScene("Level_" + std::to_string(next));
  });
}

}  // namespace game
