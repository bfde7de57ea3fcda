#include "Scenes/LuckySpinScreen.h"

#include <string>

#include "Art/SpinWheelArt.h"
#include "Models/LuckySpin/LuckySpinData.h"
#include "Scenes/ScreenKit.h"
#include "UI/GamePlayUIControl.h"
#include "UI/LuckySpin/LuckySpinControl.h"
#include "UI/LuckySpin/RewardControl.h"
#include "engine/core/Math.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

using eng::Transform;
using eng::Vec2;
using eng::World;

constexpr float kWheelSize = 520;
constexpr Vec2 kWheelCentre{0, 130};
// Sector contents sit this far out from the hub, in the wedge's wide part.
constexpr float kSectorRadius = 164;

// One sector view on the wheel: a money amount on a dark pill under a coin,
// or an item's icon on a light disc. It is placed k x 45 degrees from the
// pointer, the other way round from the wheel's turning, and keeps upright.
RewardControl& Sector(World& w, Transform& wheel, int k, int sectorAngle) {
  eng::RectTransform& holder = kit::Group(w, "Sector " + std::to_string(k), wheel, kit::kCentre, {}, {150, 150});
  const eng::Vec3 at = eng::Quat::Euler(0, 0, -static_cast<float>(k * sectorAngle)) * eng::Vec3{0, kSectorRadius, 0};
  holder.SetAnchoredPosition({at.x, at.y});
  auto& view = holder.gameObject().AddComponent<RewardControl>();
  Transform& t = holder.transform();

  eng::RectTransform& moneyLook = kit::Group(w, "MoneyReward", t, kit::kCentre, {}, {150, 150});
  kit::Icon(w, "Coin", moneyLook.transform(), "UI/Coin", kit::kCentre, {0, 26}, {60, 60});
  eng::Image& pill = kit::Card(w, "Pill", moneyLook.transform(), kit::kPill, kit::kCentre, {0, -26}, {112, 48}, 24);
  view.money =
      eng::Ref<eng::Text>(kit::Label(w, "Money", pill.transform(), "0", 36, kit::kGold, kit::kCentre, {}, {112, 48}));
  view.moneyReward = eng::Ref<eng::GameObject>(moneyLook.gameObject());

  eng::RectTransform& itemLook = kit::Group(w, "ItemReward", t, kit::kCentre, {}, {150, 150});
  eng::Image& disc = kit::Card(w, "Disc", itemLook.transform(), kit::kDisc, kit::kCentre, {}, {108, 108});
  disc.shape = eng::Image::Shape::Ellipse;
  view.itemImage =
      eng::Ref<eng::Image>(kit::Icon(w, "ItemImage", itemLook.transform(), "", kit::kCentre, {}, {92, 92}));
  view.itemReward = eng::Ref<eng::GameObject>(itemLook.gameObject());
  itemLook.gameObject().SetActive(false);
  return view;
}

}  // namespace

void BuildLuckySpinScreen(World& world, Transform& canvas, GamePlayUIControl& switcher) {
  RegisterSpinWheelArt();
  auto& c = kit::ScreenFor<LuckySpinControl>(world, "LuckySpin", canvas);
  Transform& t = c.transform();

  // Low and small enough that its line clears the back button in the corner.
  kit::Label(world, "Title", t, "LUCKY SPIN", 70, kit::kGold, kit::kTop, {0, -160}, {680, 84});
  c.money = eng::Ref<eng::Text>(kit::MoneyBar(world, t, c.destination));
  c.back =
      eng::Ref<eng::Button>(kit::Button(world, "back", t, "<", kit::kDanger, kit::kTopLeft, {70, -70}, {90, 90}, 48));

  // A soft halo, the wheel that turns, and the pointer that stays.
  eng::Image& halo =
      kit::Card(world, "Halo", t, kit::kGlow, kit::kCentre, kWheelCentre, {kWheelSize + 70, kWheelSize + 70});
  halo.shape = eng::Image::Shape::Ellipse;
  eng::Image& wheel = kit::Icon(world, "circle", t, kWheelSprite, kit::kCentre, kWheelCentre, {kWheelSize, kWheelSize});
  c.circle = eng::Ref<eng::GameObject>(wheel.gameObject());
  const int sectorAngle = 360 / LuckySpinData::numberSector;
  for (int k = 0; k < LuckySpinData::numberSector; ++k)
    c.rewards.emplace_back(Sector(world, wheel.transform(), k, sectorAngle));
  kit::Icon(world, "Pointer", t, kPointerSprite, kit::kCentre, {0, kWheelCentre.y + kWheelSize * 0.5f - 8}, {76, 96});
  c.startPosition =
      eng::Ref<eng::Transform>(kit::Group(world, "CoinStart", t, kit::kCentre, kWheelCentre, {10, 10}).transform());

  // The countdown to the next free spin, shown while the free spin waits.
  eng::RectTransform& countdown = kit::Group(world, "timeRemainingFreeSpinGO", t, kit::kCentre, {0, -200}, {540, 56});
  kit::Card(world, "Pill", countdown.transform(), kit::kCard, kit::kCentre, {}, {540, 56}, 28);
  kit::Label(world, "NextFree", countdown.transform(), "NEXT FREE SPIN IN", 24, kit::kInk, kit::kCentre, {-100, 0},
             {300, 50});
  c.timeRemainingFreeSpin =
      eng::Ref<eng::Text>(kit::Label(world, "timeRemainingFreeSpin", countdown.transform(), "480m: 0s", 30, kit::kGold,
                                     kit::kCentre, {150, 0}, {200, 50}));
  c.timeRemainingFreeSpinGO = eng::Ref<eng::GameObject>(countdown.gameObject());

  c.freeSpin =
      eng::Ref<eng::Button>(kit::SlabButton(world, "freeSpin", t, "FREE SPIN", kit::kGreen, {0, -300}, {440, 120}, 50));

  eng::Button& video = kit::SlabButton(world, "viewVideoToSpin", t, "SPIN", kit::kOrange, {0, -440}, {440, 120}, 50);
  if (auto* caption = video.GetComponentInChildren<eng::Text>()) kit::Rect(*caption).Stretch(80, 0, 30, 0);
  kit::Icon(world, "VideoIcon", video.transform(), "UI/Icon/video", kit::kLeft, {70, 0}, {80, 80});
  c.viewVideoRemainingSpin =
      eng::Ref<eng::Text>(kit::Label(world, "viewVideoRemainingSpin", video.transform(), "Daily: 5", 24, kit::kInk,
                                     kit::kBottom, {40, 22}, {300, 30}));
  c.viewVideoToSpin = eng::Ref<eng::Button>(video);

  switcher.luckySpinControl = eng::Ref<ModelView<LuckySpinData>>(c);
  // The rate-us popup stays over every screen, this one too.
  if (switcher.ratePopup) switcher.ratePopup->transform().SetAsLastSibling();
}

}  // namespace game
