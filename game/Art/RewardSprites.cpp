/*
 * Fills in reward, shop and skill pictures that nothing else has supplied. RegisterRewardSprites
 * walks the items and skills of the game data and draws or copies a picture only for a path that
 * does not load yet. It therefore has to run after the game data is ready and after any
 * registration whose pictures should win. Item pictures are chosen by group and varied by the
 * number at the end of the id.
 */
#include "Art/RewardSprites.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Art/GeneratedSprites.h"
#include "Art/IconPainter.h"
#include "Art/SuitColor.h"
#include "Config/GameConfig.h"
#include "Models/GameData.h"
#include "Models/ItemData.h"
#include "Models/SkillData.h"
#include "engine/render/Sprite.h"

namespace game {
namespace {

using eng::Color;
using eng::Vec2;

// The shape vocabulary of the icons, used unqualified.
using namespace icons;

Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

bool Missing(const std::string& path) { return !eng::Sprites::Load(path); }

// Reward pictures are drawn a little larger and with a finer outline.
void Draw(const std::string& name, std::vector<Layer> layers, int size = 160, float outline = 0.03f) {
  icons::Paint(name, std::move(layers), size, outline);
}

// A copy of another registered picture under a second name.
void Alias(const std::string& name, const std::string& source) {
  // The source has to be registered before this call; if it is not, nothing is registered under
  // the second name either.
  const eng::Sprite from = eng::Sprites::Load(source);
  if (!from) return;
  const int w = from.width(), h = from.height();
  eng::Sprites::Register(name, w, h, [from, w](int x, int y) {
    // Pixels are fetched when the copy is generated, not when it is registered, so making an alias
    // does not read the source's pixels at once.
    const auto& px = eng::Sprites::Pixels(from);
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
    // A source with fewer pixels than its size calls for gives transparent ones here instead of a
    // read past the end.
    if (i + 3 >= px.size()) return Color{0, 0, 0, 0};
    return Color{px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, px[i + 3] / 255.0f};
  });
}

// The digits at the end of an id ("hat7" -> 7), 0 without any.
int Number(const std::string& id) {
  std::size_t i = id.size();
  while (i > 0 && std::isdigit(static_cast<unsigned char>(id[i - 1]))) --i;
  // For "hat12" the scan stops at i = 3 and "12" is parsed. The digits have to fit an int, because
  // std::stoi throws otherwise.
  return i < id.size() ? std::stoi(id.substr(i)) : 0;
}

Color Palette(int n) {
  static const Color kColors[] = {Color::Rgb(230, 60, 60),   Color::Rgb(60, 130, 230),  Color::Rgb(250, 170, 40),
                                  Color::Rgb(240, 240, 245), Color::Rgb(50, 50, 60),    Color::Rgb(160, 100, 50),
                                  Color::Rgb(70, 200, 120),  Color::Rgb(170, 170, 180), Color::Rgb(255, 205, 40),
                                  Color::Rgb(255, 240, 150), Color::Rgb(150, 90, 220)};
  // Numbers wrap round the eleven colours: 12 gives index 1, the blue.
  return kColors[static_cast<std::size_t>(n) % std::size(kColors)];
}

// The body colour of a suit's material; its list number picks a stand-in.
Color SkinColor(int n) { return art::SuitMaterialColor(n).value_or(Palette(n)); }

Color PetColor(int n) {
  static const Color kPets[] = {Color::Rgb(250, 190, 60), Color::Rgb(120, 220, 250), Color::Rgb(250, 120, 170),
                                Color::Rgb(150, 230, 90), Color::Rgb(200, 160, 250), Color::Rgb(250, 250, 250)};
  // Zero has to be caught before the subtraction. Six colours repeat from there, so pet 7 looks
  // like pet 1.
  return n <= 0 ? Color::Rgb(200, 200, 210) : kPets[static_cast<std::size_t>(n - 1) % std::size(kPets)];
}

std::vector<Layer> Bean(Color body, float scale, Vec2 centre) {
  // Maps a point of the picture into the bean's own unit square. With scale 0.7 and centre (0.5,
  // 0.42), the point (0.5, 0.77) becomes (0.5, 1.0), the top of that square.
  auto at = [scale, centre](Vec2 p) { return Vec2{(p.x - centre.x) / scale + 0.5f, (p.y - centre.y) / scale + 0.5f}; };
  const float s = scale;
  return {
      {[at, s](Vec2 p) {
         // Dividing the point by the scale stretches distances as well, so they are multiplied
         // back; otherwise soft edges and outline would change width with the bean's size.
         return RoundBox(at(p), {0.28f, 0.5f}, {0.1f, 0.17f}, 0.06f) * s;
       },
       Shade(body, 0.7f)},
      {[at, s](Vec2 p) {
         return RoundBox(at(p), {0.52f, 0.52f}, {0.22f, 0.32f}, 0.2f) * s;
       },
       body},
      {[at, s](Vec2 p) {
         return Box(at(p), {0.42f, 0.22f}, {0.06f, 0.1f}) * s;
       },
       Shade(body, 0.8f)},
      {[at, s](Vec2 p) {
         return Box(at(p), {0.62f, 0.22f}, {0.06f, 0.1f}) * s;
       },
       Shade(body, 0.8f)},
      {[at, s](Vec2 p) {
         return Ellipse(at(p), {0.6f, 0.63f}, {0.14f, 0.08f}) * s;
       },
       Color::Rgb(150, 210, 235)},
      {[at, s](Vec2 p) {
         return Ellipse(at(p), {0.64f, 0.66f}, {0.05f, 0.025f}) * s;
       },
       Color{1, 1, 1, 0.9f}},
  };
}

std::vector<Layer> Hat(int n) {
  const Color c = Palette(n);
  if (n == 0) {  // "no hat": a crossed-out circle
    return {{[](Vec2 p) {
               // The absolute value turns the disc into a ring, here from radius 0.25 to 0.35.
               return std::fabs(Circle(p, {0.5f, 0.5f}, 0.3f)) - 0.05f;
             },
             Color::Rgb(200, 200, 210)},
            {[](Vec2 p) {
               // The slash follows the line x + y = 1, from upper left to lower right. Dividing by
               // the root of 2 makes this a true distance, so the bar is 0.05 wide on each side.
               const float d = std::fabs((p.x - 0.5f) + (p.y - 0.5f)) / std::sqrt(2.0f) - 0.05f;
               // The larger of two distances keeps only their overlap, which ends the slash inside
               // the ring.
               return std::max(d, Circle(p, {0.5f, 0.5f}, 0.33f));
             },
             Color::Rgb(200, 200, 210)}};
  }
  // Taller crowns for the higher numbers, a band in a second colour.
  const float tall = 0.12f + 0.02f * static_cast<float>(n % 6);
  // An offset of 4 in a list of eleven never lands on the crown's own entry, so the band stands
  // out for every number.
  const Color band = Palette(n + 4);
  return {
      {[](Vec2 p) {
         return Ellipse(p, {0.5f, 0.32f}, {0.36f, 0.08f});
       },
       Shade(c, 0.8f)},
      {[tall](Vec2 p) {
         // Centre and half height grow together, so the bottom stays at y 0.34 while the top
         // moves: 0.62 for hat 6, 0.82 for hat 5.
         return RoundBox(p, {0.5f, 0.36f + tall}, {0.2f, tall + 0.02f}, 0.08f);
       },
       c},
      {[](Vec2 p) {
         return Box(p, {0.5f, 0.38f}, {0.2f, 0.04f});
       },
       band},
  };
}

std::vector<Layer> Weapon(bool gun) {
  if (gun) return GunIcon();
  // The knife stands upright here, unlike the weapon button's slanted one.
  return {{[](Vec2 p) {
             return RoundBox(p, {0.3f, 0.3f}, {0.07f, 0.14f}, 0.04f);
           },
           Color::Rgb(120, 70, 40)},
          {[](Vec2 p) {
             return Box(p, {0.3f, 0.46f}, {0.13f, 0.025f});
           },
           Color::Rgb(90, 90, 100)},
          {[](Vec2 p) {
             // The half width shrinks with height to form the point: 0.08 at y 0.48, 0.045 at 0.66
             // and 0.01 from 0.84 up.
             const float along = std::clamp((p.y - 0.48f) / 0.36f, 0.0f, 1.0f);
             return Box(p, {0.3f, 0.66f}, {0.07f * (1 - along) + 0.01f, 0.19f});
           },
           Color::Rgb(215, 225, 235)}};
}

std::vector<Layer> ItemPicture(const ItemData& item) {
  const int n = Number(item.id);
  if (item.group == "skin") return Bean(SkinColor(n), 0.95f, {0.5f, 0.5f});
  if (item.group == "pet") {
    auto layers = Bean(PetColor(n), 0.7f, {0.5f, 0.42f});
    // A pet id without a number, or with 0, means no pet and gets the crossed-out circle instead
    // of a bean.
    if (n == 0) layers = Hat(0);
    return layers;
  }
  if (item.group == "weapon") return Weapon(item.id == "gun");
  // Hats end up here, and so does any group not named above.
  return Hat(n);
}

std::vector<Layer> Chest(bool open) {
  const Color wood = Color::Rgb(190, 110, 50), band = Color::Rgb(255, 200, 50), dark = Color::Rgb(90, 45, 20);
  std::vector<Layer> l{
      {[](Vec2 p) {
         return RoundBox(p, {0.5f, 0.36f}, {0.36f, 0.2f}, 0.04f);
       },
       wood},
      {[](Vec2 p) {
         return Box(p, {0.5f, 0.36f}, {0.36f, 0.03f});
       },
       band},
  };
  if (open) {
    // The raised lid goes to the front of the list to be painted first, so that the dark opening
    // added next covers its lower edge.
    l.insert(l.begin(), {[](Vec2 p) { return RoundBox(p, {0.5f, 0.7f}, {0.36f, 0.13f}, 0.05f); }, Shade(wood, 0.8f)});
    l.push_back({[](Vec2 p) { return Ellipse(p, {0.5f, 0.56f}, {0.32f, 0.06f}); }, dark});
    l.push_back({[](Vec2 p) { return Ellipse(p, {0.5f, 0.57f}, {0.26f, 0.05f}); }, Color::Rgb(255, 230, 120)});
  } else {
    l.push_back({[](Vec2 p) { return RoundBox(p, {0.5f, 0.62f}, {0.38f, 0.12f}, 0.1f); }, Shade(wood, 1.1f)});
    l.push_back({[](Vec2 p) { return Box(p, {0.5f, 0.56f}, {0.38f, 0.025f}); }, band});
    l.push_back({[](Vec2 p) { return RoundBox(p, {0.5f, 0.5f}, {0.06f, 0.08f}, 0.02f); }, band});
    l.push_back({[](Vec2 p) { return Circle(p, {0.5f, 0.5f}, 0.022f); }, dark});
  }
  return l;
}

std::vector<Layer> Star(Color c) {
  return {{[](Vec2 p) {
             // A five-pointed star: radius swinging between inner and outer by angle.
             const Vec2 d = p - Vec2{0.5f, 0.47f};
             // With x given first, the angle is 0 straight up and grows to the right, which puts
             // one point of the star at the top.
             const float a = std::atan2(d.x, d.y);
             const float sector = 2.0f * 3.14159265f / 5.0f;
             // Adding ten sectors, two full turns, keeps the angle positive for fmod. The result
             // is 1 at a point and 0 halfway between two: straight up gives 1, 36 degrees gives 0.
             const float t = std::fabs(std::fmod(a + 10 * sector, sector) - sector / 2) / (sector / 2);
             // The radius runs from 0.2 in the valleys to 0.42 at the points; squaring t makes the
             // points narrower.
             const float r = 0.2f + 0.22f * t * t;
             return d.Length() - r;
           },
           c}};
}

}  // namespace

void RegisterRewardSprites() {
  for (const ItemData& item : GameConfig::gameData().items) {
    // Both the id and the name get a picture. If they are equal, the second pass finds the path
    // taken and skips it.
    for (const std::string& key : {item.id, item.name}) {
      const std::string path = "UI/Shop/" + key;
      if (!key.empty() && Missing(path)) Draw(path, ItemPicture(item));
    }
    // Only level 0 is filled in here, the first of the upgrade pictures.
    if (item.group == "weapon" && Missing("UI/Upgrade/" + item.id + "/0"))
      Draw("UI/Upgrade/" + item.id + "/0", Weapon(item.id == "gun"), 200);
  }
  for (const SkillData& skill : GameConfig::gameData().skills) {
    const std::string path = "UI/InGameUI/icon " + skill.id;
    if (Missing(path)) Alias(path, "UI/Icon/" + skill.id);
  }
  if (Missing("UI/Top Prize/chest closed")) Draw("UI/Top Prize/chest closed", Chest(false));
  if (Missing("UI/Top Prize/chest open")) Draw("UI/Top Prize/chest open", Chest(true));
  if (Missing("UI/Rate/star yellow")) Draw("UI/Rate/star yellow", Star(Color::Rgb(255, 200, 30)), 128);
  if (Missing("UI/Rate/star white")) Draw("UI/Rate/star white", Star(Color::Rgb(225, 228, 235)), 128);
  if (Missing("UI/Icon/video")) {
    Draw("UI/Icon/video",
         {{[](Vec2 p) {
             return RoundBox(p, {0.5f, 0.5f}, {0.4f, 0.3f}, 0.08f);
           },
           Color{1, 1, 1, 1}},
          {[](Vec2 p) {
             // A play triangle pointing right.
             const float e1 = (p.x - 0.64f) * 0.5f + std::fabs(p.y - 0.5f) * 0.866f;
             // Cuts the wedge off at x 0.4, leaving a triangle from there to its tip at x 0.64.
             return std::max(e1, 0.4f - p.x);
           },
           Color::Rgb(40, 170, 90)}},
         96, 0.0f);
  }
}

}  // namespace game
