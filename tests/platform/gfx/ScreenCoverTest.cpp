#include "platform/gfx/ScreenCover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace sv::gfx {
namespace {

constexpr Vec2 kScreen(1280, 720);

struct Camera {
  Mat4 proj = glm::perspectiveLH_NO(glm::radians(60.0f), kScreen.x / kScreen.y, 0.3f, 300.0f);
  Mat4 view = glm::lookAtLH(Vec3(2, 9, -12), Vec3(0, 0, 4), Vec3(0, 1, 0));
  Mat4 viewProj() const { return proj * view; }
  Vec2 focal() const { return Vec2(proj[0][0], proj[1][1]); }
  // Where a point lands on the screen, in pixels from the top left; false behind the eye.
  bool pixel(Vec3 point, Vec2& at) const {
    const Vec4 clip = viewProj() * Vec4(point, 1.0f);
    if (clip.w <= 0.0f) return false;
    at = Vec2((clip.x / clip.w * 0.5f + 0.5f) * kScreen.x, (0.5f - clip.y / clip.w * 0.5f) * kScreen.y);
    return true;
  }
};

// The middle half of the screen, as a card over the town would cover it.
const Box kCard{Vec2(320, 180), Vec2(960, 540)};

TEST(ScreenCover, HidesOnlySpheresWhoseEveryPointLandsInsideABox) {
  const Camera camera;
  ScreenCover cover;
  cover.set({kCard}, kScreen, camera.viewProj(), camera.focal(), 0.0f);

  // Thousands of spheres about the view: whenever one is said to be hidden, points all over
  // its surface must land inside the card; and most of the small ones in the middle are hidden.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-15.0f, 15.0f), size(0.05f, 4.0f), unit(-1.0f, 1.0f);
  int hidden = 0;
  for (int i = 0; i < 4000; ++i) {
    const Vec3 center(across(random), across(random) * 0.3f, across(random) + 10.0f);
    const float radius = size(random);
    if (!cover.hides(center, radius)) continue;
    ++hidden;
    for (int k = 0; k < 200; ++k) {
      Vec3 direction(unit(random), unit(random), unit(random));
      if (glm::length(direction) < 1e-3f) continue;
      Vec2 at;
      ASSERT_TRUE(camera.pixel(center + glm::normalize(direction) * radius, at));
      ASSERT_TRUE(kCard.contains(at)) << "sphere at " << center.x << ", " << center.y << ", " << center.z << " r "
                                      << radius << " reaches " << at.x << ", " << at.y;
    }
  }
  EXPECT_GT(hidden, 200) << "the bound is too loose to hide anything";

  Vec2 middle;
  ASSERT_TRUE(camera.pixel(Vec3(0, 0, 4), middle));
  EXPECT_TRUE(kCard.contains(middle));
  EXPECT_TRUE(cover.hides(Vec3(0, 0, 4), 0.5f)) << "a small sphere in the middle of the card";
  EXPECT_FALSE(cover.hides(Vec3(0, 0, 4), 12.0f)) << "a sphere bigger than the card";
  EXPECT_FALSE(cover.hides(Vec3(2, 9, -12), 0.5f)) << "a sphere round the eye";
  EXPECT_FALSE(cover.hides(Vec3(2, 9, -20), 0.5f)) << "a sphere behind the eye";
}

TEST(ScreenCover, HidesNothingWithoutBoxesOrWhenTheMarginEatsThem) {
  const Camera camera;
  ScreenCover cover;
  cover.set({}, kScreen, camera.viewProj(), camera.focal(), 0.0f);
  EXPECT_FALSE(cover.hides(Vec3(0, 0, 4), 0.1f));
  cover.set({Box{Vec2(600, 340), Vec2(610, 350)}}, kScreen, camera.viewProj(), camera.focal(), 6.0f);
  EXPECT_TRUE(cover.empty());
  cover.set({kCard}, Vec2(0.0f), camera.viewProj(), camera.focal(), 0.0f);
  EXPECT_TRUE(cover.empty()) << "no framebuffer";
}

}  // namespace
}  // namespace sv::gfx
