// The start menu's controller: reloads the saved progress each time the menu opens (and on a new
// installation asks the child's age, menus/FirstStart.h), offers the money gift only while its
// advertisement is ready, and leads to the town (through the loading screen), the character
// selection, the gift panel and the game's page in the store.
#pragma once

#include <functional>
#include <string>

#include "menus/UIBase.h"
#include "platform/core/Template.h"

namespace sv {

class UIStart : public UIBase {
 public:
  Template m_shopTemplate;           // the character selection panel
  Template m_giftTemplate;           // the gift panel
  Ref<SceneObject> m_giftButton;     // shown only while the start-gift ad is loaded
  Ref<SceneObject> m_characterMove;  // the menu's character, hidden when Play is pressed
  Template m_parentsGateTemplate;    // the grown-ups' question before the corner and the store link
  Template m_parentsCornerTemplate;  // the parents' settings and report
  Template m_canvas_Age;             // the first start's "How old are you?" (menus/AgeCard.h)
  Template m_childChooser;           // "Who is playing?" (menus/ChildChooser.h)
  Ref<SceneObject> m_notMeButton;    // shown while several children share the device

  void Click_Button_Play(std::string str);
  void Click_Button_Shop();
  void Click_Button_Gift();
  // Opens the game's page in the store app ("market://details?id=" + the application id), once a
  // grown-up has answered the parents' gate. An application id that is not a package name is
  // logged and no link is opened.
  void Click_button_Rate();
  // The parents' corner, behind the same gate.
  void Click_Button_Parents();
  // Back to "Who is playing?".
  void Click_Button_NotMe();

 protected:
  void onStart() override;
  void onFrame() override;

 private:
  void UpdateGiftButton();
  void OpenChooser();
  // Once the child is known: their character on the stage, their age question when new.
  void ChildKnown();
  // The corner may add, pick or remove children while the menu stands: it follows.
  void FollowFamily();
  // Texts that changed language since the menu was built (a parent's choice, or a catalogue
  // arriving on the web after the start) build the menu again, once no grown-ups' panel is open.
  void FollowTexts();

  int32_t m_knownSlot = -1;       // the child the menu was last set up for
  uint32_t m_textsVersion = 0;    // the texts the menu was built with
  Ref<SceneObject> m_ageCard;     // the open age question, if any
  // Clones the gate; `passed` runs once its question is answered.
  void OpenGate(std::function<void()> passed);
};

// The store link for an application id: "market://details?id=" followed by the id, or the empty
// text (with a log line) when the id is not a well-formed package name.
std::string StoreLinkFor(const std::string& applicationId);

}  // namespace sv
