/*
 * Watches the preference store's count of blocked episodes and shows a warning strip for a while
 * when it rises. Create builds the canvas, strip and text and leaves the strip hidden; Update does
 * the rest.
 */
#include "UI/SaveNotice/SaveNotice.h"

#include "engine/core/Store.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

SaveNotice& SaveNotice::Create(eng::World& world) {
  eng::Canvas& canvas = eng::ui::CreateCanvas(world, "SaveNoticeCanvas", 900);
  world.KeepAcrossLoads(canvas.gameObject());
  // The component sits on the canvas object rather than the strip, so Update keeps running while
  // the strip is hidden.
  SaveNotice& self = canvas.gameObject().AddComponent<SaveNotice>();
  eng::Image& strip = eng::ui::CreateImage(world, "SaveNotice", canvas.transform(), eng::Color::Rgb(150, 30, 30, 230));
  strip.raycastTarget = false;
  strip.GetComponent<eng::RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-40, 70});
  eng::Text& text = eng::ui::CreateText(world, "Text", strip.transform(), kMessage, 30, eng::Color{1, 1, 1, 1});
  text.bold = true;
  text.GetComponent<eng::RectTransform>()->Stretch();
  strip.gameObject().SetActive(false);
  self.strip_ = eng::Ref<eng::GameObject>(strip.gameObject());
  return self;
}

void SaveNotice::Update() {
  const eng::Store& store = eng::Prefs::Get();
  // Comparing counts shows the strip once per rise, however long a blockage lasts: a jump from 1
  // to 3 between frames gives one showing. A rise while it is visible restarts the countdown at 5
  // seconds.
  if (store.blockedEpisodes() > shownEpisodes_) {
    shownEpisodes_ = store.blockedEpisodes();
    left_ = kShowSeconds;
    if (strip_) strip_->SetActive(true);
  }
  if (left_ <= 0) return;
  // Unscaled time lets the countdown run on even when the game's time scale is zero.
  left_ -= world().time().unscaledDeltaTime;
  if (left_ <= 0 && strip_) strip_->SetActive(false);
}
