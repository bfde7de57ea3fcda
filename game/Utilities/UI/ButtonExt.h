#pragma once
// Writes a button's caption without the caller knowing where the label sits
// in the button's children.
#include <optional>
#include <string_view>

namespace eng {
class Button;
}

class ButtonExt {
 public:
  // The first text label on the button or below it gets `content`; no content
  // leaves it empty.
  static void SetTextButton(eng::Button& button, std::optional<std::string_view> content);
};
