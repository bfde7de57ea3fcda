#include "Scenes/ScreensAhead.h"

#include <functional>
#include <string>
#include <vector>

#include "Art/PicturesAhead.h"
#include "Art/SpinWheelArt.h"
#include "Config/GameConfig.h"
#include "Models/GameData.h"
#include "UI/GamePlayUIControl.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/ReadyAhead.h"

namespace game {
namespace {

using Pieces = std::vector<std::function<bool()>>;

template <class View>
void Mark(const eng::Ref<View>& screen, int turn, Pieces pieces = {}) {
  if (!screen) return;
  auto& ahead = screen->gameObject().template AddComponent<eng::ReadyAhead>();
  ahead.atFirstDrawing = false;
  ahead.turn = turn;
  ahead.pieces = std::move(pieces);
}

void AddPicture(Pieces& pieces, std::string name) {
  pieces.emplace_back([name = std::move(name)] { return art::MakeAhead(name); });
}

// Every item's shop picture, under its name or under its id.
Pieces ItemPictures(bool byId) {
  Pieces pieces;
  for (const ItemData& item : GameConfig::gameData().items)
    AddPicture(pieces, "UI/Shop/" + (byId ? item.id : item.name));
  return pieces;
}

}  // namespace

void ReadyScreensAhead(GamePlayUIControl& switcher) {
  // The start screen's menus, the cheaper first so more are ready sooner.
  Mark(switcher.upgradeItemsCtrl, 0);
  Pieces daily;
  AddPicture(daily, kTickSprite);
  Mark(switcher.dailyRewardControl, 1, std::move(daily));
  Mark(switcher.playerItemsCtrl, 2, ItemPictures(false));
  Pieces spin;
  AddPicture(spin, kWheelSprite);
  AddPicture(spin, kPointerSprite);
  Mark(switcher.luckySpinControl, 3, std::move(spin));
  // What the end of a level opens, while the level is played.
  Mark(switcher.victoryCtrl, 4, ItemPictures(true));
  Mark(switcher.giftControl, 5);
  Mark(switcher.topPrizeControl, 6);
  Mark(switcher.itemUnlockedControl, 7);
}

}  // namespace game
