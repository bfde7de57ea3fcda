/*
 * Turns the daily reward record into boxes on the screen and pays out the day that is due. Once
 * built, the boxes are what the screen asks: the claim button's state, the day to claim and the
 * count of claimed days all come from their flags. A claim goes through the box first, then to the
 * player's items or money, and after the last day the record itself is swapped. Boxes and screen
 * must let go of the old record before that swap.
 */
#include "UI/DailyReward/DailyRewardControl.h"

#include <memory>

#include "Config/GameConfig.h"
#include "Level/UiManager.h"
#include "Models/DailyReward/PlayerDailyRewardData.h"
#include "Models/GameData.h"
#include "Models/ItemData.h"
#include "Models/PlayerData.h"
#include "Models/PlayerItemsManager.h"
#include "Sound/SoundManager.h"
#include "UI/DailyReward/DailyRewardBox.h"
#include "UI/ScreenSupport.h"
#include "Utilities/DateTimeExtension.h"
#include "Utilities/FluxaExt.h"
#include "Utilities/StatisticInitiation.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

// The old boxes go even when the model is null, and the claim button is then left as it was. Owned
// items are swapped out before any box is built, so the boxes show the replacements.
void DailyRewardControl::ApplyModel(PlayerDailyRewardData* model) {
  ClearTransform(dailyRewardTrans.Get());
  ClearTransform(dailyRewardDay5Trans.Get());
  dailyRewardBoxes.clear();
  if (!model) return;
  // The calendar never offers what the player has come to own since it was made.
  if (model->ReplaceOwnedItemDays()) model->Save();
  const std::size_t days = model->playerDailyRewards.size();
  // A short record gets only the boxes it has: with 3 days, indices 0 to 2 are built and the day 5
  // box is skipped.
  for (std::size_t i = 0; i < 4 && i < days; ++i) CreateDailyReward(*model, i);
  if (days > 4) CreateDailyReward5(*model);
  RefreshClaimButton();
}

void DailyRewardControl::ClearTransform(eng::Transform* trans) {
  if (!trans) return;
  // Destroyed at the end of the frame: hide them now so only the new boxes
  // can be seen or pressed.
  for (eng::Transform* child : trans->children()) {
    child->gameObject().SetActive(false);
    world().Destroy(child->gameObject());
  }
}

void DailyRewardControl::CreateDailyReward(PlayerDailyRewardData& model, std::size_t index) {
  if (dailyRewardTrans) CloneDayBox(model, index, *dailyRewardTrans, kBoxTemplate);
}

void DailyRewardControl::CreateDailyReward5(PlayerDailyRewardData& model) {
  if (dailyRewardDay5Trans) CloneDayBox(model, 4, *dailyRewardDay5Trans, kBox5Template);
}

// A clone without a DailyRewardBox stays on the screen but is not listed, so it can be neither
// claimed nor counted.
void DailyRewardControl::CloneDayBox(PlayerDailyRewardData& model, std::size_t index, eng::Transform& parent,
                                     const char* path) {
  eng::Ref<eng::GameObject> clone = world().Instantiate(path, &parent);
  if (!clone) {
    eng::Log::Error(std::string("Missing day box template ") + path);
    return;
  }
  PlayerDailyReward& reward = model.playerDailyRewards[index];
  // Ids count from 0: id 0 is named "Day 1".
  clone->SetName("Day " + std::to_string(reward.dailyReward.id + 1));
  DailyRewardBox* box = clone->GetComponent<DailyRewardBox>();
  if (!box) return;
  dailyRewardBoxes.emplace_back(*box);
  // The box gets the address of an entry inside the record, so that entry must stay in place while
  // the box holds it.
  box->SetModel(&reward);
}

void DailyRewardControl::OnEnable() {
  GameConfig::playerDailyRewardData().RefreshDailyRewards();
  RefreshClaimButton();
}

void DailyRewardControl::Start() {
  GameConfig::playerDailyRewardData().RefreshDailyRewards();
  // Guards against wiring the buttons twice, which would run a handler twice for one press.
  if (!wired_) {
    wired_ = true;
    screens::OnClick(claimButton, *this, &DailyRewardControl::ClaimButton_OnClick);
    screens::OnClick(back, *this, &DailyRewardControl::Back_OnClick);
  }
  moneyCounter_.Fill(world(), moneyText);
  moneyCounter_.Attach(kCountUpSeconds, [] {});
  RefreshClaimButton();
}

void DailyRewardControl::OnDestroy() { moneyCounter_.Detach(); }

// Follows the boxes every time they are shown, so a day that fell due while
// the game stayed open can be claimed.
void DailyRewardControl::RefreshClaimButton() {
  if (claimButton) claimButton->interactable = CanClaimReward();
}

bool DailyRewardControl::CanClaimReward() const {
  for (const auto& box : dailyRewardBoxes)
    if (box && box->canReceived) return true;
  return false;
}

// Empty handles are skipped, and with no boxes the result is 0.
int DailyRewardControl::GetDayReceivedReward() const {
  int received = 0;
  for (const auto& box : dailyRewardBoxes)
    if (box && box->hasReceived) ++received;
  return received;
}

void DailyRewardControl::ClaimButton_OnClick() {
  DailyRewardBox* due = nullptr;
  for (const auto& box : dailyRewardBoxes) {
    if (box && box->canReceived) {
      due = box.Get();
      break;
    }
  }
  StatisticInitiation::Log("DailyReward", "Gift", "Recived Gift");
  if (!due || !due->model()) return;
  SoundManager::instance().Play("Magical", true);
  // Read before the claim: the claim saves and may be followed by a new calendar.
  const DailyReward reward = due->model()->dailyReward;
  // Has to come before the count of received days below, which includes this claim: on the last
  // day it goes from 4 to 5.
  due->ReceivedReward();
  SoundManager::instance().Play("Mouse Click", false);

  PlayerData& profile = GameConfig::playerData();
  if (reward.rewardType == DailyReward::kItem) {
    const ItemData* item = GameConfig::gameData().GetItem(reward.itemId);
    if (PlayerItemsManager* items = profile.itemsManager(); items && item) {
      items->AddItem(item, true);
      // An entry that was already there only changes in memory: keep the prize.
      profile.Save();
    }
    if (item) {
      // Set before the wait starts, so a back press during it finds the item. The pointer is kept
      // across the wait, so the catalog entry must outlive it.
      pendingItem_ = item;
      pendingPopup_ = StartCoroutine(ShowItemUnlockedCo(kItemPopupDelay, item));
    } else {
      eng::Log::Error("Daily reward item unknown to the catalog: " + reward.itemId);
    }
  } else {
    // The money is paid here; the flying coins are only for show and are left out when there is no
    // destination.
    profile.AddMoney(reward.value);
    if (destination)
      FluxaExt::CreateMoneyEffect(world(), kMoneyEffectTemplate, due->transform(), *destination, transform(), 0.5f,
                                  100.0f, 10, 0.2f);
  }
  if (claimButton) claimButton->interactable = false;

  if (GetDayReceivedReward() == PlayerDailyRewardData::kDays) {
    // The boxes point into the record about to be replaced; they keep what
    // they show until the screen gets its model again.
    for (const auto& box : dailyRewardBoxes)
      if (box) box->SetModel(nullptr);
    // The screen's own pointer goes too, while the old record still exists.
    ForgetModel();
    GameConfig::SetPlayerDailyRewardData(
        std::make_unique<PlayerDailyRewardData>(PlayerDailyRewardData::CreateNewDailyRewardData()));
    // Stamping today on the fresh calendar keeps its first day from falling due on the day the
    // last one was finished.
    const std::vector<int> today = DateTimeExtension::TodayDayMonthYear();
    GameConfig::playerDailyRewardData().SetLastTimeReceived(today[0], today[1], today[2]);
  }
}

void DailyRewardControl::Back_OnClick() {
  SoundManager::instance().Play("Mouse Click", false);
  // The wait is stopped first, or the popup would come a second time. This press leaves the screen
  // open.
  if (pendingItem_) {
    StopCoroutine(pendingPopup_);
    ShowItemUnlocked(*pendingItem_);
    return;
  }
  Close();
  if (UiManager::instance) UiManager::instance->ShowStartUI();
}

void DailyRewardControl::Show() { gameObject().SetActive(true); }
void DailyRewardControl::Close() { gameObject().SetActive(false); }

eng::Routine DailyRewardControl::ShowItemUnlockedCo(float timeDelay, const ItemData* itemData) {
  co_await eng::WaitForSeconds{timeDelay};
  ShowItemUnlocked(*itemData);
}

// Both the timed and the back-press route end here. Clearing the pending item first lets the next
// back press close the screen.
void DailyRewardControl::ShowItemUnlocked(const ItemData& item) {
  pendingItem_ = nullptr;
  if (UiManager::instance) UiManager::instance->ShowItemUnlocked(&item, UNLOCK_TYPE::DAILY_REWARD);
}
