#pragma once
// One sector of the lucky spin wheel: a money amount or an item's icon. It
// sits on the wheel and turns with it, but keeps its contents upright so
// they stay readable while the wheel spins.
#include <string>

#include "Utilities/UI/ModelView.h"
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

namespace eng {
class Image;
class Text;
}  // namespace eng
class SpinRewardData;

class RewardControl : public ModelView<SpinRewardData> {
 public:
  eng::Ref<eng::GameObject> moneyReward;  // holds `money`
  eng::Ref<eng::GameObject> itemReward;   // holds `itemImage`
  eng::Ref<eng::Image> itemImage;
  eng::Ref<eng::Text> money;
  std::string modelText;  // the sector's JSON text, for inspection

  // After the wheel has turned this frame.
  void LateUpdate() override;

  // The z angle of a rotation about z, in degrees in [0, 360).
  static float ZAngle(const eng::Quat& rotation);

 protected:
  // A null model (the record was replaced) keeps what the sector shows.
  void ApplyModel(SpinRewardData* model) override;
};
