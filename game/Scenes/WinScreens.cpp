#include "Scenes/WinScreens.h"

#include <array>

#include "Art/RewardSprites.h"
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
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace game {
namespace {

using eng::Color;
using eng::TextAnchor;
using eng::Transform;
using eng::Vec2;
using eng::World;

const Color kWhite = Color::Rgb(255, 255, 255);
const Color kGold = Color::Rgb(255, 205, 40);
const Color kDim = Color::Rgb(8, 12, 30, 230);
const Color kCard = Color::Rgb(36, 44, 80, 235);
const Color kGreen = Color::Rgb(45, 190, 95);
const Color kBlue = Color::Rgb(70, 130, 230);
const Color kOrange = Color::Rgb(245, 140, 35);
const Color kGrey = Color::Rgb(110, 118, 140);
const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kTop{0.5f, 1};

eng::RectTransform& Rect(eng::Component& c) { return *c.GetComponent<eng::RectTransform>(); }

void Place(eng::Component& c, Vec2 anchor, Vec2 position, Vec2 size) {
  Rect(c).Place(anchor, anchor, kCentre, position, size);
}

eng::Image& Screen(World& world, const char* name, Transform& parent) {
  eng::Image& screen = eng::ui::CreateImage(world, name, parent, kDim);
  Rect(screen).Stretch();
  return screen;
}

eng::Image& Card(World& world, const char* name, Transform& parent, Color color, Vec2 anchor, Vec2 pos, Vec2 size,
                 float radius = 28) {
  eng::Image& card = eng::ui::CreateImage(world, name, parent, color);
  card.shape = eng::Image::Shape::RoundedRect;
  card.cornerRadius = radius;
  card.raycastTarget = false;
  Place(card, anchor, pos, size);
  return card;
}

eng::Image& Picture(World& world, const char* name, Transform& parent, const std::string& sprite, Vec2 pos, Vec2 size,
                    Vec2 anchor = kCentre) {
  eng::Image& image = eng::ui::CreateImage(world, name, parent);
  if (!sprite.empty()) image.sprite = eng::Sprites::Load(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  Place(image, anchor, pos, size);
  return image;
}

eng::Text& Label(World& world, const char* name, Transform& parent, const char* text, int size, Color color,
                 Vec2 anchor, Vec2 pos, Vec2 box) {
  eng::Text& t = eng::ui::CreateText(world, name, parent, text, size, color);
  t.bold = true;
  Place(t, anchor, pos, box);
  return t;
}

// A big rounded button whose first text is its caption.
eng::Button& BigButton(World& world, const char* name, Transform& parent, const char* label, Color color, Vec2 pos,
                       Vec2 size, int fontSize = 44, Vec2 anchor = kCentre) {
  eng::Button& b = eng::ui::CreateButton(world, name, parent, label, color, kWhite, fontSize);
  Place(b, anchor, pos, size);
  if (auto* image = b.GetComponent<eng::Image>()) {
    image->shape = eng::Image::Shape::RoundedRect;
    image->cornerRadius = size.y * 0.32f;
  }
  if (auto* t = b.GetComponentInChildren<eng::Text>()) t->bold = true;
  // A darker lip under the button reads as a pressable slab.
  eng::Image& lip = Card(world, "Lip", b.transform(), Color(0, 0, 0, 0.22f), {0.5f, 0}, {0, 4}, {size.x - 12, 10}, 5);
  lip.transform().SetAsFirstSibling();
  return b;
}

// --- templates -----------------------------------------------------------------

eng::GameObject& MoneyEffectCoin(World& w) {
  eng::GameObject& o = w.CreateObject("Money Effect");
  o.AddComponent<eng::RectTransform>(kCentre, kCentre, kCentre, Vec2{}, Vec2{58, 58});
  o.AddComponent<eng::Image>(eng::Sprites::Load("UI/Coin")).raycastTarget = false;
  return o;
}

eng::GameObject& ChestTemplate(World& w) {
  eng::GameObject& o = w.CreateObject("Chest");
  o.AddComponent<eng::RectTransform>(kCentre, kCentre, kCentre, Vec2{}, Vec2{180, 180});
  auto& back = o.AddComponent<eng::Image>(Color(1, 1, 1, 0.07f));
  back.shape = eng::Image::Shape::RoundedRect;
  back.cornerRadius = 24;
  auto& chest = o.AddComponent<ChestControl>();
  Transform& t = o.transform();

  auto part = [&](const char* name, const char* sprite) -> eng::Image& {
    eng::Image& image = eng::ui::CreateImage(w, name, t);
    image.sprite = eng::Sprites::Load(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    Rect(image).Stretch(6, 6, 6, 6);
    return image;
  };
  chest.chestImage = eng::Ref<eng::GameObject>(part("Closed", "UI/Top Prize/chest closed").gameObject());

  eng::Image& money = part("Money", "UI/Top Prize/chest open");
  eng::Image& coin = eng::ui::CreateImage(w, "Coin", money.transform());
  coin.sprite = eng::Sprites::Load("UI/Coin");
  coin.raycastTarget = false;
  Rect(coin).Place({0.5f, 0.62f}, {0.5f, 0.62f}, kCentre, {}, {56, 56});
  eng::Text& amount = eng::ui::CreateText(w, "MoneyBonus", money.transform(), "0", 34, kWhite);
  amount.bold = true;
  Rect(amount).Place({0.5f, 0.2f}, {0.5f, 0.2f}, kCentre, {}, {170, 46});
  chest.moneyBonus = eng::Ref<eng::Text>(amount);
  chest.unlockedMoney = eng::Ref<eng::GameObject>(money.gameObject());
  money.gameObject().SetActive(false);

  eng::Image& item = part("Item", "UI/Top Prize/chest open");
  eng::Image& icon = eng::ui::CreateImage(w, "ItemImage", item.transform());
  icon.preserveAspect = true;
  icon.raycastTarget = false;
  Rect(icon).Place({0.5f, 0.6f}, {0.5f, 0.6f}, kCentre, {}, {110, 110});
  chest.itemImage = eng::Ref<eng::Image>(icon);
  chest.unlockedItem = eng::Ref<eng::GameObject>(item.gameObject());
  item.gameObject().SetActive(false);
  return o;
}

// --- screens ----------------------------------------------------------------------

// The money display in the top corner; returns the text, the coin is where
// flying coins land.
eng::Text& MoneyBar(World& world, Transform& parent, eng::Ref<eng::Transform>& coinOut) {
  eng::Image& bar = Card(world, "MoneyBar", parent, Color::Rgb(58, 66, 104, 240), {1, 1}, {-150, -70}, {260, 84}, 42);
  eng::Image& coin = Picture(world, "Coin", bar.transform(), "UI/Coin", {40, 0}, {66, 66}, {0, 0.5f});
  coinOut = eng::Ref<eng::Transform>(coin.transform());
  eng::Text& money = eng::ui::CreateText(world, "Money", bar.transform(), "0", 40, kGold, TextAnchor::MiddleRight);
  money.bold = true;
  Rect(money).Place({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {170, 60});
  return money;
}

VictoryControl& BuildVictory(World& world, Transform& canvas) {
  eng::Image& screen = Screen(world, "Victory", canvas);
  auto& v = screen.gameObject().AddComponent<VictoryControl>();
  Transform& t = screen.transform();

  Label(world, "Title", t, "VICTORY!", 100, kGold, kTop, {0, -160}, {700, 130});
  v.money = eng::Ref<eng::Text>(MoneyBar(world, t, v.destination));

  eng::RectTransform& progress = eng::ui::CreateRect(world, "Progress", t);
  Place(progress, kCentre, {0, 90}, {520, 520});
  v.progress = eng::Ref<eng::GameObject>(progress.gameObject());
  Transform& p = progress.transform();
  Label(world, "Caption", p, "UNLOCKING NEW ITEM", 34, kWhite, kTop, {0, -20}, {520, 50});
  eng::Image& card = Card(world, "ItemCard", p, kCard, kCentre, {0, 20}, {300, 300}, 40);
  v.itemUnlocking = eng::Ref<eng::Image>(Picture(world, "ItemUnlocking", card.transform(), "", {}, {240, 240}));
  // Covers the part of the item still locked, shrinking from the top.
  eng::Image& cover = Card(world, "FillItem", card.transform(), Color(0.03f, 0.04f, 0.1f, 0.72f), kCentre, {}, {300, 300}, 40);
  cover.type = eng::Image::Type::Filled;
  cover.fillMethod = eng::Image::FillMethod::Vertical;
  cover.fillOrigin = 1;
  v.fillItem = eng::Ref<eng::Image>(cover);

  eng::Image& barBack = Card(world, "ProgressBack", p, Color::Rgb(58, 66, 104), {0.5f, 0}, {0, 50}, {460, 52}, 26);
  eng::Image& fill = Card(world, "ProgressBar", barBack.transform(), kGreen, kCentre, {}, {448, 40}, 20);
  fill.type = eng::Image::Type::Filled;
  fill.fillMethod = eng::Image::FillMethod::Horizontal;
  v.progressBar = eng::Ref<eng::Image>(fill);
  eng::Text& percent = Label(world, "ProgressValue", barBack.transform(), "0%", 32, kWhite, kCentre, {}, {200, 50});
  v.progressValue = eng::Ref<eng::Text>(percent);

  eng::Button& video = BigButton(world, "ViewVideoButton", t, "300", kGreen, {0, -270}, {460, 140}, 58);
  if (auto* label = video.GetComponentInChildren<eng::Text>()) Rect(*label).Stretch(80, 0, 0, 0);
  Picture(world, "VideoIcon", video.transform(), "UI/Icon/video", {70, 0}, {84, 84}, {0, 0.5f});
  Picture(world, "Coin", video.transform(), "UI/Coin", {-70, 0}, {72, 72}, {1, 0.5f});
  Label(world, "Hint", video.transform(), "WATCH & GET", 22, Color(1, 1, 1, 0.85f), {0.5f, 1}, {40, -18}, {300, 30});
  v.viewVideoButton = eng::Ref<eng::Button>(video);
  v.startViewVideoPosition = eng::Ref<eng::Transform>(video.transform());

  eng::Button& plain = BigButton(world, "ReciveMoneyButton", t, "100", kGrey, {0, -440}, {300, 100}, 42);
  if (auto* label = plain.GetComponentInChildren<eng::Text>()) Rect(*label).Stretch(0, 70, 0, 0);
  Picture(world, "Coin", plain.transform(), "UI/Coin", {-55, 0}, {56, 56}, {1, 0.5f});
  v.reciveMoneyButton = eng::Ref<eng::Button>(plain);
  v.startRecivePosition = eng::Ref<eng::Transform>(plain.transform());
  plain.gameObject().SetActive(false);
  return v;
}

GiftControl& BuildGift(World& world, Transform& canvas) {
  eng::Image& screen = Screen(world, "Gift", canvas);
  auto& g = screen.gameObject().AddComponent<GiftControl>();
  Transform& t = screen.transform();
  Label(world, "Title", t, "NEW ITEM!", 96, kGold, kTop, {0, -220}, {700, 130});
  Label(world, "Subtitle", t, "You unlocked a reward", 36, kWhite, kTop, {0, -310}, {700, 60});
  eng::Image& glow = Card(world, "Glow", t, Color::Rgb(255, 210, 60, 70), kCentre, {0, 120}, {460, 460});
  glow.shape = eng::Image::Shape::Ellipse;
  Card(world, "ItemCard", t, kCard, kCentre, {0, 120}, {340, 340}, 44);
  g.unlockingItem = eng::Ref<eng::Image>(Picture(world, "UnlockingItem", t, "", {0, 120}, {270, 270}));

  eng::Button& claim = BigButton(world, "Claim", t, "CLAIM", kGreen, {0, -260}, {460, 140}, 54);
  if (auto* label = claim.GetComponentInChildren<eng::Text>()) Rect(*label).Stretch(80, 0, 0, 0);
  Picture(world, "VideoIcon", claim.transform(), "UI/Icon/video", {70, 0}, {84, 84}, {0, 0.5f});
  g.claim = eng::Ref<eng::Button>(claim);

  eng::Button& lose = eng::ui::CreateButton(world, "LoseIt", t, "Lose it", Color(0, 0, 0, 0), Color(1, 1, 1, 0.8f), 36);
  Place(lose, kCentre, {0, -430}, {300, 80});
  g.loseIt = eng::Ref<eng::Button>(lose);
  lose.gameObject().SetActive(false);
  return g;
}

TopPrizeControl& BuildTopPrize(World& world, Transform& canvas) {
  eng::Image& screen = Screen(world, "TopPrize", canvas);
  auto& tp = screen.gameObject().AddComponent<TopPrizeControl>();
  Transform& t = screen.transform();
  Label(world, "Title", t, "TOP PRIZE", 84, kGold, kTop, {0, -130}, {600, 110});

  eng::Image& prize = Card(world, "BestPrize", t, kCard, kTop, {0, -300}, {420, 190}, 34);
  Label(world, "Caption", prize.transform(), "BEST PRIZE", 30, kWhite, {0, 0.5f}, {110, 0}, {200, 50});
  eng::Image& prizeIcon = Picture(world, "TopPrizeItem", prize.transform(), "", {-90, 0}, {160, 160}, {1, 0.5f});
  prizeIcon.SetEnabled(false);
  tp.topPrizeItem = eng::Ref<eng::Image>(prizeIcon);

  eng::RectTransform& grid = eng::ui::CreateRect(world, "ChestContainer", t);
  Place(grid, kCentre, {0, -60}, {640, 640});
  auto& layout = grid.gameObject().AddComponent<eng::GridLayoutGroup>();
  layout.padding = {10, 10, 10, 10};
  layout.spacing = {16, 16};
  layout.childAlignment = TextAnchor::MiddleCenter;
  auto& fitter = grid.gameObject().AddComponent<FitCellSizeGridLayout>();
  fitter.itemPerWidth = 3;
  fitter.itemPerHeight = 3;
  tp.chestContainer = eng::Ref<eng::Transform>(grid.transform());

  // The keys held, one lit icon per key.
  eng::RectTransform& keys = eng::ui::CreateRect(world, "Keys", t);
  Place(keys, {0.5f, 0}, {0, 190}, {330, 90});
  Picture(world, "KeyIcon", keys.transform(), "UI/lockedKey", {}, {80, 80});
  keys.gameObject().AddComponent<KeysControl>();
  auto& row = keys.gameObject().AddComponent<eng::HorizontalLayoutGroup>();
  row.spacing = 14;
  row.childAlignment = TextAnchor::MiddleCenter;
  row.childForceExpandWidth = false;
  row.childForceExpandHeight = false;
  tp.keys = eng::Ref<eng::GameObject>(keys.gameObject());

  eng::Button& video = BigButton(world, "ViewVideo", t, "+3", kGreen, {0, 190}, {400, 120}, 52, {0.5f, 0});
  Picture(world, "VideoIcon", video.transform(), "UI/Icon/video", {60, 0}, {76, 76}, {0, 0.5f});
  Picture(world, "Key", video.transform(), "UI/unlockedKey", {-70, 0}, {84, 84}, {1, 0.5f});
  tp.viewVideo = eng::Ref<eng::Button>(video);
  video.gameObject().SetActive(false);

  eng::Button& no = eng::ui::CreateButton(world, "NoThanks", t, "No thanks", Color(0, 0, 0, 0), Color(1, 1, 1, 0.8f), 34);
  Place(no, {0.5f, 0}, {0, 80}, {300, 70});
  tp.noThanks = eng::Ref<eng::Button>(no);
  no.gameObject().SetActive(false);

  eng::Button& close = BigButton(world, "Close", t, "X", Color::Rgb(220, 70, 70), {-70, -70}, {90, 90}, 44, {1, 1});
  tp.close = eng::Ref<eng::Button>(close);
  return tp;
}

ItemUnlockedControl& BuildItemUnlocked(World& world, Transform& canvas) {
  eng::Image& screen = Screen(world, "ItemUnlocked", canvas);
  auto& c = screen.gameObject().AddComponent<ItemUnlockedControl>();
  Transform& t = screen.transform();
  Label(world, "Title", t, "YOU GOT IT!", 90, kGold, kTop, {0, -230}, {700, 120});
  eng::Image& glow = Card(world, "Glow", t, Color::Rgb(255, 210, 60, 70), kCentre, {0, 110}, {460, 460});
  glow.shape = eng::Image::Shape::Ellipse;
  Card(world, "ItemCard", t, kCard, kCentre, {0, 110}, {340, 340}, 44);
  c.itemUnlocked = eng::Ref<eng::Image>(Picture(world, "ItemUnlocked", t, "", {0, 110}, {270, 270}));
  c.useIt = eng::Ref<eng::Button>(BigButton(world, "UseIt", t, "USE IT", kOrange, {0, -270}, {420, 130}, 52));
  c.claim = eng::Ref<eng::Button>(BigButton(world, "Claim", t, "CLAIM", kGreen, {0, -270}, {420, 130}, 52));
  return c;
}

// A popup that closes on a tap anywhere: title, picture, text and a hint.
template <class Control>
Control& TapPopup(World& world, Transform& canvas, const char* name, const char* title, eng::Image*& picture,
                  eng::Text*& text, const char* body) {
  eng::Image& screen = Screen(world, name, canvas);
  auto& c = screen.gameObject().AddComponent<Control>();
  Transform& t = screen.transform();
  Label(world, "Title", t, title, 84, kGold, kTop, {0, -250}, {700, 120});
  eng::Image& glow = Card(world, "Glow", t, Color::Rgb(120, 200, 255, 60), kCentre, {0, 90}, {480, 480});
  glow.shape = eng::Image::Shape::Ellipse;
  picture = &Picture(world, "Picture", t, "", {0, 90}, {320, 320});
  text = &eng::ui::CreateText(world, "Description", t, body, 38, kWhite);
  Place(*text, kCentre, {0, -210}, {620, 140});
  Label(world, "Hint", t, "TAP TO CONTINUE", 34, Color(1, 1, 1, 0.7f), {0.5f, 0}, {0, 220}, {600, 60});
  return c;
}

UnlockWeaponControl& BuildUnlockWeapon(World& world, Transform& canvas) {
  eng::Image* picture = nullptr;
  eng::Text* text = nullptr;
  auto& c = TapPopup<UnlockWeaponControl>(world, canvas, "UnlockWeapon", "NEW WEAPON!", picture, text,
                                          "The gun is yours: strike from a distance.");
  c.unlockItem = eng::Ref<eng::Image>(picture);
  c.description = eng::Ref<eng::Text>(text);
  return c;
}

UnlockSkillControl& BuildUnlockSkill(World& world, Transform& canvas) {
  eng::Image* picture = nullptr;
  eng::Text* text = nullptr;
  auto& c = TapPopup<UnlockSkillControl>(world, canvas, "UnlockSkill", "NEW SKILL!", picture, text, "");
  c.skillImage = eng::Ref<eng::Image>(picture);
  c.description = eng::Ref<eng::Text>(text);
  return c;
}

RateUsPopup& BuildRatePopup(World& world, Transform& canvas) {
  eng::Image& screen = eng::ui::CreateImage(world, "RatePopup", canvas, Color(0, 0, 0, 0.55f));
  Rect(screen).Stretch();
  auto& popup = screen.gameObject().AddComponent<RateUsPopup>();
  popup.appRating = eng::Ref<AppRating>(screen.gameObject().AddComponent<AppRating>());
  eng::Image& panel = Card(world, "Panel", screen.transform(), Color::Rgb(250, 250, 255), kCentre, {0, 40}, {620, 560}, 44);
  Transform& p = panel.transform();
  Label(world, "Title", p, "ENJOYING THE GAME?", 42, Color::Rgb(40, 50, 90), kTop, {0, -70}, {580, 60});
  eng::Text& ask = eng::ui::CreateText(world, "Ask", p, "Tap the stars to rate us!", 32, Color::Rgb(90, 95, 120));
  Place(ask, kTop, {0, -135}, {560, 50});

  eng::RectTransform& stars = eng::ui::CreateRect(world, "Stars", p);
  Place(stars, kCentre, {0, 20}, {560, 110});
  const eng::Sprite lit = eng::Sprites::Load("UI/Rate/star yellow");
  const eng::Sprite unlit = eng::Sprites::Load("UI/Rate/star white");
  for (int i = 0; i < 5; ++i) {
    eng::Image& image = eng::ui::CreateImage(world, "Star", stars.transform());
    image.sprite = unlit;
    image.preserveAspect = true;
    Place(image, kCentre, {static_cast<float>(i - 2) * 108.0f, 0}, {100, 100});
    auto& star = image.gameObject().AddComponent<StarControl>();
    star.index = i + 1;
    star.yellow = lit;
    star.white = unlit;
    popup.starTrans.push_back(eng::Ref<StarControl>(star));
  }
  popup.numberStar = 5;
  popup.rateButton = eng::Ref<eng::Button>(BigButton(world, "RateButton", p, "RATE", kGreen, {0, -130}, {380, 110}, 46));
  eng::Button& later = eng::ui::CreateButton(world, "LaterButton", p, "Later", Color(0, 0, 0, 0), kGrey, 34);
  Place(later, kCentre, {0, -230}, {260, 64});
  popup.laterButton = eng::Ref<eng::Button>(later);
  return popup;
}

}  // namespace

void BuildWinScreens(World& world, Transform& canvas, GamePlayUIControl& switcher) {
  RegisterRewardSprites();
  if (!world.HasTemplate(VictoryControl::kMoneyEffectTemplate))
    world.RegisterTemplate(VictoryControl::kMoneyEffectTemplate, MoneyEffectCoin);
  if (!world.HasTemplate(ChestControl::kTemplate)) world.RegisterTemplate(ChestControl::kTemplate, ChestTemplate);

  switcher.victoryCtrl = eng::Ref<ModelView<UnlockingItem>>(BuildVictory(world, canvas));
  switcher.giftControl = eng::Ref<ModelView<UnlockingItem>>(BuildGift(world, canvas));
  switcher.topPrizeControl = eng::Ref<ModelView<const ItemData>>(BuildTopPrize(world, canvas));
  switcher.itemUnlockedControl = eng::Ref<ItemUnlockedView>(BuildItemUnlocked(world, canvas));
  switcher.unlockWeaponControl = eng::Ref<ModelView<const ItemData>>(BuildUnlockWeapon(world, canvas));
  switcher.unlockSkillControl = eng::Ref<ModelView<const SkillData>>(BuildUnlockSkill(world, canvas));
  // Over every screen, and never hidden by the switcher: it starts hidden here.
  RateUsPopup& rate = BuildRatePopup(world, canvas);
  switcher.ratePopup = eng::Ref<eng::Component>(rate);
  rate.gameObject().SetActive(false);
}

}  // namespace game
