/*
 * Turns each full-screen ad request into an open panel or a queued reply, and delivers the replies
 * from Advance. A panel holds its request's callback until PressClose or the end of the countdown
 * sends it through CloseNow, which moves it into that same queue. Advance counts down first and
 * empties the queue afterwards, so a panel that closes itself is answered within the same call.
 * The presenter is optional and only told of changes; the state itself stays in banner_ and
 * panel_.
 */
#include "engine/services/AdService.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

std::optional<AdMode> ParseAdMode(std::string_view text) {
  if (text == "normal") return AdMode::Normal;
  if (text == "complete") return AdMode::Complete;
  if (text == "close") return AdMode::Close;
  if (text == "unavailable") return AdMode::Unavailable;
  return std::nullopt;
}

std::string_view AdModeName(AdMode mode) {
  switch (mode) {
    case AdMode::Normal: return "normal";
    case AdMode::Complete: return "complete";
    case AdMode::Close: return "close";
    case AdMode::Unavailable: return "unavailable";
  }
  return "normal";
}

AdService::AdService(Options options) : options_(options) {
  // Negative durations become 0; such a panel still opens and has its countdown already ended.
  options_.rewardedSeconds = std::max(0.0f, options_.rewardedSeconds);
  options_.interstitialSeconds = std::max(0.0f, options_.interstitialSeconds);
}

int AdService::SmartBannerHeight(int screenHeight) {
  // The usual smart-banner steps: taller screens get a taller strip.
  if (screenHeight <= 400) return 32;
  if (screenHeight <= 720) return 50;
  return 90;
}

void AdService::Initialize() { initialized_ = true; }

// A presenter set late is brought up to date with the current banner, hidden or not, and with a
// panel that is already open.
void AdService::SetPresenter(AdPresenter* presenter) {
  presenter_ = presenter;
  if (!presenter_) return;
  presenter_->ShowBanner(banner_);
  if (panel_) presenter_->OpenPanel(View());
}

// --- banner ----------------------------------------------------------------------

void AdService::ShowBanner(BannerPosition position, BannerSize size) {
  if (!initialized_) {
    Log::Warning("Ad service: banner asked for before Initialize; not shown");
    return;
  }
  banner_.visible = true;
  banner_.position = position;
  // A density of zero or less counts as 1, which keeps the division below valid. With the default
  // options, 1280 / 2 gives 640 units, the smart step is 50, and the banner becomes 100 canvas
  // pixels high.
  const float density = options_.density > 0 ? options_.density : 1.0f;
  const int units = size == BannerSize::Smart
                        ? SmartBannerHeight(static_cast<int>(static_cast<float>(options_.screenHeight) / density))
                        : 50;
  banner_.height = static_cast<int>(static_cast<float>(units) * density);
  if (presenter_) presenter_->ShowBanner(banner_);
}

void AdService::HideBanner() {
  if (!banner_.visible) return;
  banner_.visible = false;
  if (presenter_) presenter_->ShowBanner(banner_);
}

// --- full-screen ads ----------------------------------------------------------------

bool AdService::IsRewardedVideoAvailable() const {
  return initialized_ && options_.mode != AdMode::Unavailable && !panel_;
}

void AdService::QueueReply(RewardCallback reward, std::function<void()> closed, bool completed) {
  replies_.push_back({std::move(reward), std::move(closed), completed});
}

void AdService::ShowRewardedVideo(RewardCallback onClosed) {
  if (!initialized_) {
    Log::Warning("Ad service: rewarded video asked for before Initialize; answered as not completed");
    QueueReply(std::move(onClosed), {}, false);
    return;
  }
  if (panel_) {
    Log::Warning("Ad service: rewarded video asked for while another ad is open; answered as not completed");
    QueueReply(std::move(onClosed), {}, false);
    return;
  }
  // Unavailable is answered like Close; the two differ in what IsRewardedVideoAvailable reports.
  switch (options_.mode) {
    case AdMode::Complete: QueueReply(std::move(onClosed), {}, true); return;
    case AdMode::Close:
    case AdMode::Unavailable: QueueReply(std::move(onClosed), {}, false); return;
    case AdMode::Normal: break;
  }
  panel_ = Open{AdKind::RewardedVideo, options_.rewardedSeconds, std::move(onClosed), {}};
  if (presenter_) presenter_->OpenPanel(View());
}

void AdService::ShowInterstitial(std::function<void()> onClosed) {
  // Modes other than Normal skip the panel, Complete included, but onClosed is still queued.
  if (!initialized_ || panel_ || options_.mode != AdMode::Normal) {
    if (!initialized_) Log::Warning("Ad service: interstitial asked for before Initialize; not shown");
    QueueReply({}, std::move(onClosed), false);
    return;
  }
  panel_ = Open{AdKind::Interstitial, options_.interstitialSeconds, {}, std::move(onClosed)};
  if (presenter_) presenter_->OpenPanel(View());
}

std::optional<AdPanelView> AdService::panel() const {
  if (!panel_) return std::nullopt;
  return View();
}

AdPanelView AdService::View() const {
  AdPanelView v;
  if (!panel_) return v;
  v.kind = panel_->kind;
  v.secondsLeft = panel_->secondsLeft;
  v.rewardEarned = panel_->kind == AdKind::RewardedVideo && panel_->secondsLeft <= 0;
  return v;
}

void AdService::PressClose() {
  if (!panel_) return;
  CloseNow(panel_->kind == AdKind::RewardedVideo && panel_->secondsLeft <= 0);
}

void AdService::CloseNow(bool completed) {
  // Needs an open panel. The request is moved out and panel_ cleared before the presenter is
  // called, so a PressClose made from inside ClosePanel finds nothing to close and cannot queue a
  // second reply.
  Open request = std::move(*panel_);
  panel_.reset();
  if (presenter_) presenter_->ClosePanel();
  QueueReply(std::move(request.reward), std::move(request.closed), completed);
}

// --- frame -----------------------------------------------------------------------

void AdService::Update(World& world) { Advance(world.time().unscaledDeltaTime); }

void AdService::Advance(float realSeconds) {
  if (panel_) {
    // Negative steps count as 0 and the countdown stops at 0: with 0.3 s left, a 0.5 s step gives
    // 0, not -0.2.
    panel_->secondsLeft = std::max(0.0f, panel_->secondsLeft - std::max(0.0f, realSeconds));
    // Without autoClose the panel stays open at 0 until PressClose, which then reports a rewarded
    // video as completed.
    if (panel_->secondsLeft <= 0 && options_.autoClose) {
      CloseNow(panel_->kind == AdKind::RewardedVideo);
    } else if (presenter_) {
      presenter_->RefreshPanel(View());
    }
  }
  if (replies_.empty()) return;
  // Taken out first: a callback may ask for another ad, answered next time.
  std::vector<Reply> due = std::move(replies_);
  replies_.clear();
  for (Reply& r : due) {
    // A reply carries at most one of the two callbacks, and calling an empty std::function throws,
    // so both are tested.
    if (r.reward) r.reward(r.completed);
    if (r.closed) r.closed();
  }
}

}  // namespace eng
