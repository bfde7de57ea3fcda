#pragma once
// Turns the loadout's catalog items into visible parts of a character: the
// hat model picked by the number in the hat's name, the body colour of the
// skin, the pet, and the knife or gun model of the weapon's upgrade level.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

namespace eng {
class Renderer;
}
class ItemData;

class PlayerDecorator : public eng::Component {
 public:
  eng::Ref<eng::Renderer> skin;  // the body, coloured by the skin
  eng::Color defaultMaterial = eng::Color::Rgb(197, 17, 17);
  eng::Ref<eng::Transform> hatPoint;  // one child per hat model
  eng::Ref<eng::Transform> knife;     // one child per upgrade level
  eng::Ref<eng::Transform> gun;
  eng::Ref<eng::Transform> petTrans;

  void UseItem(const ItemData* item);
  void ApplyCharacterData();

  // Every decimal digit of the name read as one number; 0 for none.
  static int GetIntInString(std::string_view str);
  // Shows only the child at `index` (none for -1 or past the end).
  static void ActiveIndexInTransform(eng::Transform& trans, int index);
  // The body colour a skin stands for: "Skins/<name>" holds {"color": [r, g, b]}.
  static bool SkinColor(std::string_view skinName, eng::Color& out);
  // The sprite path of the print a skin puts on the body ("pattern"); empty for none.
  static std::string SkinPattern(std::string_view skinName);
};
