/*
 * Gives the hats, pets, skins and weapons their sprites by handing layer lists to icons::Paint
 * under fixed path names. One run of RegisterItemArt does it all: numbered items count from 1,
 * weapon levels from 0, and the number becomes the end of the path. Card frames and tabs take
 * another way, through a generator that measures in pixels instead of the unit square.
 */
#include "Art/ItemArt.h"

#include <string>

#include "Art/HatArt.h"
#include "Art/PetArt.h"
#include "Art/SkinArt.h"
#include "Art/SuitColor.h"
#include "Art/WeaponArt.h"
#include "engine/render/Sprite.h"

namespace game::art {
namespace {

// Paint takes its layers by value, so the two names become separate sprites, each with its own
// copy of the shapes.
void Both(const std::string& name, const std::string& id, const std::vector<Layer>& layers, int size = 160) {
  icons::Paint("UI/Shop/" + name, layers, size, 0.03f);
  icons::Paint("UI/Shop/" + id, layers, size, 0.03f);
}

// The body colour of a suit's material, red without one.
Color SuitColor(int n) { return SuitMaterialColor(n).value_or(Color::Rgb(197, 17, 17)); }

// A card frame drawn at the card's own proportions, so stretching keeps its rim even.
void Frame(const std::string& name, Color rim, Color fill, float rimWidth, int kW = 200, int kH = 260) {
  eng::Sprites::Register(name, kW, kH, [rim, fill, rimWidth, kW, kH](int x, int y) {
    const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
    // Here distances are in pixels: the corner radius is 22 pixels, and the half size is cut by 1
    // to leave room for the soft edge.
    const float d = RoundBox(p, {kW * 0.5f, kH * 0.5f}, {kW * 0.5f - 1, kH * 0.5f - 1}, 22);
    if (d > 0.5f) return Color{0, 0, 0, 0};
    const float edge = std::clamp(0.5f - d, 0.0f, 1.0f);
    // With a rimWidth of 5, a pixel 3 inside the border (d = -3) takes the rim colour and one 8
    // inside takes the fill.
    Color c = d > -rimWidth ? rim : fill;
    c.a *= edge;
    return c;
  });
}

std::vector<Layer> Paw() {
  const Color c = Color::Rgb(250, 190, 80);
  std::vector<Layer> l{{[](Vec2 p) { return Ellipse(p, {0.5f, 0.38f}, {0.2f, 0.17f}); }, c}};
  const Vec2 toes[] = {{0.27f, 0.6f}, {0.41f, 0.72f}, {0.59f, 0.72f}, {0.73f, 0.6f}};
  // The toe is captured by value because the shape is called long after this loop has ended.
  for (const Vec2 t : toes) l.push_back({[t](Vec2 p) { return Ellipse(p, t, {0.075f, 0.09f}); }, c});
  return l;
}

}  // namespace

void RegisterItemArt() {
  for (int n = 1; n <= kHatCount; ++n) {
    const std::string s = std::to_string(n);
    icons::Paint("Art/Hat/" + s, HatLayers(n), 128, 0.025f);
    Both("Hat" + s, "hat" + s, HatLayers(n));
  }
  for (int n = 1; n <= kPetCount; ++n) {
    const std::string s = std::to_string(n);
    icons::Paint("Art/Pet/" + s, PetLayers(n), 128, 0.025f);
    Both("Pet" + s, "pet" + s, PetLayers(n));
  }
  for (int n = 1; n <= kSkinCount; ++n) {
    const std::string s = std::to_string(n);
    // A skin's pattern is painted with no outline, unlike the worn hats and pets.
    icons::Paint(SkinPatternPath(n), SkinPatternLayers(n), 128, 0.0f);
    Both("Skin" + s, "skin" + s, SuitedBeanLayers(SuitColor(n), n));
  }
  for (int level = 0; level < kWeaponLevels; ++level) {
    const std::string l = std::to_string(level);
    icons::Paint("Art/Weapon/knife/" + l, KnifeLayers(level), 128, 0.03f);
    icons::Paint("Art/Weapon/gun/" + l, GunLayers(level), 128, 0.03f);
    icons::Paint("UI/Upgrade/knife/" + l, UpgradePictureLayers(false, level), 200, 0.025f);
    icons::Paint("UI/Upgrade/gun/" + l, UpgradePictureLayers(true, level), 200, 0.025f);
  }
  icons::Paint("UI/Shop/Hat", HatLayers(1), 128);
  icons::Paint("UI/Shop/Skin", SuitedBeanLayers(Color::Rgb(60, 150, 230), 0), 128);
  icons::Paint("UI/Shop/Pet", Paw(), 128);
  Frame("UI/frame1", Color::Rgb(90, 104, 150), Color::Rgb(44, 52, 92, 240), 5);
  Frame("UI/frame2", Color::Rgb(255, 205, 40), Color::Rgb(58, 66, 112, 245), 9);
  // The shop's tabs: the selected one lit.
  Frame("UI/Shop/tab", Color::Rgb(70, 80, 120), Color::Rgb(40, 46, 80), 4, 200, 100);
  Frame("UI/Shop/tab selected", Color::Rgb(255, 205, 40), Color::Rgb(60, 150, 230), 6, 200, 100);
}

}  // namespace game::art
