/*
 * Picks a colour and a mark for each crewmate, clear of the impostor's suit where the table allows
 * it. CrewLooks tries the wanted name, then the first free colour, then a repeated one, then an
 * entry by index, so it returns exactly count looks. Distances are taken in L*a*b*, which ToLab
 * reaches from sRGB through linear light and XYZ.
 */
#include "Level/CrewPalette.h"

#include <algorithm>
#include <cmath>

#include "Level/BeanRenderer.h"

namespace game {
namespace {

// Crew colours in the order replacements are taken, each with its mark.
// Red is absent on purpose: it is the impostor's.
struct Entry {
  const char* name;
  CrewMark mark;
};
// Searched from the top, so the order is the order of preference. Each name must also be in
// CrewColor's table, or it would come out red.
constexpr Entry kCrew[] = {
    {"blue", CrewMark::Stripe}, {"yellow", CrewMark::Dots},  {"green", CrewMark::Cross}, {"white", CrewMark::Ring},
    {"purple", CrewMark::Bars}, {"cyan", CrewMark::Chevron}, {"orange", CrewMark::Star}, {"lime", CrewMark::Dots},
    {"pink", CrewMark::Cross},  {"black", CrewMark::Stripe}, {"brown", CrewMark::Ring},
};

// Undoes the sRGB curve: a straight line near black, a power above it.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float LabF(float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; }

struct Lab {
  float l, a, b;
};
Lab ToLab(eng::Color c) {
  const float r = Linear(c.r), g = Linear(c.g), bl = Linear(c.b);
  // x and z are divided by the D65 white point (y is already 1 there), so white and greys come out
  // with a and b near 0.
  const float x = (0.4124f * r + 0.3576f * g + 0.1805f * bl) / 0.95047f;
  const float y = 0.2126f * r + 0.7152f * g + 0.0722f * bl;
  const float z = (0.0193f * r + 0.1192f * g + 0.9505f * bl) / 1.08883f;
  const float fx = LabF(x), fy = LabF(y), fz = LabF(z);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

const Entry* Find(const std::string& name) {
  for (const Entry& e : kCrew)
    if (name == e.name) return &e;
  return nullptr;
}

bool FarFrom(const Entry& e, eng::Color impostor) {
  return ColorDistance(CrewColor(e.name), impostor) >= kMinDistanceFromImpostor;
}

bool Usable(const Entry& e, const std::vector<CrewLook>& taken, eng::Color impostor) {
  if (!FarFrom(e, impostor)) return false;
  return std::none_of(taken.begin(), taken.end(), [&](const CrewLook& l) { return l.name == e.name; });
}

}  // namespace

eng::Color ImpostorRed() { return eng::Color::Rgb(197, 17, 17); }

float ColorDistance(eng::Color a, eng::Color b) {
  const Lab x = ToLab(a), y = ToLab(b);
  return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) + (x.b - y.b) * (x.b - y.b));
}

std::vector<CrewLook> CrewLooks(const std::vector<std::string>& wanted, std::size_t count, eng::Color impostor) {
  std::vector<CrewLook> looks;
  looks.reserve(count);
  std::size_t repeats = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Entry* pick = i < wanted.size() ? Find(wanted[i]) : nullptr;
    if (!pick || !Usable(*pick, looks, impostor)) {
      pick = nullptr;
      for (const Entry& e : kCrew)
        if (Usable(e, looks, impostor)) {
          pick = &e;
          break;
        }
    }
    // More crewmates than colours: go round the colours far from the
    // impostor's suit again; the marks still tell two wearers apart.
    for (std::size_t tries = 0; !pick && tries < std::size(kCrew); ++tries) {
      // The counter carries over between crewmates, so repeats spread over the table. If all
      // eleven colours are far from the suit, the twelfth crewmate gets blue again and the
      // thirteenth yellow.
      const Entry& e = kCrew[repeats++ % std::size(kCrew)];
      if (FarFrom(e, impostor)) pick = &e;
    }
    if (!pick) pick = &kCrew[i % std::size(kCrew)];  // no colour is far from that suit: marks alone tell
    looks.push_back({pick->name, CrewColor(pick->name), pick->mark});
  }
  return looks;
}

}  // namespace game
