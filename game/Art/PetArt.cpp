/*
 * Builds each pet as a list of coloured shapes in the unit square and tells where its feet go. The
 * order of a list is the order of painting: parts that should be partly hidden, such as tails,
 * antennae and wings, come before the body or head that covers their roots, and eyes come last or
 * nearly so. PetLayers and PetFeetOf switch on the same number, so a new pet needs a case in both
 * and a higher kPetCount. The lambdas hold no references to locals, which lets the layers outlive
 * the function that made them.
 */
#include "Art/PetArt.h"

namespace game::art {
namespace {

// The face points up the picture, so the tail lies at low y and the nose at high y. The tail
// starts at y 0.22, inside the body ellipse that reaches down to 0.16, so no gap shows where they
// meet.
std::vector<Layer> Puppy() {
  const Color fur = Color::Rgb(235, 170, 60), ear = Color::Rgb(140, 85, 35);
  return {
      {[](Vec2 p) {
         return Segment(p, {0.5f, 0.22f}, {0.58f, 0.08f}, 0.035f);
       },
       fur},
      {[](Vec2 p) {
         return Ellipse(p, {0.5f, 0.4f}, {0.19f, 0.24f});
       },
       fur},
      {[](Vec2 p) {
         return Circle(p, {0.44f, 0.36f}, 0.07f);
       },
       Color::Rgb(255, 240, 215)},
      {[](Vec2 p) {
         return Circle(p, {0.5f, 0.68f}, 0.16f);
       },
       fur},
      {[](Vec2 p) {
         // Each ear is turned about its own centre, which keeps it in place while it tilts. The
         // other ear mirrors it across x = 0.5 with the opposite angle: 0.34 becomes 0.66 and 20
         // becomes -20. Change both together.
         return Ellipse(Turn(p, {0.34f, 0.66f}, 20), {0.34f, 0.66f}, {0.06f, 0.12f});
       },
       ear},
      {[](Vec2 p) {
         return Ellipse(Turn(p, {0.66f, 0.66f}, -20), {0.66f, 0.66f}, {0.06f, 0.12f});
       },
       ear},
      {[](Vec2 p) {
         return Ellipse(p, {0.5f, 0.8f}, {0.07f, 0.06f});
       },
       Color::Rgb(255, 230, 190)},
      {[](Vec2 p) {
         return Circle(p, {0.5f, 0.84f}, 0.035f);
       },
       Color::Rgb(40, 30, 30)},
      {[](Vec2 p) {
         return Circle(p, {0.44f, 0.73f}, 0.022f);
       },
       Color::Rgb(30, 30, 30)},
      {[](Vec2 p) {
         return Circle(p, {0.56f, 0.73f}, 0.022f);
       },
       Color::Rgb(30, 30, 30)},
  };
}

std::vector<Layer> Robot() {
  const Color shell = Color::Rgb(120, 210, 245), dark = Color::Rgb(50, 70, 90);
  return {
      {[](Vec2 p) {
         return RoundBox(p, {0.5f, 0.42f}, {0.2f, 0.22f}, 0.06f);
       },
       shell},
      {[](Vec2 p) {
         return RoundBox(p, {0.5f, 0.42f}, {0.1f, 0.1f}, 0.03f);
       },
       Shade(shell, 0.75f)},
      {[](Vec2 p) {
         return Circle(p, {0.5f, 0.42f}, 0.04f);
       },
       Color::Rgb(255, 200, 40)},
      {[](Vec2 p) {
         return RoundBox(p, {0.5f, 0.72f}, {0.15f, 0.1f}, 0.04f);
       },
       Color::Rgb(200, 230, 245)},
      {[](Vec2 p) {
         return RoundBox(p, {0.5f, 0.74f}, {0.11f, 0.045f}, 0.02f);
       },
       dark},
      {[](Vec2 p) {
         return Circle(p, {0.45f, 0.74f}, 0.022f);
       },
       Color::Rgb(90, 255, 160)},
      {[](Vec2 p) {
         return Circle(p, {0.55f, 0.74f}, 0.022f);
       },
       Color::Rgb(90, 255, 160)},
      {[](Vec2 p) {
         return Segment(p, {0.5f, 0.82f}, {0.5f, 0.92f}, 0.012f);
       },
       dark},
      {[](Vec2 p) {
         return Circle(p, {0.5f, 0.93f}, 0.03f);
       },
       Color::Rgb(240, 60, 60)},
  };
}

// The dark box is listed first and so sits behind the body. It spans y 0.1 to 0.3 while the body
// starts at 0.21, which leaves its lower part showing as a pack on the back.
std::vector<Layer> MiniCrewmate() {
  const Color suit = Color::Rgb(90, 220, 90);
  return {
      {[](Vec2 p) {
         return RoundBox(p, {0.5f, 0.2f}, {0.17f, 0.1f}, 0.06f);
       },
       Shade(suit, 0.65f)},
      {[](Vec2 p) {
         return Ellipse(p, {0.5f, 0.48f}, {0.25f, 0.27f});
       },
       suit},
      {[](Vec2 p) {
         return RoundBox(p, {0.5f, 0.64f}, {0.16f, 0.08f}, 0.07f);
       },
       Color::Rgb(150, 210, 235)},
      {[](Vec2 p) {
         // The corner radius equals the half height of 0.02, so the straight part has no height
         // and the highlight becomes a pill.
         return RoundBox(p, {0.45f, 0.66f}, {0.06f, 0.02f}, 0.02f);
       },
       Color::Rgb(235, 250, 255)},
  };
}

// One circle serves as both body and head, with the face placed near its upper edge at y 0.71. The
// inner ears share their centres with the outer ones at half the radius, so moving an ear means
// changing two layers.
std::vector<Layer> Hamster() {
  const Color fur = Color::Rgb(225, 150, 80), cream = Color::Rgb(255, 235, 200);
  return {
      {[](Vec2 p) {
         return Circle(p, {0.5f, 0.45f}, 0.26f);
       },
       fur},
      {[](Vec2 p) {
         return Ellipse(p, {0.5f, 0.4f}, {0.14f, 0.16f});
       },
       cream},
      {[](Vec2 p) {
         return Circle(p, {0.33f, 0.68f}, 0.07f);
       },
       fur},
      {[](Vec2 p) {
         return Circle(p, {0.67f, 0.68f}, 0.07f);
       },
       fur},
      {[](Vec2 p) {
         return Circle(p, {0.33f, 0.68f}, 0.035f);
       },
       Color::Rgb(250, 170, 170)},
      {[](Vec2 p) {
         return Circle(p, {0.67f, 0.68f}, 0.035f);
       },
       Color::Rgb(250, 170, 170)},
      {[](Vec2 p) {
         return Circle(p, {0.35f, 0.56f}, 0.06f);
       },
       Color::Rgb(255, 190, 160)},
      {[](Vec2 p) {
         return Circle(p, {0.65f, 0.56f}, 0.06f);
       },
       Color::Rgb(255, 190, 160)},
      {[](Vec2 p) {
         return Circle(p, {0.43f, 0.64f}, 0.022f);
       },
       Color::Rgb(30, 30, 30)},
      {[](Vec2 p) {
         return Circle(p, {0.57f, 0.64f}, 0.022f);
       },
       Color::Rgb(30, 30, 30)},
      {[](Vec2 p) {
         return Circle(p, {0.5f, 0.7f}, 0.02f);
       },
       Color::Rgb(200, 90, 110)},
  };
}

// The stalks come first and begin at y 0.78, inside the head, which then covers their lower ends.
// The eyes are ellipses turned by opposite angles so that they slant as a mirrored pair.
std::vector<Layer> Alien() {
  const Color skin = Color::Rgb(140, 230, 120);
  return {
      {[](Vec2 p) {
         return Segment(p, {0.42f, 0.78f}, {0.32f, 0.92f}, 0.015f);
       },
       Shade(skin, 0.7f)},
      {[](Vec2 p) {
         return Segment(p, {0.58f, 0.78f}, {0.68f, 0.92f}, 0.015f);
       },
       Shade(skin, 0.7f)},
      {[](Vec2 p) {
         return Circle(p, {0.32f, 0.92f}, 0.04f);
       },
       Color::Rgb(255, 230, 80)},
      {[](Vec2 p) {
         return Circle(p, {0.68f, 0.92f}, 0.04f);
       },
       Color::Rgb(255, 230, 80)},
      {[](Vec2 p) {
         return Ellipse(p, {0.5f, 0.36f}, {0.15f, 0.18f});
       },
       Shade(skin, 0.85f)},
      {[](Vec2 p) {
         return Ellipse(p, {0.5f, 0.64f}, {0.22f, 0.18f});
       },
       skin},
      {[](Vec2 p) {
         return Ellipse(Turn(p, {0.41f, 0.66f}, -25), {0.41f, 0.66f}, {0.065f, 0.04f});
       },
       Color::Rgb(20, 20, 30)},
      {[](Vec2 p) {
         return Ellipse(Turn(p, {0.59f, 0.66f}, 25), {0.59f, 0.66f}, {0.065f, 0.04f});
       },
       Color::Rgb(20, 20, 30)},
  };
}

std::vector<Layer> Bat() {
  const Color wing = Color::Rgb(90, 60, 120), body = Color::Rgb(60, 40, 80);
  // Makes the shape for one wing: 1 gives the right wing, -1 the left. The side is captured by
  // value because the returned lambda is kept in a layer after this function has returned.
  auto wingShape = [](float side) {
    return [side](Vec2 p) {
      // Mirrors the sample point instead of the shape. For side -1, a point at x 0.28 becomes 0.5
      // + (-0.22)(-1) = 0.72, the centre of the wing, so both wings share one set of numbers.
      const Vec2 q{0.5f + (p.x - 0.5f) * side, p.y};
      // A wing with a scalloped trailing edge.
      const float w = Ellipse(q, {0.72f, 0.52f}, {0.26f, 0.16f});
      // The circles lie along the wing's lower edge, which is at y 0.36 below its centre, so each
      // cuts a notch into that edge.
      const float bites = Union(Circle(q, {0.62f, 0.36f}, 0.07f),
                                Union(Circle(q, {0.78f, 0.37f}, 0.07f), Circle(q, {0.92f, 0.42f}, 0.05f)));
      return Subtract(w, bites);
    };
  };
  return {
      {wingShape(1), wing},
      {wingShape(-1), wing},
      {[](Vec2 p) {
         return Ellipse(p, {0.5f, 0.5f}, {0.12f, 0.17f});
       },
       body},
      {[](Vec2 p) {
         return Circle(p, {0.5f, 0.7f}, 0.09f);
       },
       body},
      {[](Vec2 p) {
         return Ellipse(Turn(p, {0.44f, 0.78f}, 20), {0.44f, 0.78f}, {0.03f, 0.06f});
       },
       body},
      {[](Vec2 p) {
         return Ellipse(Turn(p, {0.56f, 0.78f}, -20), {0.56f, 0.78f}, {0.03f, 0.06f});
       },
       body},
      {[](Vec2 p) {
         return Circle(p, {0.46f, 0.72f}, 0.018f);
       },
       Color::Rgb(255, 220, 60)},
      {[](Vec2 p) {
         return Circle(p, {0.54f, 0.72f}, 0.018f);
       },
       Color::Rgb(255, 220, 60)},
  };
}

}  // namespace

// Numbers outside 1 to 6 give an empty list, which paints as a fully transparent picture.
std::vector<Layer> PetLayers(int n) {
  switch (n) {
    case 1: return MiniCrewmate();
    case 2: return Hamster();
    case 3: return Robot();
    case 4: return Puppy();
    case 5: return Alien();
    case 6: return Bat();
    default: return {};
  }
}

// Positions and radii are in the same unit square as the layers, so they must be changed along
// with the body. The robot's body ends at x 0.7 and its front foot spans 0.66 to 0.78: 0.04 is
// tucked under the body and 0.08 shows.
PetFeet PetFeetOf(int n) {
  switch (n) {
    case 1: return {{0.66f, 0.42f}, {0.62f, 0.28f}, {0.06f, 0.08f}, Color::Rgb(50, 140, 50)};
    case 2: return {{0.7f, 0.56f}, {0.68f, 0.26f}, {0.06f, 0.06f}, Color::Rgb(250, 180, 170)};
    case 3: return {{0.72f, 0.52f}, {0.72f, 0.3f}, {0.06f, 0.12f}, Color::Rgb(50, 70, 90)};
    case 4: return {{0.66f, 0.52f}, {0.66f, 0.26f}, {0.07f, 0.09f}, Color::Rgb(140, 85, 35)};
    case 5: return {{0.64f, 0.42f}, {0.62f, 0.22f}, {0.05f, 0.08f}, Color::Rgb(90, 170, 80)};
    // Serves the bat, pet 6, and also any number without a case of its own.
    default: return {{0.56f, 0.36f}, {0.56f, 0.3f}, {0.03f, 0.04f}, Color::Rgb(40, 25, 50)};
  }
}

}  // namespace game::art
