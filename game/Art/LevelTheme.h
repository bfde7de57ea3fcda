#pragma once
// The look of a group of levels: floor, tiles, walls and the light of the
// ship's screens, so the later decks look unlike the first. The level builder
// picks the theme by the level's number and hands its colours to the
// renderers it makes; the ambient light of a level is not the theme's.
#include <string>

#include "engine/core/Math.h"

namespace game {

struct LevelTheme {
  std::string name;
  eng::Color floor;     // the deck
  eng::Color tile;      // every other tile, a shade off the deck
  eng::Color wall;      // the top of the walls
  eng::Color wallEdge;  // the walls' outline
  eng::Color glow;      // task screens: the light of the deck
  eng::Color space;     // what shows beyond the hull
};

// Levels 1-6, 7-12, 13-18, 19-24 and 25-30 each have a theme of their own.
const LevelTheme& ThemeForLevel(int levelNumber);

}  // namespace game
