// The interface's plain widgets. They are data: the renderer draws them as they stand and the
// game sets their fields. Each sits on an object that also has a Rect.
#pragma once

#include <string>

#include "platform/core/DataOnly.h"
#include "platform/core/Color.h"
#include "platform/core/World.h"

namespace sv {

// A picture: the name of one of the game's drawn icons ("star", "cross", "coin", ...), or the
// empty name for a plain coloured shape.
using Picture = std::string;

enum class TextAlign { Left, Center, Right };

class Label : public DataOnly<Label> {
 public:
  std::string text;
  float fontSize = 48.0f;  // reference pixels
  Color color{0.2f, 0.2f, 0.25f, 1.0f};
  TextAlign align = TextAlign::Center;
};

class Image : public DataOnly<Image> {
 public:
  Picture picture;
  Color color;
  float cornerRadius = 0.0f;  // reference pixels; rounded panels and buttons
};

// A mark that is either on or off; its mark image (the toggle's graphic) shows only when on.
class Toggle : public DataOnly<Toggle> {
 public:
  bool isOn = false;
  Ref<Image> graphic;
};

class Slider : public DataOnly<Slider> {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value() const { return m_value; }
  void setValue(float value) { m_value = value < minValue ? minValue : (value > maxValue ? maxValue : value); }
  // 0..1 along the bar
  float fraction() const { return maxValue > minValue ? (m_value - minValue) / (maxValue - minValue) : 0.0f; }

 private:
  float m_value = 0.0f;
};

// A top-level panel. With a backdrop it is modal: taps and joystick touches never reach what
// lies beneath it.
class Panel : public DataOnly<Panel> {
 public:
  bool backdrop = true;
  Color backdropColor{0.05f, 0.05f, 0.15f, 0.55f};
};

}  // namespace sv
