/*
 * Star taps come back through each star's Rate list to Sc_Rate, which redraws the row and stores
 * the rating that the rate button later reads.
 */
#include "UI/AppRating/RateUsPopup.h"

#include "Config/GameConfig.h"
#include "Models/PlayerData.h"
#include "UI/AppRating/AppRating.h"
#include "UI/AppRating/StarControl.h"
#include "UI/ScreenSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

void RateUsPopup::Start() {
  eng::Ref<RateUsPopup> self(*this);
  for (auto& star : starTrans) {
    if (!star) continue;
    star->SetActive(false);
    // Captures a handle, not a bare pointer, so a tap after the popup is gone does nothing.
    star->Rate.Add([self](int index) {
      if (self) self->Sc_Rate(index);
    });
  }
  screens::OnClick(rateButton, *this, &RateUsPopup::RateButton_OnClick);
  screens::OnClick(laterButton, *this, &RateUsPopup::LaterButton_OnClick);
}

void RateUsPopup::Sc_Rate(int index) {
  // Ratings count from 1 and positions from 0: rating 3 lights positions 0, 1 and 2.
  for (std::size_t i = 0; i < starTrans.size(); ++i)
    if (starTrans[i]) starTrans[i]->SetActive(static_cast<int>(i) < index);
  numberStar = index;
}

void RateUsPopup::RateButton_OnClick() {
  if (numberStar > 3) {
    if (appRating) appRating->Open();
    PlayerData& profile = GameConfig::playerData();
    profile.rated = true;
    profile.Save();
  }
  // Three stars or fewer close the popup without touching the profile.
  gameObject().SetActive(false);
}

void RateUsPopup::LaterButton_OnClick() { gameObject().SetActive(false); }
