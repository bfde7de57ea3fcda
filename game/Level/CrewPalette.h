#pragma once
// The crew's looks, kept readable: no crewmate wears the impostor's red or a
// colour close to it, and every crewmate colour comes with its own mark on the
// backpack, so players who cannot tell two colours apart still can tell two
// crewmates (and the crew from the impostor, whose mark is its glow).
//
// Colour distance is CIE76 ΔE in L*a*b* (D65): about 2.3 is the smallest
// difference a trained eye sees; below 30 two suits read as "the same colour"
// on a small phone sprite in a dark room.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

enum class CrewMark { None, Stripe, Dots, Cross, Ring, Bars, Chevron, Star };

struct CrewLook {
  std::string name;
  eng::Color color;
  CrewMark mark = CrewMark::None;
};

// The impostor's own suit.
eng::Color ImpostorRed();
// CIE76 distance of two colours in L*a*b*.
float ColorDistance(eng::Color a, eng::Color b);
// Crewmates keep at least this distance from the impostor's suit.
inline constexpr float kMinDistanceFromImpostor = 30.0f;

// The looks of a level's crew, one per crewmate in order, from the colour
// names the level asks for, against the suit the impostor wears now (red
// unless a skin says otherwise). A name that is unknown, taken by an earlier
// crewmate or too close to the impostor's suit is replaced by the first crew
// colour that is none of those, so the crew stays distinct and never looks
// like the impostor. Red is never a crew colour.
std::vector<CrewLook> CrewLooks(const std::vector<std::string>& wanted, std::size_t count,
                                eng::Color impostor = ImpostorRed());

}  // namespace game
