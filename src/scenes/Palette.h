// The game's colours: bright, warm and easy to tell apart for children.
#pragma once

#include "platform/core/Color.h"

namespace sv::palette {

inline constexpr Color kSky = Rgb(0x8fd3ff);
inline constexpr Color kCream = Rgb(0xfff6e0);
inline constexpr Color kInk = Rgb(0x2b2d42);        // text on light panels
inline constexpr Color kWhite = Rgb(0xffffff);
inline constexpr Color kPanel = Rgb(0xfff6e0);      // panel faces
inline constexpr Color kPanelEdge = Rgb(0xf4a259);  // panel rims and title bars
inline constexpr Color kGreen = Rgb(0x5cc96b);      // yes, OK, right answers
inline constexpr Color kGreenDeep = Rgb(0x2a7036);  // right answers written on light panels
inline constexpr Color kRed = Rgb(0xef5b5b);        // wrong answers, close
inline constexpr Color kBlue = Rgb(0x4d9de0);       // neutral actions
inline constexpr Color kYellow = Rgb(0xffc93c);     // money, rewards
inline constexpr Color kPurple = Rgb(0x9b5de5);     // helps and ads
inline constexpr Color kOrange = Rgb(0xff8c42);
inline constexpr Color kTeal = Rgb(0x2bb5a8);       // building
inline constexpr Color kGrey = Rgb(0xb8bcc8);       // keys of the keypad
inline constexpr Color kShade = Rgb(0x101830, 0.55f);  // backdrop behind modal panels

}  // namespace sv::palette
