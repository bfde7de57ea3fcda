#pragma once
// How the ad service's banner and full-screen panel get drawn: a UI layer
// implements AdPresenter and hands it to AdService::SetPresenter. The panel
// shows the countdown and a close button that calls AdService::PressClose.
namespace eng {

enum class AdKind { Interstitial, RewardedVideo };
enum class BannerPosition { Bottom, Top };
enum class BannerSize { Smart, Standard };

// What the panel shows at one moment.
struct AdPanelView {
  AdKind kind = AdKind::RewardedVideo;
  float secondsLeft = 0;      // of the countdown
  bool rewardEarned = false;  // rewarded video: the countdown has ended
};

struct BannerView {
  bool visible = false;
  BannerPosition position = BannerPosition::Bottom;
  int height = 0;  // canvas pixels
};

class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void OpenPanel(const AdPanelView& view) = 0;
  // Once per frame while the panel is open.
  virtual void RefreshPanel(const AdPanelView& view) = 0;
  virtual void ClosePanel() = 0;
  virtual void ShowBanner(const BannerView& banner) = 0;
};

}  // namespace eng
