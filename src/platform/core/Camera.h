// Where the 3D view is seen from, and the light and air of the scene it shows. Pure data: scenes
// create it headless, and the renderer draws each frame from the first active Camera (in
// creation order), placed at its node and looking along the node's forward() (+Z) with the
// node's up() (+Y) up and right() (+X) to the right of the screen.
//
// Colours are display colours, as the palettes are written. With no active Camera the renderer
// still paints the default sky, so a scene of interface panels only never shows black.
#pragma once

#include "platform/core/DataOnly.h"
#include "platform/core/Drawables.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"

namespace sv {

class Camera : public DataOnly<Camera> {
 public:
  float fieldOfView = 50.0f;  // vertical, degrees
  float nearClip = 0.3f;      // world units
  float farClip = 200.0f;

  // Sky: a gradient from the horizon up to the top of the dome.
  Color skyTop = Rgb(0x4fb3ff);
  Color skyHorizon = Rgb(0xcdeeff);

  // Distance fog (from the camera): nothing at fogStart, full fogColor at fogEnd. Keep it
  // the horizon's colour so far things melt into the sky.
  Color fogColor = Rgb(0xcdeeff);
  float fogStart = 35.0f;
  float fogEnd = 110.0f;

  // The way sunlight travels (from the sun down to the ground); need not be normalized.
  Vec3 sunDirection{0.5f, -1.0f, 0.75f};
  // Light adds up: a face in full sun gets ambient + sunColor, so the two together should come
  // to about white on the ground, or bright colours wash out.
  Color sunColor = Rgb(0xccbca0);
  // Light from the sky that reaches every surface, shadowed or not. Faces turned to the ground
  // get a warmer, dimmer share of it.
  Color ambient = Rgb(0x75859f);

  // Half the width of the square, centred where the view meets the ground, inside which
  // objects cast shadows (world units). Smaller gives sharper shadows.
  float shadowDistance = 16.0f;

 protected:
  void onCreate() override { world().service<Drawables>().track(*this); }
};

}  // namespace sv
