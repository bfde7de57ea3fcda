#pragma once
// The game's theme: the colours, anchors and sizes every screen and every
// overlay over the level is drawn with. Add an entry here instead of writing
// a colour into a builder or a component.
#include "engine/core/Math.h"

namespace kit {

using eng::Color;
using eng::Vec2;

// --- theme: colours ---------------------------------------------------------
inline constexpr Color kInk = Color::Rgb(255, 255, 255);           // captions and body text
inline constexpr Color kAccent = Color::Rgb(255, 200, 40);         // titles and counters during play
inline constexpr Color kGold = Color::Rgb(255, 205, 40);           // reward titles and amounts
inline constexpr Color kHudPanel = Color::Rgb(20, 24, 44, 200);    // the bars over the level
inline constexpr Color kPopupPanel = Color::Rgb(20, 24, 44, 230);  // a panel opened over play
inline constexpr Color kBonusPanel = Color::Rgb(20, 24, 44, 210);
inline constexpr Color kBonusCard = Color::Rgb(32, 38, 68);
inline constexpr Color kDim = Color::Rgb(8, 12, 30, 230);    // backdrop of the reward screens
inline constexpr Color kCard = Color::Rgb(36, 44, 80, 235);  // cards on the reward screens
inline constexpr Color kBar = Color::Rgb(58, 66, 104);       // the track of progress bars and the money bar
inline constexpr Color kGreen = Color::Rgb(45, 190, 95);     // claim, watch-and-get
inline constexpr Color kOrange = Color::Rgb(245, 140, 35);
inline constexpr Color kGrey = Color::Rgb(110, 118, 140);    // the plain, lesser choice
inline constexpr Color kBlue = Color::Rgb(60, 150, 230);     // shop, retry
inline constexpr Color kUpgrade = Color::Rgb(230, 120, 30);  // upgrade, power retry
inline constexpr Color kDanger = Color::Rgb(220, 70, 70);    // close
// The action buttons over the characters: one colour per kind of action.
inline constexpr Color kKillAction = Color::Rgb(210, 36, 48);
inline constexpr Color kCleanAction = Color::Rgb(40, 140, 235);
inline constexpr Color kVentAction = Color::Rgb(60, 165, 95);
inline constexpr Color kDoorAction = Color::Rgb(240, 160, 20);
inline constexpr Color kScareAction = Color::Rgb(150, 70, 210);
inline constexpr Color kDangerPanel = Color::Rgb(170, 24, 32, 235);  // the banner of a coming loss
inline constexpr Color kGlow = Color::Rgb(255, 210, 60, 70);         // the halo behind a won item
inline constexpr Color kClear = Color(0, 0, 0, 0);
inline constexpr Color kLink = Color(1, 1, 1, 0.8f);               // captions of link buttons
inline constexpr Color kMoneyBar = Color::Rgb(58, 66, 104, 240);   // the money display in a reward screen's corner
inline constexpr Color kMask = Color(0.02f, 0.03f, 0.08f, 0.62f);  // dims a reward that cannot be taken yet
inline constexpr Color kPill = Color::Rgb(30, 20, 60, 215);        // behind an amount on a bright picture
inline constexpr Color kDisc = Color(1, 1, 1, 0.9f);               // behind an item's icon on a bright picture

// --- theme: anchors ---------------------------------------------------------
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1};
inline constexpr Vec2 kBottom{0.5f, 0};
inline constexpr Vec2 kLeft{0, 0.5f};
inline constexpr Vec2 kRight{1, 0.5f};
inline constexpr Vec2 kTopLeft{0, 1};
inline constexpr Vec2 kTopRight{1, 1};
inline constexpr Vec2 kBottomLeft{0, 0};
inline constexpr Vec2 kBottomRight{1, 0};

// --- theme: sizes -----------------------------------------------------------
inline constexpr float kCardCorner = 28;     // a card's rounded corners
inline constexpr float kButtonCorner = 26;   // a menu button's rounded corners
inline constexpr int kButtonFont = 30;       // a menu button's caption
inline constexpr int kSlabFont = 44;         // a slab button's caption
inline constexpr float kSlabCorner = 0.32f;  // a slab button's corners, as a share of its height

}  // namespace kit
