#pragma once

#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace sv {

// Takes its own object away a little while after it starts. The title popup's own way of going
// away: BuilderCreator only clones the popup and sets its text, so the popup times itself, on
// game time (a paused game keeps it up until play resumes).
class TitlePopup : public Component {
 public:
  static constexpr float kShowSeconds = 2.0f;

  void Close() { object().remove(); }

 protected:
  void onStart() override { callLater("Close", kShowSeconds); }
  std::span<const NamedMethod> namedMethods() const override {
    static const NamedMethod methods[] = {CallableByName<&TitlePopup::Close>("Close")};
    return methods;
  }
};

// The title popup: a top-level screen "TitlePopup" without a backdrop, so taps go on reaching
// what lies beneath it. Child 0 "Stars" holds two stars behind the banner's ends; child 1 is
// the banner "Banner", whose child 0 "Text_Title" is the Label that receives the message.
Template TitlePopupTemplate();

}  // namespace sv
