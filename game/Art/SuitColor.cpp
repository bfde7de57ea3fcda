/*
 * Reads a suit's body colour from its JSON resource, and returns nullopt if the text, the object
 * or a usable colour is absent.
 */
#include "Art/SuitColor.h"

#include <string>

#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace game::art {

std::optional<eng::Color> SuitMaterialColor(int n) {
  const auto text = eng::Resources::LoadText("Skins/Skin" + std::to_string(n));
  if (!text) return std::nullopt;
  const auto j = eng::json::Parse(*text);
  if (!j || !j->is_object() || !j->contains("color")) return std::nullopt;
  const auto& c = (*j)["color"];
  // The size is checked before indexing; entries past the third are ignored.
  if (!c.is_array() || c.size() < 3 || !c[0].is_number() || !c[1].is_number() || !c[2].is_number()) return std::nullopt;
  return eng::Color::Rgb(c[0].get<int>(), c[1].get<int>(), c[2].get<int>());
}

}  // namespace game::art
