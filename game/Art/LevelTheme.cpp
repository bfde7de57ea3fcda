#include "Art/LevelTheme.h"

#include <algorithm>

namespace game {

const LevelTheme& ThemeForLevel(int levelNumber) {
  using eng::Color;
  static const LevelTheme kThemes[] = {
      // Steel cargo decks: the grey the first levels were made with.
      {"Cargo", Color::Rgb(148, 156, 172), Color::Rgb(138, 146, 162), Color::Rgb(58, 66, 88), Color::Rgb(34, 38, 52),
       Color::Rgb(90, 230, 200), Color::Rgb(12, 14, 26)},
      // Greenhouse: moss floors, dark green bulkheads, warm lamps.
      {"Greenhouse", Color::Rgb(132, 160, 128), Color::Rgb(122, 150, 118), Color::Rgb(46, 74, 58),
       Color::Rgb(26, 44, 34), Color::Rgb(255, 214, 120), Color::Rgb(10, 20, 16)},
      // Reactor: rust plating, brown walls, orange warning light.
      {"Reactor", Color::Rgb(176, 150, 126), Color::Rgb(164, 138, 114), Color::Rgb(88, 58, 44), Color::Rgb(52, 32, 24),
       Color::Rgb(255, 150, 60), Color::Rgb(24, 12, 10)},
      // Medbay: pale blue floors, navy walls, white screens.
      {"Medbay", Color::Rgb(170, 196, 214), Color::Rgb(158, 184, 204), Color::Rgb(40, 62, 104), Color::Rgb(22, 34, 64),
       Color::Rgb(225, 245, 255), Color::Rgb(8, 14, 32)},
      // Command deck: violet carpet, black walls, magenta light.
      {"Command", Color::Rgb(150, 136, 178), Color::Rgb(140, 126, 168), Color::Rgb(44, 36, 64), Color::Rgb(22, 18, 36),
       Color::Rgb(240, 110, 220), Color::Rgb(14, 8, 24)},
  };
  const int group = std::clamp((levelNumber - 1) / 6, 0, static_cast<int>(std::size(kThemes)) - 1);
  return kThemes[group];
}

}  // namespace game
