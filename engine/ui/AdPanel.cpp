/*
 * Builds the ad interface once, hidden, and then shows or hides parts of it as the ad service
 * calls in. Create registers the panel as the service's presenter; from then on OpenPanel,
 * RefreshPanel, ClosePanel and ShowBanner only change text and active flags. The close button
 * reports to the service instead of hiding the panel itself, so the service decides when the panel
 * closes.
 */
#include "engine/ui/AdPanel.h"

#include <cmath>
#include <string>

#include "engine/scene/World.h"
#include "engine/services/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace eng {

AdPanel& AdPanel::Create(World& world, AdService& ads) {
  Canvas& canvas = ui::CreateCanvas(world, "AdCanvas", 1000);
  // Without this a scene load would take the canvas with it while the service still has the panel
  // as its presenter.
  world.KeepAcrossLoads(canvas.gameObject());
  AdPanel& self = canvas.gameObject().AddComponent<AdPanel>();
  self.ads_ = &ads;
  Transform& root = canvas.transform();

  Image& strip = ui::CreateImage(world, "AdBanner", root, Color::Rgb(250, 250, 250, 235));
  strip.GetComponent<RectTransform>()->Place({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100});
  // Presses on the strip go through to whatever lies under it.
  strip.raycastTarget = false;
  Text& bannerText = ui::CreateText(world, "Text", strip.transform(), "STOWAWAY  -  more levels every week", 26,
                                    Color::Rgb(40, 44, 60));
  bannerText.GetComponent<RectTransform>()->Stretch();
  strip.gameObject().SetActive(false);
  self.banner_ = Ref<GameObject>(strip.gameObject());

  // The panel swallows every press but its close button's.
  Image& dim = ui::CreateImage(world, "AdPanel", root, Color::Rgb(12, 14, 30, 245));
  dim.GetComponent<RectTransform>()->Stretch();
  Text& title = ui::CreateText(world, "Title", dim.transform(), "", 48, Color::Rgb(255, 210, 60));
  title.bold = true;
  title.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {660, 200});
  Text& count = ui::CreateText(world, "Countdown", dim.transform(), "", 96, Color{1, 1, 1, 1});
  count.bold = true;
  count.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {400, 140});
  Button& close =
      ui::CreateButton(world, "AdClose", dim.transform(), "X", Color::Rgb(220, 70, 70), Color{1, 1, 1, 1}, 44);
  close.GetComponent<RectTransform>()->Place({1, 1}, {1, 1}, {0.5f, 0.5f}, {-70, -70}, {90, 90});
  if (auto* image = close.GetComponent<Image>()) image->shape = Image::Shape::Ellipse;
  // The listener captures the service pointer by value and not the panel, so the service must
  // outlive the button.
  AdService* service = &ads;
  close.onClick.Add([service] { service->PressClose(); });
  dim.gameObject().SetActive(false);
  self.panel_ = Ref<GameObject>(dim.gameObject());
  self.title_ = Ref<Text>(title);
  self.countdown_ = Ref<Text>(count);

  // Comes last, when all the references are set, so a call from the service finds a complete
  // panel.
  ads.SetPresenter(&self);
  return self;
}

void AdPanel::OpenPanel(const AdPanelView& view) {
  if (title_)
    title_->text =
        view.kind == AdKind::RewardedVideo ? "Watch to the end\nfor your reward!" : "A word from our sponsor";
  if (panel_) panel_->SetActive(true);
  // Fills in the countdown at once, so the text of an earlier ad does not show.
  RefreshPanel(view);
}

// Rounds up, so 4.2 seconds left shows "5" and 0.3 shows "1"; "0" appears only when no time is
// left. An earned reward replaces the number.
void AdPanel::RefreshPanel(const AdPanelView& view) {
  if (!countdown_) return;
  countdown_->text =
      view.rewardEarned ? "Reward earned!" : std::to_string(static_cast<int>(std::ceil(view.secondsLeft)));
}

void AdPanel::ClosePanel() {
  if (panel_) panel_->SetActive(false);
}

void AdPanel::ShowBanner(const BannerView& banner) {
  if (banner_) banner_->SetActive(banner.visible);
}

// Unregisters the panel so the service does not keep a pointer to a destroyed object; the service
// must still exist here.
void AdPanel::OnDestroy() {
  if (ads_) ads_->SetPresenter(nullptr);
}

}  // namespace eng
