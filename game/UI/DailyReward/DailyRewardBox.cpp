/*
 * Draws one calendar day from its model and copies the model's two flags, which the calendar
 * screen reads to find due and claimed days. A claim changes the model first and then redraws from
 * it.
 */
#include "UI/DailyReward/DailyRewardBox.h"

#include <string>

#include "Config/GameConfig.h"
#include "Models/DailyReward/PlayerDailyReward.h"
#include "Models/GameData.h"
#include "Models/ItemData.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
void SetShown(const eng::Ref<eng::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

void DailyRewardBox::ApplyModel(PlayerDailyReward* model) {
  if (!model) return;
  canReceived = model->canReceived;
  hasReceived = model->hasReceived;
  // The box may be redrawn in a new state, so old overlays must go before new ones are shown.
  ResetState();
  if (!canReceived) {
    SetShown(maskImage, true);
    SetShown(hasReceived ? tickImage : lockImage, true);
  }
  const DailyReward& reward = model->dailyReward;
  // Ids count from 0, so id 0 reads "Day 1".
  if (day) day->text = "Day " + std::to_string(reward.id + 1);
  if (reward.rewardType == DailyReward::kItem) {
    const ItemData* item = GameConfig::gameData().GetItem(reward.itemId);
    if (!item) {
      eng::Log::Error("Daily reward names an item the catalog lacks: " + reward.itemId);
    } else if (rewardImage) {
      rewardImage->sprite = eng::Sprites::Load("UI/Shop/" + item->name);
    }
    // An item has no amount to show, so the label is hidden even when the icon lookup failed.
    if (moneyText) moneyText->gameObject().SetActive(false);
    return;
  }
  if (moneyText) moneyText->text = std::to_string(reward.value);
}

void DailyRewardBox::ReceivedReward() {
  if (!canReceived || !model()) return;
  model()->SetReceived(true);
  ApplyModel(model());
}

void DailyRewardBox::ResetState() {
  SetShown(maskImage, false);
  SetShown(lockImage, false);
  SetShown(tickImage, false);
}
