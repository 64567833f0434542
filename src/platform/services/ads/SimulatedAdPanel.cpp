#include "platform/services/ads/SimulatedAdPanel.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/text/Translations.h"
#include "platform/ui/Rect.h"

namespace sv {
namespace {

// Bright and warm, like the rest of the game; kept here since the platform sees no game palette.
constexpr Color kBackdrop = Rgb(0x8fd3ff, 0.94f);
constexpr Color kCard = Rgb(0xfff6e0);
constexpr Color kBanner = Rgb(0xff8c42);
constexpr Color kSun = Rgb(0xffc93c);
constexpr Color kGreen = Rgb(0x5cc96b);
constexpr Color kInk = Rgb(0x2b2d42);
constexpr Color kWhite = Rgb(0xffffff);

constexpr Vec2 kCardSize{1200.0f, 760.0f};
constexpr float kBannerHeight = 150.0f;
constexpr Vec2 kCloseSize{360.0f, 160.0f};  // well above the 150 px a small finger needs

SceneObject& Element(World& world, const char* name, SceneObject& parent) {
  SceneObject& object = world.create(name, &parent.node());
  object.add<Rect>();
  return object;
}

Image& Face(SceneObject& object, Color color, float cornerRadius) {
  Image& image = object.add<Image>();
  image.color = color;
  image.cornerRadius = cornerRadius;
  return image;
}

Label& Text(SceneObject& object, std::string text, float fontSize, Color color) {
  Label& label = object.add<Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.align = TextAlign::Center;
  return label;
}

}  // namespace

SimulatedAdPanel SimulatedAdPanel::Build(World& world, int secondsLeft, std::function<void()> onClose) {
  SimulatedAdPanel panel;
  SceneObject& root = world.create(kRootName);
  Rect& screen = root.add<Rect>();
  screen.fill();
  screen.layer = kLayer;
  Panel& modal = root.add<Panel>();
  modal.backdrop = true;
  modal.backdropColor = kBackdrop;
  root.surviveSceneChanges();

  SceneObject& card = Element(world, "AdCard", root);
  card.get<Rect>()->pin({0.5f, 0.5f}, kCardSize);
  Face(card, kCard, 56.0f);

  SceneObject& banner = Element(world, "AdBanner", card);
  banner.get<Rect>()->fill({0.0f, 0.0f, 0.0f, kCardSize.y - kBannerHeight});
  Face(banner, kBanner, 56.0f);
  SceneObject& title = Element(world, "Label_AdTitle", banner);
  title.get<Rect>()->fill();
  // TRANSLATORS: the title of the card that stands in for a video ad (in builds without real
  // ads); about 16 letters of room, large.
  Text(title, Tr("Advertisement"), 88.0f, kWhite);
  for (float side : {0.0f, 1.0f}) {
    SceneObject& star = Element(world, "AdStar", banner);
    star.get<Rect>()->pin({side, 0.5f}, {110.0f, 110.0f}, {side == 0.0f ? 40.0f : -40.0f, 0.0f});
    Face(star, kSun, 0.0f).picture = "star";
  }

  SceneObject& message = Element(world, kMessageName, card);
  message.get<Rect>()->pin({0.5f, 0.0f}, {1100.0f, 90.0f}, {0.0f, kBannerHeight + 40.0f});
  // TRANSLATORS: on the stand-in ad card, above a big number of seconds in a circle below it
  // (the number is not part of this text); about 30 letters of room.
  panel.m_message = Ref<Label>(Text(message, Tr("This ad ends in"), 56.0f, kInk));

  SceneObject& dial = Element(world, "AdDial", card);
  dial.get<Rect>()->pin({0.5f, 0.0f}, {230.0f, 230.0f}, {0.0f, kBannerHeight + 150.0f});
  Face(dial, kSun, 115.0f);
  SceneObject& countdown = Element(world, kCountdownName, dial);
  countdown.get<Rect>()->fill();
  panel.m_countdown = Ref<Label>(Text(countdown, std::to_string(secondsLeft), 128.0f, kInk));

  SceneObject& close = Element(world, kCloseButtonName, card);
  close.get<Rect>()->pin({0.5f, 1.0f}, kCloseSize, {0.0f, -40.0f});
  Face(close, kGreen, kCloseSize.y * 0.28f);
  close.add<Button>().addListener(std::move(onClose));
  SceneObject& closeText = Element(world, "Text", close);
  closeText.get<Rect>()->fill();
  // TRANSLATORS: a button that closes a card or panel; about 8 letters of room.
  Text(closeText, Tr("Close"), 72.0f, kWhite);

  panel.m_root = Ref<SceneObject>(root);
  return panel;
}

void SimulatedAdPanel::showSecondsLeft(int seconds) {
  if (Label* label = m_countdown.get()) label->text = std::to_string(seconds);
}

void SimulatedAdPanel::showFinished() {
  if (Label* label = m_countdown.get()) {
    // TRANSLATORS: in the circle of the stand-in ad card, in place of the seconds once the ad has
    // ended; about 6 letters of room.
    label->text = Tr("Done!");
    label->fontSize = 64.0f;
  }
  // TRANSLATORS: on the stand-in ad card once it has ended; "Close" is the button below (keep
  // its word the same as that button's); about 45 letters of room.
  if (Label* label = m_message.get()) label->text = Tr("Thanks for watching! Tap Close to go back.");
}

void SimulatedAdPanel::remove() {
  if (SceneObject* root = m_root.get()) root->remove();
  m_root.reset();
}

}  // namespace sv
