#include "parents/FamilyPanel.h"

#include <algorithm>

#include "platform/services/FileExchange.h"
#include "state/FamilyCopy.h"

namespace sv {

std::string_view NextChildName(std::string_view name) {
  const auto at = std::find(std::begin(kChildNames), std::end(kChildNames), name);
  if (at == std::end(kChildNames) || at + 1 == std::end(kChildNames)) return kChildNames[0];
  return *(at + 1);
}

std::string_view FreeChildName(std::span<const family::Child> children) {
  for (std::string_view name : kChildNames)
    if (std::none_of(children.begin(), children.end(), [&](const family::Child& c) { return c.name == name; }))
      return name;
  return kChildNames[0];
}

std::string ShownChildName(std::string_view saved) {
  if (std::find(std::begin(kChildNames), std::end(kChildNames), saved) == std::end(kChildNames))
    return std::string(saved);
  return TrC("a child's name", saved);
}

void FamilyPanel::onEnable() {
  Click_RemoveNo();
  Show();
}

void FamilyPanel::onFrame() {
  if (Slider* bar = m_removeSlider.get())
    if (HoldButton* hold = m_removeHold.get()) bar->setValue(hold->progress());
  if (!m_waitingForCopy) return;
  std::string bytes;
  switch (TakePickedFile(bytes)) {
    case FilePick::Waiting:
      return;
    case FilePick::Ready: {
      const CopyLoad outcome = LoadFamilyCopy(bytes);
      SetCopyNote(CopyLoadInWords(outcome));
      if (outcome == CopyLoad::Loaded) Changed();
      break;
    }
    case FilePick::Failed:
    case FilePick::Nothing:
      // TRANSLATORS: the family page, under "Load a copy": the parent picked no file, or it could not be read.
      SetCopyNote(Tr("No copy was loaded: nothing changed."));
      break;
  }
  m_waitingForCopy = false;
}

void FamilyPanel::SetCopyNote(std::string text) {
  if (Label* note = m_copyNoteLabel.get()) note->text = std::move(text);
}

void FamilyPanel::Click_SaveCopy() {
  const std::string where = FileExchangePath(kFamilyCopyFileName);
  if (!OfferFile(kFamilyCopyFileName, FamilyCopyText())) {
    // TRANSLATORS: the family page, under "Save a copy" of every child's progress.
    SetCopyNote(Tr("The copy could not be saved."));
    return;
  }
  if (where.empty()) {
    // TRANSLATORS: the family page, under "Save a copy", in a browser: the file went to the downloads.
    SetCopyNote(Tr("The copy is in your downloads."));
    return;
  }
  // TRANSLATORS: the family page, under "Save a copy"; {1} is the file's full path.
  SetCopyNote(Fill(Tr("The copy is saved as {1}"), {where}));
}

void FamilyPanel::Held_LoadCopy() {
  if (m_waitingForCopy) return;
  SetCopyNote("");
  m_waitingForCopy = true;
  RequestFile(kFamilyCopyFileName, kLargestFamilyCopy);
}

void FamilyPanel::Tapped_LoadCopy() {
  // TRANSLATORS: the family page, after a tap on "Load a copy": only a long press loads.
  SetCopyNote(Tr("Hold to load a copy: it replaces every child here."));
}

const family::Child* FamilyPanel::Picked() const {
  for (const family::Child& child : m_children)
    if (child.slot == family::PlayingSlot()) return &child;
  return nullptr;
}

void FamilyPanel::Show() {
  m_children = family::Children();
  for (size_t i = 0; i < m_cells.size(); ++i) {
    const Cell& cell = m_cells[i];
    SceneObject* button = cell.button.get();
    if (!button) continue;
    button->setActive(i < m_children.size());
    if (i >= m_children.size()) continue;
    const family::Child& child = m_children[i];
    if (Image* face = cell.face.get()) face->color = m_colourOf ? m_colourOf(child.colour) : face->color;
    if (Label* name = cell.name.get()) name->text = ShownChildName(child.name);
    if (SceneObject* tick = cell.tick.get()) tick->setActive(child.slot == family::PlayingSlot());
    if (SceneObject* old = cell.picture.get()) old->remove();
    if (m_drawPicture) {
      m_drawPicture(&button->node(), child.picture);
      const std::vector<Node*>& parts = button->node().children();
      if (!parts.empty()) m_cells[i].picture = parts.back()->object();
    }
  }
  if (SceneObject* add = m_addButton.get()) add->setActive(m_children.size() < static_cast<size_t>(family::kMostChildren));
  if (SceneObject* remove = m_removeButton.get()) remove->setActive(m_children.size() > 1);
}

void FamilyPanel::Changed() {
  Show();
  if (m_onChanged) m_onChanged();
}

void FamilyPanel::Note(std::string text) {
  if (Label* note = m_noteLabel.get()) note->text = std::move(text);
}

void FamilyPanel::Click_Cell(int32_t cell) {
  if (cell < 0 || static_cast<size_t>(cell) >= m_children.size()) return;
  if (family::SwitchTo(m_children[static_cast<size_t>(cell)].slot)) Changed();
}

void FamilyPanel::Click_Add() {
  const int32_t next = static_cast<int32_t>(m_children.size());
  const auto slot = family::AddChild(next % family::kPictures, next % family::kColours,
                                     std::string(FreeChildName(m_children)));
  // The corner goes on with the new child, whose settings a parent sets next.
  if (slot && family::SwitchTo(*slot)) Changed();
}

void FamilyPanel::Click_Name() {
  if (const family::Child* child = Picked())
    if (family::RenameChild(child->slot, std::string(NextChildName(child->name)))) Changed();
}

void FamilyPanel::Click_Picture() {
  if (const family::Child* child = Picked())
    if (family::RepictureChild(child->slot, (child->picture + 1) % family::kPictures, child->colour)) Changed();
}

void FamilyPanel::Click_Colour() {
  if (const family::Child* child = Picked())
    if (family::RepictureChild(child->slot, child->picture, (child->colour + 1) % family::kColours)) Changed();
}

void FamilyPanel::Click_Remove() {
  if (m_children.size() < 2) return;
  Note("");
  if (SceneObject* confirm = m_confirmPanel.get()) confirm->setActive(true);
}

void FamilyPanel::Held_Remove() {
  const family::Child* child = Picked();
  if (!child || !family::RemoveChild(child->slot)) {
    // TRANSLATORS: the family page's remove card, when the store refused the removal.
    Note(Tr("Progress can't be saved right now: nothing was removed."));
    return;
  }
  Click_RemoveNo();
  Changed();
}

void FamilyPanel::Tapped_Remove() {
  // TRANSLATORS: the family page's remove card, after a tap on the remove button: only a long press removes.
  Note(Tr("Hold the button to remove"));
}

void FamilyPanel::Click_RemoveNo() {
  if (SceneObject* confirm = m_confirmPanel.get()) confirm->setActive(false);
  Note("");
}

void FamilyPanel::Click_Close() { object().remove(); }

}  // namespace sv
