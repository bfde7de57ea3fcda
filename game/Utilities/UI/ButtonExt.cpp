#include "Utilities/UI/ButtonExt.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void ButtonExt::SetTextButton(eng::Button& button, std::optional<std::string_view> content) {
  // Hidden labels count too: a caption set while its button is hidden must
  // be there when it shows.
  eng::Text* label = button.GetComponentInChildren<eng::Text>(true);
  if (!label) {
    eng::Log::Error("Button " + button.gameObject().name() + " has no text label for its caption");
    return;
  }
  label->text = content ? std::string(*content) : std::string();
}
