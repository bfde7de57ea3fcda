/*
 * Fills one wheel sector from its record and turns it back against the wheel. ApplyModel shows
 * either the money or the item part and hides the other, and LateUpdate cancels the parent's z
 * rotation each frame, after the wheel has moved in Update.
 */
#include "UI/LuckySpin/RewardControl.h"

#include <cmath>

#include "Config/GameConfig.h"
#include "Models/GameData.h"
#include "Models/ItemData.h"
#include "Models/LuckySpin/SpinRewardData.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

float RewardControl::ZAngle(const eng::Quat& q) {
  // For a turn about z, the quaternion holds the sine and cosine of half the angle, hence the
  // doubling. A turn of -90 degrees comes out as -90 and is wrapped to 270 below.
  float degrees = 2.0f * std::atan2(q.z, q.w) * 57.29577951308232f;
  degrees = std::fmod(degrees, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  // A value a hair under 360 is the same direction as 0.
  if (degrees >= 359.9995f) degrees = 0;
  return degrees;
}

void RewardControl::ApplyModel(SpinRewardData* model) {
  if (!model) return;
  modelText = eng::json::Serialize(*model);
  if (model->type != SpinRewardData::kMoney) {
    if (moneyReward) moneyReward->SetActive(false);
    if (itemReward) itemReward->SetActive(true);
    const ItemData* item = GameConfig::gameData().GetItem(model->itemId);
    if (!item) {
      eng::Log::Error("Wheel sector names an item the catalog lacks: " + model->itemId);
    } else if (itemImage) {
      itemImage->sprite = eng::Sprites::Load("UI/Shop/" + item->name);
    }
    return;
  }
  if (moneyReward) moneyReward->SetActive(true);
  if (itemReward) itemReward->SetActive(false);
  if (money) money->text = std::to_string(model->moneyBonus);
}

void RewardControl::LateUpdate() {
  const eng::Transform* parent = transform().parent();
  if (!parent) return;
  transform().SetLocalEulerAngles({0, 0, -ZAngle(parent->localRotation())});
}
