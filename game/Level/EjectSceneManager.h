#pragma once
// The loss after a crewmate found a body: the headline types itself out.
#include <string>

#include "Level/LossSceneManager.h"

namespace eng {
class Text;
}

class EjectSceneManager : public LossSceneManager {
 public:
  static constexpr const char* kHeadline = "THE IMPOSTER HAS BEEN EJECTED";

  eng::Ref<eng::Text> imposterEject;
  eng::Ref<eng::GameObject> powerRetryDesc;

  void OnDestroy() override;

 protected:
  void OnPowerRetryShown() override;
  void OnRetryPressed() override;
  void OnPowerRetryPressed() override;
  void AfterStart() override;

 private:
  eng::Routine TextAnimation();
  std::string imposterEjectText = kHeadline;
};
