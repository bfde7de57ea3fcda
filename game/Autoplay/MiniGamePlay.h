#pragma once
// The bonus game: slide under the fruit that will arrive first, until the
// reward panel (a screen of its own) shows.
namespace eng {
class World;
}

namespace game::autoplay {

class Walker;

class MiniGamePlay {
 public:
  void Step(eng::World& world, Walker& thumb);
  // Fruits slashed so far in this scene.
  int fruits() const { return fruits_; }
  void Reset() { fruits_ = 0; }

 private:
  int fruits_ = 0;
};

}  // namespace game::autoplay
