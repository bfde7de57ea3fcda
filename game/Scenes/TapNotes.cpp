/*
 * Puts the TapNote component on the screen's own object and builds its pill as a separate card
 * beneath that screen, then links the two through refs.
 */
#include "Scenes/TapNotes.h"

#include "Scenes/ScreenKit.h"
#include "UI/TapNote.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

TapNote& AddTapNote(eng::World& world, eng::Transform& screen, kit::Vec2 anchor, kit::Vec2 position) {
  auto& note = screen.gameObject().AddComponent<TapNote>();
  eng::Image& box = kit::Card(world, "TapNote", screen, kit::kDangerPanel, anchor, position, {460, 76}, 38);
  box.raycastTarget = false;  // it tells, it never takes a press
  eng::Text& words = kit::Label(world, "Text", box.transform(), "", 32, kit::kInk, kit::kCentre, {}, {440, 64});
  words.raycastTarget = false;
  note.box = eng::Ref<eng::GameObject>(box.gameObject());
  note.text = eng::Ref<eng::Text>(words);
  // Only the pill is switched off; the component sits on the screen object and stays active.
  box.gameObject().SetActive(false);
  return note;
}

}  // namespace game
