#include "Scenes/MiniGameScreen.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "MiniGame/BonusBanner.h"
#include "MiniGame/MiniGameUIController.h"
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

const Color kInk = Color::Rgb(255, 255, 255);
const Color kPanel = Color::Rgb(20, 24, 44, 210);
const Color kAccent = Color::Rgb(255, 200, 40);
const Color kCard = Color::Rgb(32, 38, 68);

eng::RectTransform& Rect(eng::Component& c) { return *c.GetComponent<eng::RectTransform>(); }

void Place(eng::Component& c, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  Rect(c).Place(anchor, anchor, pivot, position, size);
}

eng::Image& Panel(World& world, const char* name, Transform& parent, Color color, float corner) {
  eng::Image& image = eng::ui::CreateImage(world, name, parent, color);
  image.shape = eng::Image::Shape::RoundedRect;
  image.cornerRadius = corner;
  image.raycastTarget = false;
  return image;
}

eng::Text& Label(World& world, const char* name, Transform& parent, const char* text, int size, Color color,
                 TextAnchor align = TextAnchor::MiddleCenter) {
  eng::Text& t = eng::ui::CreateText(world, name, parent, text, size, color, align);
  t.bold = true;
  return t;
}

eng::Image& Icon(World& world, const char* name, Transform& parent, const char* sprite, Vec2 size, Vec2 anchor,
                 Vec2 pos) {
  eng::Image& image = eng::ui::CreateImage(world, name, parent);
  image.sprite = eng::Sprites::Load(sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  Place(image, anchor, {0.5f, 0.5f}, pos, size);
  return image;
}

// A little red apple of layered shapes, for the fruit counters.
void FruitIcon(World& world, Transform& parent, Vec2 anchor, Vec2 pos, float size) {
  eng::RectTransform& root = eng::ui::CreateRect(world, "FruitIcon", parent);
  Place(root, anchor, {0.5f, 0.5f}, pos, {size, size});
  auto part = [&](const char* name, Color c, Vec2 p, Vec2 s, eng::Image::Shape shape) {
    eng::Image& i = eng::ui::CreateImage(world, name, root.transform(), c);
    i.shape = shape;
    i.cornerRadius = s.x * 0.5f;
    i.raycastTarget = false;
    Place(i, {0.5f, 0.5f}, {0.5f, 0.5f}, p * size, s * size);
  };
  part("Outline", Color::Rgb(30, 24, 30), {0, -0.04f}, {0.96f, 0.9f}, eng::Image::Shape::Ellipse);
  part("Body", Color::Rgb(225, 40, 50), {0, -0.04f}, {0.86f, 0.8f}, eng::Image::Shape::Ellipse);
  part("Shine", Color(1, 1, 1, 0.6f), {-0.2f, 0.08f}, {0.16f, 0.22f}, eng::Image::Shape::Ellipse);
  part("Stalk", Color::Rgb(110, 70, 35), {0.02f, 0.4f}, {0.08f, 0.22f}, eng::Image::Shape::RoundedRect);
  part("Leaf", Color::Rgb(70, 180, 60), {0.2f, 0.44f}, {0.26f, 0.13f}, eng::Image::Shape::Ellipse);
}

// A film clapper's play sign for the video button, drawn once on first use.
void RegisterVideoIcon() {
  eng::Sprites::Register("UI/MiniGame/video", 96, 96, [](int x, int y) {
    const float px = (static_cast<float>(x) + 0.5f) / 96.0f;
    const float py = 1.0f - (static_cast<float>(y) + 0.5f) / 96.0f;
    auto inside = [](float value, float edge) { return std::clamp((edge - value) * 96.0f + 0.5f, 0.0f, 1.0f); };
    // A rounded screen with a triangle cut out of it.
    const float dx = std::max(std::fabs(px - 0.5f) - 0.3f, 0.0f), dy = std::max(std::fabs(py - 0.5f) - 0.2f, 0.0f);
    const float screen = inside(std::sqrt(dx * dx + dy * dy), 0.12f);
    const float tri = std::max({0.38f - px, (px - 0.38f) * 0.55f + std::fabs(py - 0.5f) - 0.16f});
    const float play = inside(tri, 0.0f);
    const float a = screen * (1.0f - play);
    return Color(1, 1, 1, a);
  });
}

eng::Button& RewardButton(World& world, const char* name, Transform& parent, Color color, Vec2 pos, Vec2 size,
                          int fontSize, const char* caption) {
  // The first text under the button is its amount.
  eng::Button& b = eng::ui::CreateButton(world, name, parent, "+0", color, kInk, fontSize);
  Place(b, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  if (auto* image = b.GetComponent<eng::Image>()) {
    image->shape = eng::Image::Shape::RoundedRect;
    image->cornerRadius = 34;
  }
  const float lift = caption ? 14.0f : 0.0f;
  if (eng::Text* amount = b.GetComponentInChildren<eng::Text>()) {
    amount->bold = true;
    amount->alignment = TextAnchor::MiddleCenter;
    Place(*amount, {0.5f, 0.5f}, {0.5f, 0.5f}, {22, lift}, {size.x - 120, size.y});
  }
  Icon(world, "Coin", b.transform(), "UI/Coin", {size.y * 0.5f, size.y * 0.5f}, {0, 0.5f}, {size.y * 0.55f, lift});
  if (caption) {
    eng::Text& c = Label(world, "Caption", b.transform(), caption, 24, Color(1, 1, 1, 0.9f));
    Place(c, {0.5f, 0}, {0.5f, 0}, {0, 12}, {size.x - 40, 34});
  }
  return b;
}

void BuildMainPanel(World& world, MiniGameUIController& ui, Transform& root) {
  eng::RectTransform& main = eng::ui::CreateRect(world, "MainPanel", root);
  main.Stretch();
  ui.mainPanel = eng::Ref<eng::GameObject>(main.gameObject());
  Transform& t = main.transform();

  eng::Image& bar = Panel(world, "TopBar", t, kPanel, 28);
  Place(bar, {0.5f, 1}, {0.5f, 1}, {0, -18}, {690, 140});
  eng::Text& title = Label(world, "Title", bar.transform(), "FRUIT BONUS", 30, kAccent);
  Place(title, {0.5f, 1}, {0.5f, 1}, {0, -8}, {300, 40});

  eng::Image& timeBox = Panel(world, "TimeBox", bar.transform(), Color::Rgb(255, 255, 255, 30), 22);
  Place(timeBox, {0, 0}, {0, 0}, {18, 16}, {300, 76});
  eng::Text& timeLabel = Label(world, "TimeLabel", timeBox.transform(), "TIME", 26, Color(1, 1, 1, 0.75f), TextAnchor::MiddleLeft);
  Place(timeLabel, {0, 0.5f}, {0, 0.5f}, {20, 0}, {90, 60});
  eng::Text& time = Label(world, "TimeRemaining", timeBox.transform(), "0", 48, kInk, TextAnchor::MiddleRight);
  Place(time, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {180, 70});
  ui.timeRemaining = eng::Ref<eng::Text>(time);

  eng::Image& fruitBox = Panel(world, "FruitBox", bar.transform(), Color::Rgb(255, 255, 255, 30), 22);
  Place(fruitBox, {1, 0}, {1, 0}, {-18, 16}, {300, 76});
  FruitIcon(world, fruitBox.transform(), {0, 0.5f}, {48, 0}, 58);
  eng::Text& count = Label(world, "NumberFruits", fruitBox.transform(), "0", 48, kAccent, TextAnchor::MiddleRight);
  Place(count, {1, 0.5f}, {1, 0.5f}, {-22, 0}, {180, 70});
  ui.numberFruits = eng::Ref<eng::Text>(count);

  // The banner that pops up when the first move starts the game.
  eng::Image& banner = Panel(world, "BonusLevel", t, Color::Rgb(255, 150, 30), 40);
  Place(banner, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {580, 170});
  eng::Image& bannerInner = Panel(world, "Inner", banner.transform(), Color::Rgb(255, 190, 50), 34);
  Rect(bannerInner).Stretch(8, 8, 14, 8);
  eng::Text& bannerText = Label(world, "Text", banner.transform(), "BONUS LEVEL!", 60, kInk);
  Place(bannerText, {0.5f, 1}, {0.5f, 1}, {0, -18}, {560, 80});
  eng::Image& bannerStrip = Panel(world, "Strip", banner.transform(), Color::Rgb(200, 90, 10), 18);
  Place(bannerStrip, {0.5f, 0}, {0.5f, 0}, {0, 24}, {380, 44});
  eng::Text& bannerSub = Label(world, "Sub", bannerStrip.transform(), "SLASH THEM ALL", 26, kInk);
  Rect(bannerSub).Stretch();
  if (auto controller = eng::AnimatorController::Parse(BonusBanner::ControllerJson(), "BonusBanner")) {
    ui.bonusLevel = eng::Ref<eng::Animator>(banner.gameObject().AddComponent<eng::Animator>(controller));
  }
  banner.gameObject().AddComponent<BonusBanner>();

  // Until the first move: how to play.
  eng::Image& hint = Panel(world, "HintMovement", t, kPanel, 30);
  Place(hint, {0.5f, 0}, {0.5f, 0}, {0, 400}, {560, 150});
  ui.hintMovement = eng::Ref<eng::GameObject>(hint.gameObject());
  eng::Text& hintText = Label(world, "Text", hint.transform(), "SLIDE TO SLASH FRUITS", 34, kInk);
  Place(hintText, {0.5f, 1}, {0.5f, 1}, {0, -14}, {540, 50});
  eng::Text& arrows = Label(world, "Arrows", hint.transform(), "\u25C0   \u25CF   \u25B6", 40, kAccent);
  Place(arrows, {0.5f, 0}, {0.5f, 0}, {0, 18}, {400, 60});
}

void BuildCongratulationPanel(World& world, MiniGameUIController& ui, Transform& root) {
  // A full-screen dim that also keeps presses off the game below.
  eng::Image& dim = eng::ui::CreateImage(world, "CongratulationPanel", root, Color(0.02f, 0.03f, 0.08f, 0.72f));
  Rect(dim).Stretch();
  ui.congratulationPanel = eng::Ref<eng::GameObject>(dim.gameObject());
  Transform& t = dim.transform();

  // The money counter, top right, where the coins fly to.
  eng::Image& pill = Panel(world, "MoneyBox", t, kPanel, 34);
  Place(pill, {1, 1}, {1, 1}, {-24, -30}, {300, 80});
  eng::Image& coin = Icon(world, "MoneyIcon", pill.transform(), "UI/Coin", {70, 70}, {0, 0.5f}, {42, 0});
  ui.destination = eng::Ref<eng::Transform>(coin.transform());
  eng::Text& money = Label(world, "Money", pill.transform(), "0", 42, kAccent, TextAnchor::MiddleRight);
  Place(money, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {200, 70});
  ui.money = eng::Ref<eng::Text>(money);

  eng::Image& card = Panel(world, "Card", t, Color::Rgb(255, 200, 40), 48);
  Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {620, 760});
  eng::Image& inner = Panel(world, "Inner", card.transform(), kCard, 42);
  Rect(inner).Stretch(8, 8, 8, 8);
  Transform& c = inner.transform();

  eng::Image& ribbon = Panel(world, "Ribbon", card.transform(), Color::Rgb(230, 60, 70), 26);
  Place(ribbon, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {520, 100});
  eng::Text& title = Label(world, "Title", ribbon.transform(), "BONUS COMPLETE!", 46, kInk);
  Rect(title).Stretch();

  eng::Text& slashed = Label(world, "SlashedLabel", c, "FRUITS SLASHED", 30, Color(1, 1, 1, 0.7f));
  Place(slashed, {0.5f, 1}, {0.5f, 1}, {0, -90}, {500, 44});
  FruitIcon(world, c, {0.5f, 1}, {-90, -215}, 130);
  eng::Text& count = Label(world, "NumberSlashedFruits", c, "0", 110, kAccent, TextAnchor::MiddleLeft);
  Place(count, {0.5f, 1}, {0, 0.5f}, {0, -215}, {260, 140});
  ui.numberSlashedFruits = eng::Ref<eng::Text>(count);

  eng::Button& video = RewardButton(world, "ViewVideoButton", c, Color::Rgb(40, 180, 90), {0, -70}, {460, 150}, 56,
                                    "WATCH VIDEO  x2");
  Icon(world, "VideoIcon", video.transform(), "UI/MiniGame/video", {64, 64}, {1, 0.5f}, {-56, 14});
  ui.viewVideo = eng::Ref<eng::Button>(video);
  ui.startViewVideoPosition = eng::Ref<eng::Transform>(video.transform());

  eng::Button& plain = RewardButton(world, "ReceiveButton", c, Color::Rgb(60, 120, 220), {0, -250}, {360, 110}, 44,
                                    nullptr);
  ui.reciveMoney = eng::Ref<eng::Button>(plain);
  ui.startRecivePosition = eng::Ref<eng::Transform>(plain.transform());
  dim.gameObject().SetActive(false);
}

}  // namespace

MiniGameUIController& BuildMiniGameScreen(World& world) {
  RegisterVideoIcon();
  eng::Canvas& canvas = eng::ui::CreateCanvas(world, "UI", 10);
  eng::RectTransform& screen = eng::ui::CreateRect(world, "MiniGameUI", canvas.transform());
  screen.Stretch();
  auto& ui = screen.gameObject().AddComponent<MiniGameUIController>();
  BuildMainPanel(world, ui, screen.transform());
  BuildCongratulationPanel(world, ui, screen.transform());
  return ui;
}

}  // namespace game
