#pragma once
// The local house-ad service: a banner at the bottom of the screen, full-screen
// interstitials, and rewarded videos shown as a full-screen panel with a
// countdown and a close button. Closing before the countdown ends means the
// video did not complete.
//
// Every rewarded-video request gets its completion callback exactly once, with
// whether it completed, also when nothing could be shown (not initialised,
// unavailable, another ad already open). Callbacks always come from the
// service's update on a later pass of the main loop, never from inside the
// Show call, so a caller may lock its button after asking.
//
// The mode says how the next requests are answered: `Normal` shows the panel;
// `Complete` and `Close` answer at once (completed or not) without a panel;
// `Unavailable` makes the service report no video available. The scripted
// driver sets it with "ads complete|close|unavailable".
//
// Drawing is left to an AdPresenter (a UI layer), so the service's logic runs
// the same headless.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/scene/World.h"
#include "engine/services/AdPresenter.h"

namespace eng {

enum class AdMode { Normal, Complete, Close, Unavailable };
std::optional<AdMode> ParseAdMode(std::string_view text);  // "normal", "complete", "close", "unavailable"
std::string_view AdModeName(AdMode mode);

class AdService : public System {
 public:
  struct Options {
    float rewardedSeconds = 5;
    float interstitialSeconds = 3;
    // Close the panel by itself when the countdown ends (the reward counts).
    bool autoClose = true;
    // The screen the smart banner is sized for: its height in canvas pixels,
    // and canvas pixels per density-independent unit (the 1280-pixel-high
    // portrait canvas stands for a phone about 640 units high).
    int screenHeight = 1280;
    float density = 2;
    AdMode mode = AdMode::Normal;
  };

  using RewardCallback = std::function<void(bool completed)>;

  AdService() : AdService(Options{}) {}
  explicit AdService(Options options);
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  void Initialize();
  bool initialized() const { return initialized_; }

  void SetMode(AdMode mode) { options_.mode = mode; }
  AdMode mode() const { return options_.mode; }

  void ShowBanner(BannerPosition position = BannerPosition::Bottom, BannerSize size = BannerSize::Smart);
  void HideBanner();
  const BannerView& banner() const { return banner_; }

  // `onClosed` (optional) is called once when the interstitial is gone, or
  // when none could be shown.
  void ShowInterstitial(std::function<void()> onClosed = {});
  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideo(RewardCallback onClosed);

  // The panel, for the presenter and for the player's close button.
  bool panelOpen() const { return panel_.has_value(); }
  std::optional<AdPanelView> panel() const;
  // The close button. Does nothing when no panel is open, so a second press
  // cannot answer a request twice.
  void PressClose();

  // Set to nullptr before the presenter goes away.
  void SetPresenter(AdPresenter* presenter);

  // Counts down the panel and delivers the answers that are due.
  void Update(World& world) override;
  void Advance(float realSeconds);

  // Smart banner height, in density-independent units, for a screen
  // `screenHeight` units high.
  static int SmartBannerHeight(int screenHeight);

 private:
  struct Open {
    AdKind kind;
    float secondsLeft;
    RewardCallback reward;
    std::function<void()> closed;
  };
  struct Reply {
    RewardCallback reward;
    std::function<void()> closed;
    bool completed;
  };

  void QueueReply(RewardCallback reward, std::function<void()> closed, bool completed);
  void CloseNow(bool completed);
  AdPanelView View() const;

  Options options_;
  bool initialized_ = false;
  BannerView banner_;
  std::optional<Open> panel_;
  std::vector<Reply> replies_;  // delivered on the next update
  AdPresenter* presenter_ = nullptr;
};

}  // namespace eng
