#include "scenes/ChildrenTemplates.h"

#include <string>

#include "menus/ChildChooser.h"
#include "parents/FamilyPanel.h"
#include "platform/text/Translations.h"
#include "platform/ui/HoldButton.h"
#include "scenes/CharacterLooks.h"
#include "scenes/Layers.h"
#include "scenes/Palette.h"
#include "scenes/SpeakerButtons.h"
#include "scenes/StartMenuScene.h"
#include "scenes/kit/InterfaceKit.h"
#include "state/Family.h"

namespace sv {
namespace {

using kit::At;
using kit::Place;

constexpr float kCellWidth = 260.0f;
constexpr float kCellHeight = 360.0f;
constexpr float kGap = 24.0f;
constexpr float kFace = 200.0f;
constexpr Color kColours[] = {palette::kGreen, palette::kBlue, palette::kPurple,
                              palette::kOrange, palette::kTeal,  palette::kRed};

}  // namespace

Color ChildColour(int32_t colour) {
  return kColours[static_cast<size_t>(colour >= 0 && colour < family::kColours ? colour : 0)];
}

namespace {


// Above the parents' corner (its layer is 12) and below the loading screen.
constexpr int kFamilyLayer = 14;
constexpr float kRemoveHoldSeconds = 2.0f;
constexpr float kCornerCell = 230.0f;

// A face that acts only when held (a tap says how it works), with its caption.
HoldButton& HoldFace(World& world, const std::string& name, Node* parent, Place place, Color colour,
                     const std::string& caption, float fontSize, FamilyPanel& panel, void (FamilyPanel::*held)(),
                     void (FamilyPanel::*tapped)()) {
  Image& face = kit::Face(world, name, parent, place, colour, 40);
  HoldButton& button = face.object().add<HoldButton>();
  button.holdSeconds = kRemoveHoldSeconds;
  button.onHeld = [ref = Ref<FamilyPanel>(panel), held] {
    if (FamilyPanel* live = ref.get()) (live->*held)();
  };
  button.onTapped = [ref = Ref<FamilyPanel>(panel), tapped] {
    if (FamilyPanel* live = ref.get()) (live->*tapped)();
  };
  kit::Text(world, kit::LabelNameOf(name), &face.node(), Place{{0.5f, 0.5f}, place.size - Vec2(20.0f, 10.0f)},
            caption, fontSize, palette::kWhite);
  return button;
}

void RemoveConfirm(World& world, Node* screen, FamilyPanel& panel) {
  SceneObject& confirm = kit::Screen(world, "Panel_RemoveChild", true, kFamilyLayer + 1);
  confirm.node().setParent(screen, false);
  Image& card = kit::Face(world, "Card", &confirm.node(), Place{{0.5f, 0}, {1400, 560}, {0, 10}}, palette::kPanel, 60);
  Node* k = &card.node();
  kit::Text(world, "Text_RemoveSure", k, At(50, 15, 1300, 160),
            // TRANSLATORS: a parent's question before a child is removed from the device; two lines of
            // about 36 letters each (the line break is yours to place).
            Tr("Remove this child and erase\ntheir coins, town and report?"), 60, palette::kInk);
  panel.m_removeHold =
      // TRANSLATORS: a button held down for two seconds to remove the child; about 16 letters wide.
      HoldFace(world, "Button_RemoveChild_Hold", k, At(80, 190, 600, 160), palette::kRed, Tr("Hold to remove"), 60,
               panel, &FamilyPanel::Held_Remove, &FamilyPanel::Tapped_Remove);
  panel.m_removeSlider = kit::MakeSlider(world, "Slider_RemoveChild", k, At(80, 370, 600, 40), palette::kRed,
                                         palette::kWhite);
  Button& no =
      // TRANSLATORS: the answer that keeps the child (not removed); a button about 16 letters wide.
      kit::MakeButton(world, "Button_RemoveChild_No", k, At(720, 190, 600, 160), Tr("No, keep"), palette::kGreen, 60);
  kit::OnClick(no, panel, &FamilyPanel::Click_RemoveNo);
  panel.m_noteLabel = kit::Text(world, "Text_RemoveNote", k, At(50, 430, 1300, 100), "", 52, palette::kInk);
  panel.m_confirmPanel = confirm;
}

}  // namespace

Template FamilyPanelTemplate() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "Panel_Family", true, kFamilyLayer);
    FamilyPanel& panel = root.add<FamilyPanel>();
    panel.m_colourOf = ChildColour;
    panel.m_drawPicture = [&world](Node* cell, int32_t picture) {
      // Left of the tick, which sits in the cell's top right corner.
      FaceIcon(world, cell, Place{{0.5f, 0}, {140, 140}, {-25, 25}},
               kCharacterLooks[static_cast<size_t>(picture % kCharacterCount)]);
    };
    Image& card = kit::Face(world, "Card", &root.node(), Place{{0.5f, 0.5f}, {1800, 1020}}, palette::kPanel, 60);
    Node* c = &card.node();
    // TRANSLATORS: the title of the parents' panel of the device's children; about 28 letters.
    kit::Text(world, "Text_Family_Title", c, At(40, 20, 1200, 120), Tr("Children: tap one to set up"), 72,
              palette::kInk, TextAlign::Left);
    Button& close = kit::MakeButton(world, "Button_Family_Close", c, At(1800 - 330, 20, 300, 140),
                                    // TRANSLATORS: a button that closes a card; about 8 letters wide.
                                    TrC("closing a card", "Close"), palette::kRed, 60);
    kit::OnClick(close, panel, &FamilyPanel::Click_Close);
    for (int i = 0; i < family::kMostChildren; ++i) {
      const float x = 60.0f + static_cast<float>(i) * (kCornerCell + 50.0f);
      Image& face = kit::Face(world, "Button_Family_Child_" + std::to_string(i), c, At(x, 190, kCornerCell, 300),
                              palette::kGrey, 40);
      Button& button = face.object().add<Button>();
      kit::OnClick(button, panel, &FamilyPanel::Click_Cell, static_cast<int32_t>(i));
      FamilyPanel::Cell& cell = panel.m_cells[static_cast<size_t>(i)];
      cell.button = face.object();
      cell.face = face;
      cell.name = kit::Text(world, kit::LabelNameOf(face.object().name()), &face.node(),
                            Place{{0.5f, 1}, {kCornerCell - 10, 90}, {0, -10}}, "", 40, palette::kWhite);
      Image& tick = kit::Face(world, "Tick", &face.node(), Place{{1, 0}, {60, 60}, {-6, 6}}, palette::kWhite, 0);
      tick.picture = "check";
      cell.tick = tick.object();
    }
    const struct {
      const char* name;
      const char* caption;
      Color colour;
      void (FamilyPanel::*click)();
    } actions[] = {// TRANSLATORS: a parent's button that adds a child to the device; about 13 letters wide.
                   {"Add", TRC_NOOP("setting up a child", "Add a child"), palette::kGreen, &FamilyPanel::Click_Add},
                   // TRANSLATORS: a parent's button that changes the chosen child's name; about 8 letters wide.
                   {"Name", TRC_NOOP("setting up a child", "Name"), palette::kBlue, &FamilyPanel::Click_Name},
                   // TRANSLATORS: a parent's button that changes the chosen child's picture; about 8 letters wide.
                   {"Picture", TRC_NOOP("setting up a child", "Picture"), palette::kBlue, &FamilyPanel::Click_Picture},
                   // TRANSLATORS: a parent's button that changes the chosen child's colour; about 8 letters wide.
                   {"Colour", TRC_NOOP("setting up a child", "Colour"), palette::kBlue, &FamilyPanel::Click_Colour},
                   // TRANSLATORS: a parent's button that removes the chosen child; about 8 letters wide.
                   {"Remove", TRC_NOOP("setting up a child", "Remove"), palette::kRed, &FamilyPanel::Click_Remove}};
    float x = 60.0f;
    for (const auto& action : actions) {
      const float width = action.click == &FamilyPanel::Click_Add ? 420.0f : 290.0f;
      Button& button = kit::MakeButton(world, std::string("Button_Family_") + action.name, c, At(x, 560, width, 150),
                                       TrC("setting up a child", action.caption), action.colour, 52);
      kit::OnClick(button, panel, action.click);
      if (action.click == &FamilyPanel::Click_Add) panel.m_addButton = button.object();
      if (action.click == &FamilyPanel::Click_Remove) panel.m_removeButton = button.object();
      x += width + 30.0f;
    }
    // The family's copy, below the children's own buttons.
    // TRANSLATORS: a parent's button that saves a copy of the whole family's progress to a file;
    // about 13 letters wide.
    Button& save = kit::MakeButton(world, "Button_Family_SaveCopy", c, At(60, 740, 420, 150), Tr("Save a copy"),
                                   palette::kTeal, 52);
    kit::OnClick(save, panel, &FamilyPanel::Click_SaveCopy);
    panel.m_loadHold =
        HoldFace(world, "Button_Family_LoadCopy", c, At(510, 740, 560, 150), palette::kOrange,
                 // TRANSLATORS: a button held down to put a saved copy of the
                 // family's progress back; about 19 letters wide.
                 Tr("Hold to load a copy"), 50, panel, &FamilyPanel::Held_LoadCopy, &FamilyPanel::Tapped_LoadCopy);
    panel.m_copyNoteLabel = kit::Text(world, "Text_Family_Copy", c, At(1100, 740, 660, 150), "", 36, palette::kInk,
                                      TextAlign::Left);
    kit::Text(world, "Text_Family_Hint", c, At(60, 915, 1680, 80),
              // TRANSLATORS: a hint for parents under the row of children: the parents' corner shows the
              // settings and report of the child marked with a tick; one line of about 70 letters.
              Tr("The corner's settings and report are for the child with the tick."), 44, palette::kInk,
              TextAlign::Left);
    RemoveConfirm(world, &root.node(), panel);
    return root;
  });
}

Template ChildChooserTemplate(float speakAfter) {
  return Template([speakAfter](World& world) -> SceneObject& {
    const std::vector<family::Child> children = family::Children();
    SceneObject& root = kit::Screen(world, "Panel_Children", true);
    ChildChooser& chooser = root.add<ChildChooser>();
    chooser.m_speakAfter = speakAfter;
    const float rowWidth = static_cast<float>(children.size()) * (kCellWidth + kGap) - kGap;
    const float cardWidth = std::max(rowWidth + 80.0f, 900.0f);
    Image& card = kit::Face(world, "Card", &root.node(), Place{{0.5f, 0.5f}, {cardWidth, 620}}, palette::kPanel, 60);
    Node* c = &card.node();
    // TRANSLATORS: the start menu's question over the row of the device's children, shown and
    // read aloud to a child; about 15 letters.
    const std::string whoIsPlaying = Tr("Who is playing?");
    Label& question = kit::Text(world, "Text_Children_Question", c, Place{{0.5f, 0}, {700, 130}, {-60, 30}},
                                whoIsPlaying, 84, palette::kInk);
    chooser.m_questionLabel = question;
    AddSpeakerButton(world, "Speak_Children", c,
                     Place{{1, 0}, {kSpeakerButtonSize, kSpeakerButtonSize}, {-30, 20}}, question, false);
    std::string spoken = whoIsPlaying;
    float x = (cardWidth - rowWidth) * 0.5f;
    for (const family::Child& child : children) {
      Image& face = kit::Face(world, "Button_Child_" + std::to_string(child.slot), c,
                              Place{{0, 0}, {kCellWidth, kCellHeight}, {x, 210}}, ChildColour(child.colour), 50);
      Button& button = face.object().add<Button>();
      FaceIcon(world, &face.node(), Place{{0.5f, 0}, {kFace, kFace}, {0, 30}},
               kCharacterLooks[static_cast<size_t>(child.picture % kCharacterCount)]);
      kit::Text(world, kit::LabelNameOf(face.object().name()), &face.node(), Place{{0.5f, 1}, {kCellWidth, 100}, {0, -12}},
                child.name, 52, palette::kWhite);
      kit::OnClick(button, chooser, &ChildChooser::Click_Child, child.slot);
      // TRANSLATORS: spoken only: after "Who is playing?" the voice asks each child's name as a
      // question; {1} is the name.
      if (!child.name.empty()) spoken += " " + Fill(Tr("{1}?"), {child.name});

      x += kCellWidth + kGap;
    }
    chooser.m_spoken = spoken;
    return root;
  });
}

}  // namespace sv
