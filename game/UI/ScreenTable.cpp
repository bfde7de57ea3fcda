/*
 * Holds the ordered list of screens and two lookups over it: one finds a row by name, the other
 * tells a press on the screen itself from a press on named buttons. ScreenKeys takes the first row
 * whose object is showing, so a row's position decides which of two open screens gets the key.
 * Pause, for instance, stands above InGame and wins while both show.
 */
#include "UI/ScreenTable.h"

#include <string>

#include "engine/core/Log.h"

namespace game {
namespace {

using Names = std::vector<std::string>;

const Names kTap = {std::string(kTapScreen)};
const Names kBackWays = {"backButton", "back", "Back", "BackButton", "Close", "CloseButton"};

}  // namespace

// Only the first entry is compared. An empty list gives false, and that test must come first
// because front() needs an element.
bool IsTapScreen(const std::vector<std::string>& buttons) { return !buttons.empty() && buttons.front() == kTapScreen; }

const std::vector<ScreenEntry>& ScreenTable() {
  // Built on the first call by copying kTap and kBackWays, so that call must not come from another
  // file's static initialiser, which may run before they are set.
  static const std::vector<ScreenEntry> rows = {
      {"AdPanel", nullptr, "AdCanvas/AdPanel", {}, {"AdClose"}},
      {"Pause", nullptr, "UI/Pause", {"ResumeButton"}, {"ResumeButton"}},
      {"RatePopup", nullptr, "UI/RatePopup", {"RateButton"}, {"LaterButton"}},
      {"PlayerPower", nullptr, "UI/PlayerPower", {"PowersCloseButton"}, {"PowersCloseButton"}},
      {"LevelsDone", nullptr, "UI/LevelsDone", {"PlayAgainButton"}, {"PlayAgainButton"}},
      {"ItemUnlocked", nullptr, "UI/ItemUnlocked", {"UseIt", "Claim"}, {"Claim"}},
      {"UnlockWeapon", nullptr, "UI/UnlockWeapon", kTap, kTap},
      {"UnlockSkill", nullptr, "UI/UnlockSkill", kTap, kTap},
      {"TopPrize", nullptr, "UI/TopPrize", {"NoThanks", "Close"}, {"NoThanks", "Close"}},
      {"Gift", nullptr, "UI/Gift", {"Claim"}, {"LoseIt"}},
      {"Victory", nullptr, "UI/Victory", {"ReciveMoneyButton", "ReceiveButton"}, {}},
      {"DailyReward", nullptr, "UI/DailyReward", {"claimButton"}, kBackWays},
      {"LuckySpin", nullptr, "UI/LuckySpin", {"freeSpin"}, kBackWays},
      {"PlayerItems", nullptr, "UI/PlayerItems", {}, kBackWays},
      {"UpgradeItems", nullptr, "UI/UpgradeItems", {}, kBackWays},
      {"StartGame", nullptr, "UI/StartGame", kTap, {}},
      {"InGame", nullptr, "UI/InGame", {}, {}},
      {"MiniGameReward", "MiniGame", "UI/MiniGameUI/CongratulationPanel", {"ReceiveButton"}, {}},
      {"EjectScene", "EjectScene", "UI", {"Retry"}, {}},
      {"ReportScene", "ReportScene", "UI", {"Retry"}, {}},
      {"LegacyShop", "Shop", "UI", {}, kBackWays},
      {"BrokenLevel", nullptr, "PlayOn", {"PlayOn"}, {}},
  };
  return rows;
}

const ScreenEntry& ScreenNamed(std::string_view name) {
  for (const ScreenEntry& row : ScreenTable())
    if (name == row.name) return row;
  eng::Log::Error("no screen named \"" + std::string(name) + "\" in the screen table");
  // Static because a reference to it is returned.
  static const ScreenEntry none{"", nullptr, "", {}, {}};
  return none;
}

}  // namespace game
