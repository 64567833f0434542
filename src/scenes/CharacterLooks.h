// The six characters the player can choose, by character number (0 is the default one): the
// name the selection panel shows and the colours of the menu's figure and of its face icon.
#pragma once

#include <array>

#include "platform/core/Color.h"

namespace sv {

struct CharacterLook {
  const char* name;
  Color skin;
  Color hair;
  Color shirt;
  Color trousers;
};

inline constexpr int kCharacterCount = 6;

inline constexpr std::array<CharacterLook, kCharacterCount> kCharacterLooks = {{
    {"Sunny", Rgb(0xffd9b3), Rgb(0x8a4b2a), Rgb(0xffb347), Rgb(0x4d9de0)},
    {"Milo", Rgb(0xf1c49a), Rgb(0x2b2d42), Rgb(0x5cc96b), Rgb(0x3a5a8c)},
    {"Luna", Rgb(0xffe0c7), Rgb(0xffd23f), Rgb(0x9b5de5), Rgb(0xef5b5b)},
    {"Kai", Rgb(0xc98e63), Rgb(0x1f1f2e), Rgb(0x4d9de0), Rgb(0xffc93c)},
    {"Rosa", Rgb(0xe8b48c), Rgb(0xb03a2e), Rgb(0xff6fae), Rgb(0x5cc96b)},
    {"Ben", Rgb(0x8d5b3c), Rgb(0x2b2d42), Rgb(0xef5b5b), Rgb(0x2b2d42)},
}};

}  // namespace sv
