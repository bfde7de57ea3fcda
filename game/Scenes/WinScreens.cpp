/*
 * Builds the screens that follow a win and hands each one's control to the level's switcher. Each
 * builder makes a screen under the canvas, adds its pictures, texts and buttons, and stores
 * references to them in the control's fields. Shared helpers supply what several screens repeat:
 * the titled backdrop, the video button, the item on show and the tap popup. Parts that are not
 * offered at first are still built and wired, then set inactive, so showing one later only takes
 * activating it. The chest and flying coin are kept as templates in the world instead of being
 * placed on a screen.
 */
#include "Scenes/WinScreens.h"

#include <array>

#include "Art/RewardSprites.h"
#include "Scenes/ScreenKit.h"
#include "UI/AppRating/AppRating.h"
#include "UI/AppRating/RateUsPopup.h"
#include "UI/AppRating/StarControl.h"
#include "UI/GamePlayUIControl.h"
#include "UI/Gift/GiftControl.h"
#include "UI/InGame/KeysControl.h"
#include "UI/ItemUnlocked/ItemUnlockedControl.h"
#include "UI/TopPrize/ChestControl.h"
#include "UI/TopPrize/TopPrizeControl.h"
#include "UI/UnlockSkill/UnlockSkillControl.h"
#include "UI/Unlock_Weapon/UnlockWeaponControl.h"
#include "UI/Victory/VictoryControl.h"
#include "Utilities/UI/FitCellSizeGridLayout.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {
namespace {

using eng::Color;
using eng::Transform;
using eng::Vec2;
using eng::World;
using kit::Place;
using kit::Rect;

// --- templates -----------------------------------------------------------------

eng::GameObject& ChestTemplate(World& w) {
  // A chest is three faces stacked in one place: closed, open with money, open with an item. The
  // two open faces are set inactive below, so a fresh chest shows shut, and opening it means
  // swapping which face is active.
  eng::GameObject& o = w.CreateObject("Chest");
  o.AddComponent<eng::RectTransform>(kit::kCentre, kit::kCentre, kit::kCentre, Vec2{}, Vec2{180, 180});
  auto& back = o.AddComponent<eng::Image>(Color(1, 1, 1, 0.07f));
  back.shape = eng::Image::Shape::RoundedRect;
  back.cornerRadius = 24;
  auto& chest = o.AddComponent<ChestControl>();
  Transform& t = o.transform();

  // Makes one face. It is stretched with a margin of 6 on each side, so it is 168 square in the
  // 180 chest and follows if the chest is resized. Faces take no presses, so they never block the
  // backing image behind them.
  auto part = [&](const char* name, const char* sprite) -> eng::Image& {
    eng::Image& image = eng::ui::CreateImage(w, name, t);
    image.sprite = eng::Sprites::Load(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    Rect(image).Stretch(6, 6, 6, 6);
    return image;
  };
  chest.chestImage = part("Closed", "UI/Top Prize/chest closed").gameObject();

  eng::Image& money = part("Money", "UI/Top Prize/chest open");
  eng::Image& coin = eng::ui::CreateImage(w, "Coin", money.transform());
  coin.sprite = eng::Sprites::Load("UI/Coin");
  coin.raycastTarget = false;
  // Anchored by fraction of the face, so the place scales with the chest while the 56 size does
  // not. On a 168 high face the coin's centre is about 104 up and the amount's, at 0.2, about 34
  // up.
  Rect(coin).Place({0.5f, 0.62f}, {0.5f, 0.62f}, kit::kCentre, {}, {56, 56});
  eng::Text& amount = eng::ui::CreateText(w, "MoneyBonus", money.transform(), "0", 34, kit::kInk);
  amount.bold = true;
  Rect(amount).Place({0.5f, 0.2f}, {0.5f, 0.2f}, kit::kCentre, {}, {170, 46});
  chest.moneyBonus = amount;
  chest.unlockedMoney = money.gameObject();
  money.gameObject().SetActive(false);

  // Uses the same open chest sprite as the money face, so the two differ only in what lies on top.
  // The icon has no sprite yet; preserveAspect lets any item picture fit its 110 square
  // undistorted.
  eng::Image& item = part("Item", "UI/Top Prize/chest open");
  eng::Image& icon = eng::ui::CreateImage(w, "ItemImage", item.transform());
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  Rect(icon).Place({0.5f, 0.6f}, {0.5f, 0.6f}, kit::kCentre, {}, {110, 110});
  chest.itemImage = icon;
  chest.unlockedItem = item.gameObject();
  item.gameObject().SetActive(false);
  return o;
}

// --- screens ----------------------------------------------------------------------

// The money display in the top corner; returns the text, the coin is where
// flying coins land.
eng::Text& MoneyBar(World& world, Transform& parent, eng::Ref<eng::Transform>& coinOut) {
  eng::Image& bar =
      kit::Card(world, "MoneyBar", parent, Color::Rgb(58, 66, 104, 240), kit::kTopRight, {-150, -70}, {260, 84}, 42);
  eng::Image& coin = kit::Icon(world, "Coin", bar.transform(), "UI/Coin", kit::kLeft, {40, 0}, {66, 66});
  coinOut = coin.transform();
  eng::Text& money = kit::Label(world, "Money", bar.transform(), "0", 40, kit::kGold, eng::TextAnchor::MiddleRight);
  // The pivot is on the right edge as well as the anchor, so the text box stays 24 in from the
  // bar's end and a longer amount grows leftwards, towards the coin.
  Place(money, kit::kRight, kit::kRight, {-24, 0}, {170, 60});
  return money;
}

// A reward screen over the level: the dim backdrop with its control, and its
// gold title at the top.
template <class Control>
Control& RewardScreen(World& world, Transform& canvas, const char* name, const char* title, int titleSize, float y,
                      Vec2 box) {
  // The control sits on the screen object itself, so its transform is the parent for everything
  // the builders add afterwards.
  auto& control = kit::ScreenFor<Control>(world, name, canvas);
  kit::Label(world, "Title", control.transform(), title, titleSize, kit::kGold, kit::kTop, {0, y}, box);
  return control;
}

// A reward paid by a video: the video sign on the left, the caption beside it.
eng::Button& VideoButton(World& world, const char* name, Transform& parent, const char* caption, Vec2 position,
                         Vec2 size, int fontSize) {
  eng::Button& b = kit::SlabButton(world, name, parent, caption, kit::kGreen, position, size, fontSize);
  // Giving up 80 on the left moves the centre of the caption 40 to the right, which leaves room
  // for the video sign.
  if (auto* label = b.GetComponentInChildren<eng::Text>()) Rect(*label).Stretch(80, 0, 0, 0);
  kit::Icon(world, "VideoIcon", b.transform(), "UI/Icon/video", kit::kLeft, {70, 0}, {84, 84});
  return b;
}

// A won item on show: a halo, a card, and the item's picture (returned) over them.
eng::Image& ItemOnShow(World& world, Transform& parent, const char* name, float y) {
  // The three layers are made back to front around one centre, so `y` moves them together. The 460
  // glow shows 60 beyond each side of the 340 card, and the 270 picture leaves 35 of card around
  // itself.
  eng::Image& glow = kit::Card(world, "Glow", parent, kit::kGlow, kit::kCentre, {0, y}, {460, 460});
  glow.shape = eng::Image::Shape::Ellipse;
  kit::Card(world, "ItemCard", parent, kit::kCard, kit::kCentre, {0, y}, {340, 340}, 44);
  return kit::Icon(world, name, parent, "", kit::kCentre, {0, y}, {270, 270});
}

// The middle of this screen has two groups in the same 520 square, Progress and Won. Won starts
// inactive, and whoever activates it has to hide Progress, or the two are drawn over each other.
VictoryControl& BuildVictory(World& world, Transform& canvas) {
  auto& v = RewardScreen<VictoryControl>(world, canvas, "Victory", "VICTORY!", 100, -195, {700, 130});
  Transform& t = v.transform();
  // One call sets two fields: the returned text becomes `money`, and the coin's transform is
  // written into `destination` through the out parameter.
  v.money = MoneyBar(world, t, v.destination);

  eng::RectTransform& progress = kit::Group(world, "Progress", t, kit::kCentre, {0, 90}, {520, 520});
  v.progress = progress.gameObject();
  Transform& p = progress.transform();
  kit::Label(world, "Caption", p, "UNLOCKING NEW ITEM", 34, kit::kInk, kit::kTop, {0, -20}, {520, 50});
  eng::Image& card = kit::Card(world, "ItemCard", p, kit::kCard, kit::kCentre, {0, 20}, {300, 300}, 40);
  v.itemUnlocking = kit::Icon(world, "ItemUnlocking", card.transform(), "", kit::kCentre, {}, {240, 240});
  // Covers the part of the item still locked, shrinking from the top.
  eng::Image& cover = kit::Card(world, "FillItem", card.transform(), Color(0.03f, 0.04f, 0.1f, 0.72f), kit::kCentre, {},
                                {300, 300}, 40);
  // The cover matches the card's size and corners and is made after the icon, so it darkens both.
  // As a filled image it can show just a part of itself without being resized.
  cover.type = eng::Image::Type::Filled;
  cover.fillMethod = eng::Image::FillMethod::Vertical;
  cover.fillOrigin = 1;
  v.fillItem = cover;

  // The 448 by 40 fill leaves an even rim of 6 inside the 460 by 52 back. Each corner radius, 26
  // and 20, is half its bar's height, which makes the ends fully round.
  eng::Image& barBack = kit::Card(world, "ProgressBack", p, kit::kBar, kit::kBottom, {0, 50}, {460, 52}, 26);
  eng::Image& fill = kit::Card(world, "ProgressBar", barBack.transform(), kit::kGreen, kit::kCentre, {}, {448, 40}, 20);
  fill.type = eng::Image::Type::Filled;
  fill.fillMethod = eng::Image::FillMethod::Horizontal;
  v.progressBar = fill;
  // A child of the back and not of the fill, and made after the fill, so the number stays whole
  // and on top at any progress.
  eng::Text& percent =
      kit::Label(world, "ProgressValue", barBack.transform(), "0%", 32, kit::kInk, kit::kCentre, {}, {200, 50});
  v.progressValue = percent;

  // After the gift screen: the item just won fills the middle instead.
  eng::RectTransform& won = kit::Group(world, "Won", t, kit::kCentre, {0, 90}, {520, 520});
  v.won = eng::Ref<eng::GameObject>(won.gameObject());
  v.wonCaption = eng::Ref<eng::Text>(
      kit::Label(world, "Caption", won.transform(), "ITEM UNLOCKED", 40, kit::kGold, kit::kTop, {0, -20}, {520, 56}));
  eng::Image& halo = kit::Card(world, "Glow", won.transform(), kit::kGlow, kit::kCentre, {0, 0}, {380, 380});
  halo.shape = eng::Image::Shape::Ellipse;
  v.wonItem = eng::Ref<eng::Image>(kit::Icon(world, "WonItem", won.transform(), "", kit::kCentre, {0, 0}, {280, 280}));
  won.gameObject().SetActive(false);

  eng::Button& video = VideoButton(world, "ViewVideoButton", t, "300", {0, -270}, {460, 140}, 58);
  kit::Icon(world, "Coin", video.transform(), "UI/Coin", kit::kRight, {-70, 0}, {72, 72});
  kit::Label(world, "Hint", video.transform(), "WATCH & GET", 22, Color(1, 1, 1, 0.85f), kit::kTop, {40, -18},
             {300, 30});
  v.viewVideoButton = video;
  // Taken from the button's own transform and not from separate coordinates, so moving the button
  // needs no second change here.
  v.startViewVideoPosition = video.transform();

  eng::Button& plain = kit::SlabButton(world, "ReciveMoneyButton", t, "100", kit::kGrey, {0, -440}, {300, 100}, 42);
  // The mirror of the video button: 70 given up on the right moves the amount's centre 35 to the
  // left, clear of the coin.
  if (auto* label = plain.GetComponentInChildren<eng::Text>()) Rect(*label).Stretch(0, 70, 0, 0);
  kit::Icon(world, "Coin", plain.transform(), "UI/Coin", kit::kRight, {-55, 0}, {56, 56});
  v.reciveMoneyButton = plain;
  v.startRecivePosition = plain.transform();
  // Only the video button is offered at first; this one is fully wired but has to be activated
  // before it can be seen or pressed.
  plain.gameObject().SetActive(false);
  return v;
}

// The control receives only the item's picture from ItemOnShow; the glow and card behind it are
// fixed decoration that it holds no reference to.
GiftControl& BuildGift(World& world, Transform& canvas) {
  auto& g = RewardScreen<GiftControl>(world, canvas, "Gift", "NEW ITEM!", 96, -220, {700, 130});
  Transform& t = g.transform();
  kit::Label(world, "Subtitle", t, "You unlocked a reward", 36, kit::kInk, kit::kTop, {0, -310}, {700, 60});
  g.unlockingItem = ItemOnShow(world, t, "UnlockingItem", 120);

  eng::Button& claim = VideoButton(world, "Claim", t, "CLAIM", {0, -260}, {460, 140}, 54);
  g.claim = claim;

  eng::Button& lose = kit::Button(world, "LoseIt", t, "Lose it", kit::kGrey, kit::kCentre, {0, -430}, {300, 90}, 36);
  g.loseIt = lose;
  // Starts inactive, so CLAIM is the single choice on a fresh screen until this object is
  // activated.
  lose.gameObject().SetActive(false);
  return g;
}

// The chest container is left empty here; only its layout is prepared. The bottom of the screen is
// shared between the key row and the video button, which use the same position.
TopPrizeControl& BuildTopPrize(World& world, Transform& canvas) {
  auto& tp = RewardScreen<TopPrizeControl>(world, canvas, "TopPrize", "TOP PRIZE", 78, -130, {600, 110});
  Transform& t = tp.transform();

  eng::Image& prize = kit::Card(world, "BestPrize", t, kit::kCard, kit::kTop, {0, -270}, {420, 170}, 34);
  kit::Label(world, "Caption", prize.transform(), "BEST PRIZE", 30, kit::kInk, kit::kLeft, {110, 0}, {200, 50});
  eng::Image& prizeIcon = kit::Icon(world, "TopPrizeItem", prize.transform(), "", kit::kRight, {-90, 0}, {160, 160});
  // Disables the image component, not its object, so the card and caption stay visible without a
  // picture. Setting a sprite is not enough to show it: the image must be enabled too.
  prizeIcon.SetEnabled(false);
  tp.topPrizeItem = prizeIcon;

  eng::RectTransform& grid = kit::Group(world, "ChestContainer", t, kit::kCentre, {0, -10}, {580, 580});
  auto& layout = grid.gameObject().AddComponent<eng::GridLayoutGroup>();
  layout.padding = {10, 10, 10, 10};
  layout.spacing = {16, 16};
  layout.childAlignment = eng::TextAnchor::MiddleCenter;
  // Three by three cells in the 580 square: padding takes 20 and the two gaps 32, leaving 528, or
  // 176 for each cell. Changing the padding, spacing or counts changes the room a chest gets.
  auto& fitter = grid.gameObject().AddComponent<FitCellSizeGridLayout>();
  fitter.itemPerWidth = 3;
  fitter.itemPerHeight = 3;
  tp.chestContainer = grid.transform();

  // The keys held, one lit icon per key.
  eng::RectTransform& keys = kit::Group(world, "Keys", t, kit::kBottom, {0, 265}, {330, 90});
  kit::Icon(world, "KeyIcon", keys.transform(), "UI/lockedKey", kit::kCentre, {}, {80, 80});
  keys.gameObject().AddComponent<KeysControl>();
  kit::Row(keys.gameObject(), 14);
  tp.keys = keys.gameObject();

  eng::Button& video =
      kit::SlabButton(world, "ViewVideo", t, "+3", kit::kGreen, {0, 265}, {400, 120}, 52, kit::kBottom);
  kit::Icon(world, "VideoIcon", video.transform(), "UI/Icon/video", kit::kLeft, {60, 0}, {76, 76});
  kit::Icon(world, "Key", video.transform(), "UI/unlockedKey", kit::kRight, {-70, 0}, {84, 84});
  tp.viewVideo = video;
  // Centred on the same point as the key row, so the row should be hidden when this is activated.
  video.gameObject().SetActive(false);

  eng::Button& no = kit::Button(world, "NoThanks", t, "No thanks", kit::kGrey, kit::kBottom, {0, 158}, {300, 84}, 34);
  tp.noThanks = no;
  no.gameObject().SetActive(false);

  eng::Button& close = kit::SlabButton(world, "Close", t, "X", kit::kDanger, {-70, -70}, {90, 90}, 44, kit::kTopRight);
  tp.close = close;
  return tp;
}

// Both buttons have the same place and size and both are built active, with CLAIM made last and so
// on top. Offering one of them means deactivating the other.
ItemUnlockedControl& BuildItemUnlocked(World& world, Transform& canvas) {
  auto& c = RewardScreen<ItemUnlockedControl>(world, canvas, "ItemUnlocked", "YOU GOT IT!", 90, -230, {700, 120});
  Transform& t = c.transform();
  c.itemUnlocked = ItemOnShow(world, t, "ItemUnlocked", 110);
  c.useIt = kit::SlabButton(world, "UseIt", t, "USE IT", kit::kOrange, {0, -270}, {420, 130}, 52);
  c.claim = kit::SlabButton(world, "Claim", t, "CLAIM", kit::kGreen, {0, -270}, {420, 130}, 52);
  return c;
}

// A popup that closes on a tap anywhere: title, picture, text and a hint.
template <class Control>
Control& TapPopup(World& world, Transform& canvas, const char* name, const char* title, eng::Image*& picture,
                  eng::Text*& text, const char* body) {
  // 72 keeps the longest title ("NEW WEAPON!") on one line, clear of the glow below.
  auto& c = RewardScreen<Control>(world, canvas, name, title, 72, -250, {700, 120});
  Transform& t = c.transform();
  eng::Image& glow = kit::Card(world, "Glow", t, Color::Rgb(120, 200, 255, 60), kit::kCentre, {0, 90}, {480, 480});
  glow.shape = eng::Image::Shape::Ellipse;
  // Picture and text go back through out parameters because each control keeps them under its own
  // field names, such as `unlockItem` in one and `skillImage` in the other.
  picture = &kit::Icon(world, "Picture", t, "", kit::kCentre, {0, 90}, {320, 320});
  text = &eng::ui::CreateText(world, "Description", t, body, 38, kit::kInk);
  Place(*text, kit::kCentre, {0, -210}, {620, 140});
  // Anchored to the bottom while the picture and text hang from the centre, so on a taller screen
  // the gap between them widens.
  kit::Label(world, "Hint", t, "TAP TO CONTINUE", 34, Color(1, 1, 1, 0.7f), kit::kBottom, {0, 220}, {600, 60});
  return c;
}

UnlockWeaponControl& BuildUnlockWeapon(World& world, Transform& canvas) {
  // TapPopup points both at objects it has just made, so neither is null by the time it is stored
  // in the control.
  eng::Image* picture = nullptr;
  eng::Text* text = nullptr;
  auto& c = TapPopup<UnlockWeaponControl>(world, canvas, "UnlockWeapon", "NEW WEAPON!", picture, text,
                                          "The gun is yours: strike from a distance.");
  c.unlockItem = picture;
  c.description = text;
  return c;
}

UnlockSkillControl& BuildUnlockSkill(World& world, Transform& canvas) {
  eng::Image* picture = nullptr;
  eng::Text* text = nullptr;
  auto& c = TapPopup<UnlockSkillControl>(world, canvas, "UnlockSkill", "NEW SKILL!", picture, text, "");
  c.skillImage = picture;
  c.description = text;
  return c;
}

// Uses the plain screen helper instead of RewardScreen, since its title belongs on the light panel
// and not on the backdrop.
RateUsPopup& BuildRatePopup(World& world, Transform& canvas) {
  auto& popup = kit::ScreenFor<RateUsPopup>(world, "RatePopup", canvas, Color(0, 0, 0, 0.55f));
  // AppRating works out the store address in its Start, and until then its Open only logs a
  // warning, so the component must have started before the page can be opened.
  popup.appRating = popup.gameObject().AddComponent<AppRating>();
  eng::Image& panel =
      kit::Card(world, "Panel", popup.transform(), Color::Rgb(250, 250, 255), kit::kCentre, {0, 40}, {620, 560}, 44);
  Transform& p = panel.transform();
  kit::Label(world, "Title", p, "ENJOYING THE GAME?", 42, Color::Rgb(40, 50, 90), kit::kTop, {0, -70}, {580, 60});
  eng::Text& ask = eng::ui::CreateText(world, "Ask", p, "Tap the stars to rate us!", 32, Color::Rgb(90, 95, 120));
  Place(ask, kit::kTop, {0, -135}, {560, 50});

  eng::RectTransform& stars = kit::Group(world, "Stars", p, kit::kCentre, {0, 40}, {560, 110});
  const eng::Sprite lit = eng::Sprites::Load("UI/Rate/star yellow");
  const eng::Sprite unlit = eng::Sprites::Load("UI/Rate/star white");
  for (int i = 0; i < 5; ++i) {
    eng::Image& image = eng::ui::CreateImage(world, "Star", stars.transform());
    image.sprite = unlit;
    image.preserveAspect = true;
    // Centres the row on the middle star: i from 0 to 4 gives x of -216, -108, 0, 108 and 216.
    // Stars 100 wide at a step of 108 leave gaps of 8 and span 532 of the group's 560.
    Place(image, kit::kCentre, {static_cast<float>(i - 2) * 108.0f, 0}, {100, 100});
    auto& star = image.gameObject().AddComponent<StarControl>();
    // Counts from 1, so a star's index equals the rating it stands for, while its place in
    // `starTrans` is one less.
    star.index = i + 1;
    star.yellow = lit;
    star.white = unlit;
    popup.starTrans.push_back(eng::Ref<StarControl>(star));
  }
  // Equal to the index of the last star built above, so it stays within the row; check it if the
  // loop's count changes.
  popup.numberStar = 5;
  // A clear gap between the two buttons, the slab's lip included.
  popup.rateButton = kit::SlabButton(world, "RateButton", p, "RATE", kit::kGreen, {0, -95}, {380, 110}, 46);
  eng::Button& later =
      kit::Button(world, "LaterButton", p, "Later", kit::kGrey, kit::kCentre, {0, -222}, {240, 78}, 34);
  popup.laterButton = later;
  return popup;
}

}  // namespace

void BuildWinScreens(World& world, Transform& canvas, GamePlayUIControl& switcher) {
  // Runs before any builder, since they load sprites as they go and whatever it registers has to
  // be in place by then.
  RegisterRewardSprites();
  // The lambda is there to fix the coin's size at 58; ChestTemplate already takes just the world
  // and is passed as it is.
  kit::KeepTemplate(world, VictoryControl::kMoneyEffectTemplate,
                    [](eng::World& w) -> eng::GameObject& { return kit::FlyingCoin(w, 58); });
  kit::KeepTemplate(world, ChestControl::kTemplate, ChestTemplate);

  switcher.victoryCtrl = BuildVictory(world, canvas);
  switcher.giftControl = BuildGift(world, canvas);
  switcher.topPrizeControl = BuildTopPrize(world, canvas);
  switcher.itemUnlockedControl = BuildItemUnlocked(world, canvas);
  switcher.unlockWeaponControl = BuildUnlockWeapon(world, canvas);
  switcher.unlockSkillControl = BuildUnlockSkill(world, canvas);
  // Over every screen, and never hidden by the switcher: it starts hidden here.
  RateUsPopup& rate = BuildRatePopup(world, canvas);
  switcher.ratePopup = rate;
  rate.gameObject().SetActive(false);
}

}  // namespace game
