#pragma once
// Draws the local house-ad service: a full-screen panel with a countdown and
// a close button over everything, and a strip at the bottom for the banner.
// It lives on an object kept across scene loads.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/services/AdPresenter.h"

namespace eng {

class AdService;
class Text;

class AdPanel : public Component, public AdPresenter {
 public:
  // Builds the panel's objects under a new canvas and registers with `ads`.
  static AdPanel& Create(World& world, AdService& ads);

  void OpenPanel(const AdPanelView& view) override;
  void RefreshPanel(const AdPanelView& view) override;
  void ClosePanel() override;
  void ShowBanner(const BannerView& banner) override;
  void OnDestroy() override;

 private:
  AdService* ads_ = nullptr;
  Ref<GameObject> panel_;
  Ref<GameObject> banner_;
  Ref<Text> title_;
  Ref<Text> countdown_;
};

}  // namespace eng
