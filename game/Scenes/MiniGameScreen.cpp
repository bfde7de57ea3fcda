/*
 * Builds the bonus game's interface as a tree of widgets and wires it to a single
 * MiniGameUIController. BuildMiniGameScreen makes the canvas and a stretched root, puts the
 * controller on that root, and passes both to BuildMainPanel and then BuildCongratulationPanel.
 * Each of them creates its widgets and stores in the controller's fields the ones it has to reach
 * during play. The main panel is left active, while the congratulation panel is switched off as
 * soon as it is complete. Nothing is remembered here between calls: the world owns the objects and
 * the controller holds the links to them.
 */
#include "Scenes/MiniGameScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Art/GeneratedSprites.h"
#include "MiniGame/BonusBanner.h"
#include "MiniGame/MiniGameUIController.h"
#include "Scenes/ScreenKit.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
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
using kit::Place;
using kit::Rect;

// A little red apple of layered shapes, for the fruit counters.
void FruitIcon(World& world, Transform& parent, Vec2 anchor, Vec2 pos, float size) {
  eng::RectTransform& root = eng::ui::CreateRect(world, "FruitIcon", parent);
  Place(root, anchor, kit::kCentre, pos, {size, size});
  // Offsets and sizes are given as fractions of the icon's size, so one set of numbers serves
  // every counter: the body's width of 0.86 is about 50 in the 58 unit icon and about 112 in the
  // 130 unit one.
  auto part = [&](const char* name, Color c, Vec2 p, Vec2 s, eng::Image::Shape shape) {
    eng::Image& i = eng::ui::CreateImage(world, name, root.transform(), c);
    i.shape = shape;
    i.cornerRadius = s.x * 0.5f;
    // The icon is decoration only, so its shapes let presses through to whatever lies behind.
    i.raycastTarget = false;
    Place(i, kit::kCentre, kit::kCentre, p * size, s * size);
  };
  // The parts are created from back to front. The outline is 0.1 larger than the body both ways
  // around the same centre, which leaves a dark rim of 0.05 on each side, or 6.5 units on the 130
  // unit icon.
  part("Outline", Color::Rgb(30, 24, 30), {0, -0.04f}, {0.96f, 0.9f}, eng::Image::Shape::Ellipse);
  part("Body", Color::Rgb(225, 40, 50), {0, -0.04f}, {0.86f, 0.8f}, eng::Image::Shape::Ellipse);
  part("Shine", Color(1, 1, 1, 0.6f), {-0.2f, 0.08f}, {0.16f, 0.22f}, eng::Image::Shape::Ellipse);
  part("Stalk", Color::Rgb(110, 70, 35), {0.02f, 0.4f}, {0.08f, 0.22f}, eng::Image::Shape::RoundedRect);
  part("Leaf", Color::Rgb(70, 180, 60), {0.2f, 0.44f}, {0.26f, 0.13f}, eng::Image::Shape::Ellipse);
}

eng::Button& RewardButton(World& world, const char* name, Transform& parent, Color color, Vec2 pos, Vec2 size,
                          int fontSize, const char* caption) {
  // The first text under the button is its amount.
  eng::Button& b = kit::Button(world, name, parent, "+0", color, kit::kCentre, pos, size, fontSize, 34);
  // A caption takes up the bottom of the button, so the amount and the coin move up by 14 to clear
  // it. With a null caption they stay on the middle line.
  const float lift = caption ? 14.0f : 0.0f;
  // The search returns the text made from "+0" because it is still the only one under the button.
  // The caption is added further down, which keeps the amount the first text for later searches
  // too.
  if (eng::Text* amount = b.GetComponentInChildren<eng::Text>()) {
    amount->alignment = TextAnchor::MiddleCenter;
    // Shifting the amount 22 to the right and making its box 120 narrower than the button (340 of
    // 460 for the video reward) leaves room for the coin on the left.
    Place(*amount, kit::kCentre, kit::kCentre, {22, lift}, {size.x - 120, size.y});
  }
  // The coin follows the button's height: a button 150 high gets a 75 unit coin centred 82.5 from
  // its left edge, and one 110 high gets a 55 unit coin at 60.5.
  kit::Icon(world, "Coin", b.transform(), "UI/Coin", kit::kLeft, {size.y * 0.55f, lift},
            {size.y * 0.5f, size.y * 0.5f});
  if (caption) {
    eng::Text& c = kit::Label(world, "Caption", b.transform(), caption, 24, Color(1, 1, 1, 0.9f));
    Place(c, kit::kBottom, kit::kBottom, {0, 12}, {size.x - 40, 34});
  }
  return b;
}

void BuildMainPanel(World& world, MiniGameUIController& ui, Transform& root) {
  eng::RectTransform& main = eng::ui::CreateRect(world, "MainPanel", root);
  main.Stretch();
  // The bar, the banner and the hint are all children of this object, so switching it on or off
  // takes them along.
  ui.mainPanel = main.gameObject();
  Transform& t = main.transform();

  eng::Image& bar = kit::Panel(world, "TopBar", t, kit::kBonusPanel, 28);
  Place(bar, kit::kTop, kit::kTop, {0, -18}, {690, 140});
  eng::Text& title = kit::Label(world, "Title", bar.transform(), "FRUIT BONUS", 30, kit::kAccent);
  Place(title, kit::kTop, kit::kTop, {0, -8}, {300, 40});

  eng::Image& timeBox = kit::Panel(world, "TimeBox", bar.transform(), Color::Rgb(255, 255, 255, 30), 22);
  // Two boxes 300 wide with margins of 18 fill 636 of the bar's 690 units, leaving 54 between
  // them. Widening either box uses up that gap.
  Place(timeBox, kit::kBottomLeft, kit::kBottomLeft, {18, 16}, {300, 76});
  eng::Text& timeLabel =
      kit::Label(world, "TimeLabel", timeBox.transform(), "TIME", 26, Color(1, 1, 1, 0.75f), TextAnchor::MiddleLeft);
  Place(timeLabel, kit::kLeft, kit::kLeft, {20, 0}, {90, 60});
  eng::Text& time =
      kit::Label(world, "TimeRemaining", timeBox.transform(), "0", 48, kit::kInk, TextAnchor::MiddleRight);
  // The pivot is on the same edge as the anchor, so the offset acts as a margin: the text ends 20
  // units inside the box however many digits it shows.
  Place(time, kit::kRight, kit::kRight, {-20, 0}, {180, 70});
  ui.timeRemaining = time;

  eng::Image& fruitBox = kit::Panel(world, "FruitBox", bar.transform(), Color::Rgb(255, 255, 255, 30), 22);
  Place(fruitBox, kit::kBottomRight, kit::kBottomRight, {-18, 16}, {300, 76});
  FruitIcon(world, fruitBox.transform(), kit::kLeft, {48, 0}, 58);
  eng::Text& count =
      kit::Label(world, "NumberFruits", fruitBox.transform(), "0", 48, kit::kAccent, TextAnchor::MiddleRight);
  Place(count, kit::kRight, kit::kRight, {-22, 0}, {180, 70});
  ui.numberFruits = count;

  // The banner that pops up when the first move starts the game.
  eng::Image& banner = kit::Panel(world, "BonusLevel", t, Color::Rgb(255, 150, 30), 40);
  Place(banner, kit::kCentre, kit::kCentre, {0, 170}, {580, 170});
  eng::Image& bannerInner = kit::Panel(world, "Inner", banner.transform(), Color::Rgb(255, 190, 50), 34);
  // The inner panel is inset by 8 on three sides and 14 on the fourth, so the darker orange behind
  // it shows as a rim with one thicker edge.
  Rect(bannerInner).Stretch(8, 8, 14, 8);
  eng::Text& bannerText = kit::Label(world, "Text", banner.transform(), "BONUS LEVEL!", 60, kit::kInk);
  Place(bannerText, kit::kTop, kit::kTop, {0, -18}, {560, 80});
  eng::Image& bannerStrip = kit::Panel(world, "Strip", banner.transform(), Color::Rgb(200, 90, 10), 18);
  Place(bannerStrip, kit::kBottom, kit::kBottom, {0, 24}, {380, 44});
  eng::Text& bannerSub = kit::Label(world, "Sub", bannerStrip.transform(), "SLASH THEM ALL", 26, kit::kInk);
  Rect(bannerSub).Stretch();
  // If the JSON gives no controller, the banner gets no Animator and ui.bonusLevel is left unset,
  // while the rest of the panel is built as usual. Code that plays the banner has to allow for
  // that.
  if (auto controller = eng::AnimatorController::Parse(BonusBanner::ControllerJson(), "BonusBanner")) {
    ui.bonusLevel = banner.gameObject().AddComponent<eng::Animator>(controller);
  }
  banner.gameObject().AddComponent<BonusBanner>();

  // Until the first move: how to play.
  eng::Image& hint = kit::Panel(world, "HintMovement", t, kit::kBonusPanel, 30);
  Place(hint, kit::kBottom, kit::kBottom, {0, 400}, {560, 150});
  ui.hintMovement = hint.gameObject();
  eng::Text& hintText = kit::Label(world, "Text", hint.transform(), "SLIDE TO SLASH FRUITS", 34, kit::kInk);
  Place(hintText, kit::kTop, kit::kTop, {0, -14}, {540, 50});
  // The escapes are a left triangle, a disc and a right triangle, picturing a finger that slides
  // sideways. The font in use needs these glyphs.
  eng::Text& arrows = kit::Label(world, "Arrows", hint.transform(), "\u25C0   \u25CF   \u25B6", 40, kit::kAccent);
  Place(arrows, kit::kBottom, kit::kBottom, {0, 18}, {400, 60});
}

void BuildCongratulationPanel(World& world, MiniGameUIController& ui, Transform& root) {
  // A full-screen dim that also keeps presses off the game below.
  eng::Image& dim = kit::Screen(world, "CongratulationPanel", root, Color(0.02f, 0.03f, 0.08f, 0.72f));
  // The counter, the card and both buttons hang under the dim, so this one object shows or hides
  // the whole panel.
  ui.congratulationPanel = dim.gameObject();
  Transform& t = dim.transform();

  // The money counter, top right, where the coins fly to.
  eng::Image& pill = kit::Panel(world, "MoneyBox", t, kit::kBonusPanel, 34);
  Place(pill, kit::kTopRight, kit::kTopRight, {-24, -30}, {300, 80});
  eng::Image& coin = kit::Icon(world, "MoneyIcon", pill.transform(), "UI/Coin", kit::kLeft, {42, 0}, {70, 70});
  // The target is the coin picture and not the box around it, so it moves along if the icon is
  // placed elsewhere.
  ui.destination = coin.transform();
  eng::Text& money = kit::Label(world, "Money", pill.transform(), "0", 42, kit::kAccent, TextAnchor::MiddleRight);
  Place(money, kit::kRight, kit::kRight, {-24, 0}, {200, 70});
  ui.money = money;

  eng::Image& card = kit::Panel(world, "Card", t, Color::Rgb(255, 200, 40), 48);
  Place(card, kit::kCentre, kit::kCentre, {0, 40}, {620, 760});
  eng::Image& inner = kit::Panel(world, "Inner", card.transform(), kit::kBonusCard, 42);
  // An inset of 8 all round makes the inner panel 604 by 744 and leaves the card's gold visible as
  // a border.
  Rect(inner).Stretch(8, 8, 8, 8);
  Transform& c = inner.transform();

  eng::Image& ribbon = kit::Panel(world, "Ribbon", card.transform(), Color::Rgb(230, 60, 70), 26);
  // Anchored to the card's top edge but pivoting on its own centre, the ribbon sits half above the
  // card and half over it, 50 units each way. It hangs on the card and comes after the inner
  // panel, so it covers the border.
  Place(ribbon, kit::kTop, kit::kCentre, {0, 0}, {520, 100});
  eng::Text& title = kit::Label(world, "Title", ribbon.transform(), "BONUS COMPLETE!", 46, kit::kInk);
  Rect(title).Stretch();

  eng::Text& slashed = kit::Label(world, "SlashedLabel", c, "FRUITS SLASHED", 30, Color(1, 1, 1, 0.7f));
  Place(slashed, kit::kTop, kit::kTop, {0, -90}, {500, 44});
  FruitIcon(world, c, kit::kTop, {-90, -215}, 130);
  eng::Text& count = kit::Label(world, "NumberSlashedFruits", c, "0", 110, kit::kAccent, TextAnchor::MiddleLeft);
  // The pivot on the left edge starts the number at the card's middle line and lets it grow to the
  // right. The apple beside it spans -155 to -25, so 25 units stay free between them.
  Place(count, kit::kTop, kit::kLeft, {0, -215}, {260, 140});
  ui.numberSlashedFruits = count;

  eng::Button& video =
      RewardButton(world, "ViewVideoButton", c, Color::Rgb(40, 180, 90), {0, -70}, {460, 150}, 56, "WATCH VIDEO  x2");
  // The height of 14 equals the lift RewardButton gives a captioned button, which keeps this icon
  // level with the coin and the amount. Change the two together.
  kit::Icon(world, "VideoIcon", video.transform(), "UI/MiniGame/video", kit::kRight, {-56, 14}, {64, 64});
  ui.viewVideo = video;
  // The button's own transform serves as the start position, so moving the button moves that point
  // as well.
  ui.startViewVideoPosition = video.transform();

  eng::Button& plain =
      RewardButton(world, "ReceiveButton", c, Color::Rgb(60, 120, 220), {0, -250}, {360, 110}, 44, nullptr);
  ui.reciveMoney = plain;
  ui.startRecivePosition = plain.transform();
  // The panel starts hidden together with everything under it, and ui.congratulationPanel is the
  // handle for showing it.
  dim.gameObject().SetActive(false);
}

}  // namespace

MiniGameUIController& BuildMiniGameScreen(World& world) {
  // The congratulation panel asks for "UI/MiniGame/video" by name, so the picture is registered
  // before any panel is built.
  RegisterMiniGameVideoIcon();
  eng::Canvas& canvas = eng::ui::CreateCanvas(world, "UI", 10);
  eng::RectTransform& screen = eng::ui::CreateRect(world, "MiniGameUI", canvas.transform());
  screen.Stretch();
  // The controller is added before its widgets exist, and the two calls below fill its fields
  // through this reference. Until both have returned, its links are incomplete.
  auto& ui = screen.gameObject().AddComponent<MiniGameUIController>();
  BuildMainPanel(world, ui, screen.transform());
  // Built second, this panel is the later sibling and so lies over the main panel, which its dim
  // has to cover.
  BuildCongratulationPanel(world, ui, screen.transform());
  return ui;
}

}  // namespace game
