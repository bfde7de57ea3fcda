#include "Scenes/DailyRewardScreen.h"

#include "Art/SpinWheelArt.h"
#include "Scenes/ScreenKit.h"
#include "UI/DailyReward/DailyRewardBox.h"
#include "UI/DailyReward/DailyRewardControl.h"
#include "UI/GamePlayUIControl.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

using eng::Transform;
using eng::Vec2;
using eng::World;

constexpr Vec2 kBoxSize{300, 230};
constexpr Vec2 kBox5Size{620, 200};

// What every day box has, whatever its shape: the card with a gold edge that
// the mask dims when the day is not due, the caption, the picture (a coin
// until an item day puts its icon there), the amount, and the lock and tick.
DailyRewardBox& BoxParts(World& w, eng::GameObject& o, Vec2 size, Vec2 picturePos, float pictureSize, Vec2 amountPos,
                         Vec2 dayPos, int dayFont) {
  o.AddComponent<eng::RectTransform>(kit::kCentre, kit::kCentre, kit::kCentre, Vec2{}, size);
  auto& edge = o.AddComponent<eng::Image>(kit::kGold);
  edge.shape = eng::Image::Shape::RoundedRect;
  edge.cornerRadius = kit::kCardCorner + 4;
  edge.raycastTarget = false;
  auto& box = o.AddComponent<DailyRewardBox>();
  Transform& t = o.transform();
  eng::Image& card = kit::Panel(w, "Card", t, kit::kCard);
  kit::Rect(card).Stretch(5, 5, 5, 5);

  box.day =
      eng::Ref<eng::Text>(kit::Label(w, "Day", t, "Day 1", dayFont, kit::kInk, kit::kTop, dayPos, {size.x - 30, 56}));
  box.rewardImage = eng::Ref<eng::Image>(
      kit::Icon(w, "RewardImage", t, "UI/Coin", kit::kCentre, picturePos, {pictureSize, pictureSize}));
  box.moneyText =
      eng::Ref<eng::Text>(kit::Label(w, "MoneyText", t, "0", 46, kit::kGold, kit::kCentre, amountPos, {260, 60}));

  eng::Image& mask = kit::Panel(w, "Mask", t, kit::kMask, kit::kCardCorner + 4);
  kit::Rect(mask).Stretch();
  box.maskImage = eng::Ref<eng::GameObject>(mask.gameObject());
  box.lockImage = eng::Ref<eng::GameObject>(
      kit::Icon(w, "Lock", t, "UI/Icon/lock", kit::kTopRight, {-38, -38}, {64, 64}).gameObject());
  box.tickImage =
      eng::Ref<eng::GameObject>(kit::Icon(w, "Tick", t, kTickSprite, kit::kCentre, {0, 0}, {120, 120}).gameObject());
  box.ResetState();
  return box;
}

eng::GameObject& DayBoxTemplate(World& w) {
  eng::GameObject& o = w.CreateObject("Day");
  BoxParts(w, o, kBoxSize, {0, 2}, 104, {0, -74}, {0, -30}, 36);
  return o;
}

// The fifth day is the big one: a wide box with the prize shown larger.
eng::GameObject& Day5BoxTemplate(World& w) {
  eng::GameObject& o = w.CreateObject("Day");
  BoxParts(w, o, kBox5Size, {150, 0}, 150, {-120, -45}, {-160, -40}, 44);
  kit::Label(w, "BigPrize", o.transform(), "BIG PRIZE", 30, kit::kGold, kit::kCentre, {-160, 15}, {260, 44});
  return o;
}

}  // namespace

void BuildDailyRewardScreen(World& world, Transform& canvas, GamePlayUIControl& switcher) {
  RegisterSpinWheelArt();
  kit::KeepTemplate(world, DailyRewardControl::kBoxTemplate, DayBoxTemplate);
  kit::KeepTemplate(world, DailyRewardControl::kBox5Template, Day5BoxTemplate);

  auto& c = kit::ScreenFor<DailyRewardControl>(world, "DailyReward", canvas);
  Transform& t = c.transform();

  // Low and small enough that its line clears the back button in the corner.
  kit::Label(world, "Title", t, "DAILY REWARD", 64, kit::kGold, kit::kTop, {0, -158}, {680, 80});
  kit::Label(world, "Subtitle", t, "A new reward every day", 30, kit::kInk, kit::kTop, {0, -215}, {680, 44});
  c.moneyText = eng::Ref<eng::Text>(kit::MoneyBar(world, t, c.destination));
  c.back =
      eng::Ref<eng::Button>(kit::Button(world, "back", t, "<", kit::kDanger, kit::kTopLeft, {70, -70}, {90, 90}, 48));

  // Days 1 to 4 in two rows of two, day 5 across the width below them.
  eng::RectTransform& days = kit::Group(world, "Days", t, kit::kCentre, {0, 150}, {640, 490});
  auto& grid = days.gameObject().AddComponent<eng::GridLayoutGroup>();
  grid.cellSize = kBoxSize;
  grid.spacing = {24, 24};
  grid.constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  grid.childAlignment = eng::TextAnchor::MiddleCenter;
  c.dailyRewardTrans = eng::Ref<eng::Transform>(days.transform());
  eng::RectTransform& day5 = kit::Group(world, "Day5", t, kit::kCentre, {0, -215}, kBox5Size);
  c.dailyRewardDay5Trans = eng::Ref<eng::Transform>(day5.transform());

  c.claimButton =
      eng::Ref<eng::Button>(kit::SlabButton(world, "claimButton", t, "CLAIM", kit::kGreen, {0, -420}, {440, 130}, 56));

  switcher.dailyRewardControl = eng::Ref<ModelView<PlayerDailyRewardData>>(c);
  // The rate-us popup stays over every screen, this one too.
  if (switcher.ratePopup) switcher.ratePopup->transform().SetAsLastSibling();
}

}  // namespace game
