// The parents' corner's children (state/Family.h): a row of the device's children, the one the
// corner shows picked; a tap on another picks them, so that the corner's settings and report are
// theirs. Below it: add a child, step the picked child's name through a short list of names,
// step their picture and colour, and remove them, which asks again and acts only when held,
// like Start again. Last, a copy of the whole family's progress to keep or to move to a new
// device.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "platform/core/World.h"
#include "platform/text/Translations.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Widgets.h"
#include "state/Family.h"

namespace sv {

// The names a parent steps through: short, friendly, and fine for a family that does not read.
// The roster saves them in English; they are shown in the language in use (ShownChildName).
// TRANSLATORS: names a parent gives a child on the family page, shown on a button about 12
// letters wide; short and friendly.
inline constexpr std::string_view kChildNames[] = {
    TRC_NOOP("a child's name", "Big sister"), TRC_NOOP("a child's name", "Big brother"),
    TRC_NOOP("a child's name", "Little sister"), TRC_NOOP("a child's name", "Little brother"),
    TRC_NOOP("a child's name", "Oldest"), TRC_NOOP("a child's name", "Youngest"),
    TRC_NOOP("a child's name", "Twin one"), TRC_NOOP("a child's name", "Twin two"),
    TRC_NOOP("a child's name", "Star"), TRC_NOOP("a child's name", "Moon"),
    TRC_NOOP("a child's name", "Sun"), TRC_NOOP("a child's name", "Rainbow")};

// A saved name as shown: one of the list in the language in use, any other as it stands.
std::string ShownChildName(std::string_view saved);

// The name after `name` in the list (from one not in it, the first).
std::string_view NextChildName(std::string_view name);
// The first name of the list no child of `children` has.
std::string_view FreeChildName(std::span<const family::Child> children);

class FamilyPanel : public Component {
 public:
  struct Cell {
    Ref<SceneObject> button;  // hidden when the row has fewer children
    Ref<Image> face;          // the cell's colour
    Ref<SceneObject> tick;    // shown on the child the corner shows
    Ref<Label> name;
    Ref<SceneObject> picture;  // the character's face, drawn again when it changes
  };

  // --- set by the template ---
  std::array<Cell, family::kMostChildren> m_cells;
  std::function<void(Node* cell, int32_t picture)> m_drawPicture;  // the character's face in a cell
  std::function<Color(int32_t colour)> m_colourOf;
  Ref<SceneObject> m_addButton;     // hidden at six children
  Ref<SceneObject> m_removeButton;  // hidden for the only child
  Ref<SceneObject> m_confirmPanel;  // removing's second question
  Ref<HoldButton> m_removeHold;
  Ref<Slider> m_removeSlider;
  Ref<Label> m_noteLabel;  // how to remove, or that nothing changed
  Ref<HoldButton> m_loadHold;   // loading a copy replaces every child: it acts only when held
  Ref<Label> m_copyNoteLabel;   // how the copy went
  std::function<void()> m_onChanged;  // the corner's: the child it shows has changed

  // A cell of the row, 0..5 from the left.
  void Click_Cell(int32_t cell);
  void Click_Add();
  void Click_Name();
  void Click_Picture();
  void Click_Colour();
  void Click_Remove();
  void Held_Remove();
  void Tapped_Remove();
  void Click_RemoveNo();
  void Click_Close();
  // The family's copy (state/FamilyCopy.h): saved to a file (a download in the browser), and
  // loaded from one once held (the browser's file picker).
  void Click_SaveCopy();
  void Held_LoadCopy();
  void Tapped_LoadCopy();

  void Show();

 protected:
  void onEnable() override;
  void onFrame() override;

 private:
  const family::Child* Picked() const;
  void Changed();
  void Note(std::string text);
  void SetCopyNote(std::string text);

  std::vector<family::Child> m_children;
  bool m_waitingForCopy = false;
};

}  // namespace sv
