#include "scenes/kit/InterfaceKit.h"

#include <string_view>

#include "scenes/Palette.h"

namespace sv::kit {

SceneObject& Element(World& world, std::string name, Node* parent, Place place) {
  SceneObject& object = world.create(std::move(name), parent);
  object.add<Rect>().pin(place.anchor, place.size, place.offset);
  return object;
}

SceneObject& Screen(World& world, std::string name, bool backdrop, int layer) {
  SceneObject& object = world.create(std::move(name));
  Rect& rect = object.add<Rect>();
  rect.fill();
  rect.layer = layer;
  Panel& panel = object.add<Panel>();
  panel.backdrop = backdrop;
  panel.backdropColor = palette::kShade;
  return object;
}

Image& Face(World& world, std::string name, Node* parent, Place place, Color color, float radius) {
  SceneObject& object = Element(world, std::move(name), parent, place);
  Image& image = object.add<Image>();
  image.color = color;
  image.cornerRadius = radius;
  return image;
}

Label& Text(World& world, std::string name, Node* parent, Place place, std::string text, float fontSize,
            Color color, TextAlign align) {
  SceneObject& object = Element(world, std::move(name), parent, place);
  Label& label = object.add<Label>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.align = align;
  return label;
}

std::string LabelNameOf(const std::string& owner) {
  constexpr std::string_view kButton = "Button_";
  if (owner.size() > kButton.size() && owner.compare(0, kButton.size(), kButton) == 0)
    return "Text_" + owner.substr(kButton.size());
  return "Text_" + owner;
}

Button& MakeButton(World& world, std::string name, Node* parent, Place place, std::string text, Color color,
                   float fontSize, Picture picture) {
  Image& face = Face(world, std::move(name), parent, place, color, place.size.y * 0.28f);
  SceneObject& object = face.object();
  Button& button = object.add<Button>();
  const bool hasPicture = !picture.empty();
  const bool hasText = !text.empty() || !hasPicture;
  // With both, the icon sits at the left and the caption fills the rest.
  const float iconSide = place.size.y * 0.7f;
  const float gap = place.size.y * 0.15f;
  if (hasPicture) {
    const Place iconPlace = hasText ? Place{{0, 0.5f}, Vec2(iconSide), {gap, 0}} : Place{{0.5f, 0.5f}, Vec2(iconSide)};
    Image& icon = Face(world, "Icon", &object.node(), iconPlace, palette::kWhite, 0);
    icon.picture = std::move(picture);
    button.icon = Ref<Image>(icon);
  }
  if (hasText) {
    const float left = hasPicture ? gap + iconSide : 0.0f;
    button.caption = Ref<Label>(Text(world, LabelNameOf(object.name()), &object.node(),
                                     Place{{1, 0.5f}, {place.size.x - left, place.size.y}}, std::move(text), fontSize,
                                     palette::kWhite));
  }
  return button;
}

Toggle& MakeToggle(World& world, std::string name, Node* parent, Place place, Picture markPicture) {
  SceneObject& object = Element(world, std::move(name), parent, place);
  Toggle& toggle = object.add<Toggle>();
  Image& background = Face(world, "Background", &object.node(), Place{{0.5f, 0.5f}, place.size},
                           palette::kWhite, place.size.y * 0.5f);
  Image& mark = Face(world, "Checkmark", &background.node(), Place{{0.5f, 0.5f}, place.size * 0.8f},
                     palette::kWhite, 0);
  mark.picture = std::move(markPicture);
  toggle.graphic = Ref<Image>(mark);
  return toggle;
}

Slider& MakeSlider(World& world, std::string name, Node* parent, Place place, Color fill, Color back) {
  Image& track = Face(world, std::move(name), parent, place, back, place.size.y * 0.5f);
  Slider& slider = track.object().add<Slider>();
  Image& bar = Face(world, "Fill", &track.node(), Place{{0.5f, 0.5f}, place.size}, fill, place.size.y * 0.5f);
  (void)bar;
  return slider;
}

}  // namespace sv::kit
