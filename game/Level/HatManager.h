#pragma once
// The old hat display: shows the one hat whose position is stored under
// "SelectedCharactere" (written by the old shop scene).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class HatManager : public eng::Component {
 public:
  static constexpr const char* kSelectedKey = "SelectedCharactere";
  std::vector<eng::Ref<eng::GameObject>> hats;

  void Start() override;
  // Shows the hat at `index`; an index outside the hats shows none.
  void ShowHat(int index);
  int selectedHatIndex() const { return selectedHatIndex_; }

 private:
  int selectedHatIndex_ = 0;
};
