#include "scenes/SeeHowTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "challenges/SeeHowCanvas.h"
#include "platform/text/Translations.h"
#include "scenes/Palette.h"
#include "scenes/SpeakerButtons.h"
#include "scenes/kit/InterfaceKit.h"

namespace sv {
namespace {

using kit::At;
using kit::Place;

constexpr float kAreaWidth = 1700.0f;
constexpr float kAreaHeight = 540.0f;
constexpr Color kFaded = Rgb(0xb8bcc8, 0.4f);
constexpr Color kTakenAway = Rgb(0xef5b5b, 0.3f);
constexpr Color kEarlier = Rgb(0x6b6f80);  // lines of the working already done

// A box by its top-left corner inside the parent.

// The left edge of a label `width` wide centred on `x`, kept inside the area.
float CentredOn(float x, float width) { return std::clamp(x - width / 2, 0.0f, kAreaWidth - width); }

void Dot(World& world, Node& area, float centreX, float centreY, float side, Color color) {
  kit::Face(world, "Dot", &area, At(centreX - side / 2, centreY - side / 2, side, side), color, side / 2);
}

void PaintTenFrames(World& world, Node& area, const SeeHowStep& step) {
  constexpr float kCell = 120.0f, kPad = 10.0f, kGap = 100.0f;
  constexpr float kFrameWidth = 5 * kCell + 2 * kPad, kFrameHeight = 2 * kCell + 2 * kPad;
  const float left = (kAreaWidth - 2 * kFrameWidth - kGap) / 2, top = (kAreaHeight - kFrameHeight) / 2;
  for (int frame = 0; frame < 2; ++frame) {
    const float x0 = left + frame * (kFrameWidth + kGap);
    kit::Face(world, "Frame", &area, At(x0, top, kFrameWidth, kFrameHeight), palette::kPanelEdge, 24);
    for (int cell = 0; cell < 10; ++cell) {
      const float x = x0 + kPad + (cell % 5) * kCell, y = top + kPad + (cell / 5) * kCell;
      kit::Face(world, "Cell", &area, At(x + 5, y + 5, kCell - 10, kCell - 10), palette::kWhite, 16);
      const size_t index = static_cast<size_t>(frame * 10 + cell);
      const FrameDot dot = index < step.cells.size() ? step.cells[index] : FrameDot::Empty;
      if (dot == FrameDot::Empty) continue;
      const Color color = dot == FrameDot::First ? palette::kBlue : dot == FrameDot::Added ? palette::kOrange : kTakenAway;
      Dot(world, area, x + kCell / 2, y + kCell / 2, 86, color);
    }
  }
}

void PaintNumberLine(World& world, Node& area, const SeeHowPicture& picture, const SeeHowStep& step) {
  constexpr float kLeft = 90.0f, kRight = 1610.0f, kLineY = 390.0f;
  const double span = static_cast<double>(picture.lineTo - picture.lineFrom);
  auto xOf = [&](int64_t value) {
    return kLeft + static_cast<float>((value - picture.lineFrom) / span) * (kRight - kLeft);
  };
  kit::Face(world, "Line", &area, At(kLeft - 20, kLineY - 5, kRight - kLeft + 40, 10), palette::kInk, 5);
  int64_t tick = 10;
  while (span / tick > 40) tick *= 10;
  const int64_t ticks = static_cast<int64_t>(span) / tick;
  const int64_t labelEvery = tick * std::max<int64_t>(1, (ticks + 9) / 10);
  for (int64_t value = picture.lineFrom; value <= picture.lineTo; value += tick) {
    kit::Face(world, "Tick", &area, At(xOf(value) - 3, kLineY - 18, 6, 36), palette::kInk, 3);
    if ((value - picture.lineFrom) % labelEvery == 0)
      kit::Text(world, "Text_Tick", &area, At(CentredOn(xOf(value), 180), kLineY + 28, 180, 56), std::to_string(value), 44,
                palette::kInk);
  }
  for (const NumberHop& hop : step.hops) {
    const int64_t size = hop.to > hop.from ? hop.to - hop.from : hop.from - hop.to;
    const Color color = size >= 100 ? palette::kPurple : size >= 10 ? palette::kOrange : palette::kBlue;
    const float x0 = std::min(xOf(hop.from), xOf(hop.to)), x1 = std::max(xOf(hop.from), xOf(hop.to));
    const float width = std::max(8.0f, x1 - x0 - 4);
    kit::Face(world, "Hop", &area, At(x0 + 2, kLineY - 90, width, 56), color, std::min(28.0f, width / 2));
  }
  const int64_t from = step.hops.empty() ? step.at : step.hops.front().from;
  Dot(world, area, xOf(from), kLineY, 40, palette::kGreen);
  if (from != step.at)
    kit::Text(world, "Text_Start", &area, At(CentredOn(xOf(from), 240), kLineY - 190, 240, 90), std::to_string(from), 72,
              palette::kGreenDeep);
  Dot(world, area, xOf(step.at), kLineY, 56, palette::kRed);
  kit::Text(world, "Text_At", &area, At(CentredOn(xOf(step.at), 400), kLineY - 300, 400, 120), std::to_string(step.at), 96,
            palette::kRed);
}

void PaintArray(World& world, Node& area, const SeeHowPicture& picture, const SeeHowStep& step) {
  if (picture.rows <= 0 || picture.columns <= 0) {  // no rows, or rows of nothing: no dots at all
    kit::Text(world, "Text_NoDots", &area, At(0, 0, kAreaWidth, kAreaHeight), "0", 300, kEarlier);
    return;
  }
  constexpr float kCountWidth = 180.0f;  // room right of the rows for the running count
  const float pitch = std::min({(1600.0f - 2 * kCountWidth) / picture.columns, 520.0f / picture.rows, 110.0f});
  const float left = (kAreaWidth - pitch * picture.columns) / 2, top = (kAreaHeight - pitch * picture.rows) / 2;
  for (int32_t row = 0; row < picture.rows; ++row) {
    for (int32_t column = 0; column < picture.columns; ++column)
      Dot(world, area, left + (column + 0.5f) * pitch, top + (row + 0.5f) * pitch, pitch * 0.78f,
          row < step.filled ? palette::kBlue : kFaded);
    if (step.counted && row < step.filled)
      kit::Text(world, "Text_Count", &area, At(left + picture.columns * pitch + 20, top + row * pitch, kCountWidth, pitch),
                std::to_string((row + 1) * picture.columns), std::min(64.0f, pitch * 0.9f), palette::kInk,
                TextAlign::Left);
  }
}

void PaintGroups(World& world, Node& area, const SeeHowPicture& picture, const SeeHowStep& step) {
  const int32_t groups = picture.rows;
  if (groups <= 0) return;
  const int32_t perLine = std::min(groups, 5), lines = (groups + 4) / 5;
  const float width = std::min(300.0f, 1660.0f / perLine - 24), height = lines == 1 ? 400.0f : 250.0f;
  const int32_t columns = std::max(1, std::min(4, static_cast<int32_t>(std::ceil(std::sqrt(picture.columns)))));
  const int32_t rows = std::max(1, (picture.columns + columns - 1) / columns);
  const float pitch = std::min({(width - 24) / columns, (height - 24) / rows, 80.0f});
  const float top = (kAreaHeight - lines * height - (lines - 1) * 24) / 2;
  for (int32_t group = 0; group < groups; ++group) {
    const int32_t line = group / 5, inLine = std::min(perLine, groups - line * 5);
    const float x0 = (kAreaWidth - inLine * width - (inLine - 1) * 24) / 2 + (group % 5) * (width + 24);
    const float y0 = top + line * (height + 24);
    kit::Face(world, "Group", &area, At(x0, y0, width, height), palette::kPanelEdge, 40);
    kit::Face(world, "Inside", &area, At(x0 + 8, y0 + 8, width - 16, height - 16), palette::kWhite, 34);
    const float dotsLeft = x0 + (width - pitch * columns) / 2, dotsTop = y0 + (height - pitch * rows) / 2;
    for (int32_t dot = 0; dot < step.filled; ++dot)
      Dot(world, area, dotsLeft + (dot % columns + 0.5f) * pitch, dotsTop + (dot / columns + 0.5f) * pitch,
          pitch * 0.78f, palette::kOrange);
  }
}

void PaintWorking(World& world, Node& area, const SeeHowPicture& picture, size_t upTo) {
  constexpr size_t kLines = 5;
  constexpr float kLine = 106.0f;
  const size_t first = upTo + 1 > kLines ? upTo + 1 - kLines : 0;
  for (size_t i = first; i <= upTo; ++i) {
    const SeeHowStep& step = picture.steps[i];
    const float y = 4 + static_cast<float>(i - first) * kLine;
    const Color ink = i == upTo ? palette::kInk : kEarlier;
    if (step.part.empty()) {
      kit::Text(world, "Text_Working", &area, At(0, y, kAreaWidth, kLine - 8), step.text, 76, ink);
      continue;
    }
    Image& pill = kit::Face(world, "Part", &area, At(60, y, 620, kLine - 10), i == upTo ? palette::kYellow : palette::kCream, 40);
    kit::Text(world, "Text_Part", &pill.node(), Place{{0.5f, 0.5f}, {580, kLine - 14}},
              step.part + " = " + std::to_string(step.value), 62, ink);
    kit::Text(world, "Text_Working", &area, At(720, y, 960, kLine - 8), step.text, 76, ink, TextAlign::Left);
  }
}

}  // namespace

void PaintSeeHowStep(World& world, Node& area, const SeeHowPicture& picture, size_t step) {
  if (step >= picture.steps.size()) return;
  const SeeHowStep& shown = picture.steps[step];
  switch (picture.kind) {
    case SeeHowKind::TenFrame: PaintTenFrames(world, area, shown); break;
    case SeeHowKind::NumberLine: PaintNumberLine(world, area, picture, shown); break;
    case SeeHowKind::Array: PaintArray(world, area, picture, shown); break;
    case SeeHowKind::EqualGroups: PaintGroups(world, area, picture, shown); break;
    case SeeHowKind::Steps: PaintWorking(world, area, picture, step); break;
    case SeeHowKind::None: break;
  }
}

Template SeeHowScreenTemplate() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "SeeHow", true);
    SeeHowCanvas& canvas = root.add<SeeHowCanvas>();
    canvas.m_paint = PaintSeeHowStep;
    Image& panel = kit::Face(world, "Panel", &root.node(), Place{{0.5f, 0.5f}, {1800, 1020}}, palette::kPanel, 60);
    Node* inside = &panel.node();
    canvas.m_questionLabel =
        kit::Text(world, "Text_SeeHow_Question", inside, Place{{0.5f, 0}, {1500, 130}, {0, 15}}, "", 100, palette::kInk);
    canvas.m_Object_Picture = kit::Element(world, "Picture", inside, Place{{0.5f, 0}, {kAreaWidth, kAreaHeight}, {0, 150}});
    Label& words = kit::Text(world, "Text_SeeHow_Words", inside, Place{{0.5f, 0}, {1700, 140}, {0, 695}}, "", 56,
                             palette::kInk);
    canvas.m_Text_Words = words;
    AddSpeakerButton(world, "SeeHow_Speak", inside, Place{{0, 1}, {kSpeakerButtonSize, kSpeakerButtonSize}, {50, -25}},
                     words, false);
    Button& next = kit::MakeButton(world, "Button_SeeHow_Next", inside, Place{{1, 1}, {400, 150}, {-440, -25}},
                                   // TRANSLATORS: the button that shows the next step of a worked question's picture;
                                   // about 10 letters wide.
                                   TrC("the next step", "Next"), palette::kGreen, 72);
    Button& close = kit::MakeButton(world, "Button_SeeHow_Close", inside, Place{{1, 1}, {340, 150}, {-50, -25}},
                                    // TRANSLATORS: a button that closes a card; about 8 letters wide.
                                    TrC("closing a card", "Close"), palette::kRed, 72);
    canvas.m_Button_Next = next;
    kit::OnClick(next, canvas, &SeeHowCanvas::Click_Button_Next);
    kit::OnClick(close, canvas, &SeeHowCanvas::Click_Button_Close);
    return root;
  });
}

void AddSeeHowList(World& world, SceneObject& root) {
  SeeHowList& list = root.add<SeeHowList>();
  list.m_seeHowScreen = SeeHowScreenTemplate();
  constexpr float kTop = 25.0f, kPitch = 255.0f;
  // Beside the result panel (1100 wide, centred), inside 1920 reference pixels at every aspect.
  Image& card = kit::Face(world, "SeeHowList", &root.node(), Place{{0.5f, 0.5f}, {380, kTop + 3 * kPitch}, {760, 0}}, palette::kPanel, 50);
  list.m_Object_List = card.object();
  for (size_t row = 0; row < SeeHowList::kShown; ++row) {
    const std::string number = std::to_string(row);
    list.m_listHeights[row] = kTop + (row + 1) * kPitch;
    SceneObject& holder =
        kit::Element(world, "SeeHow_Row_" + number, &card.node(), Place{{0.5f, 0}, {350, 240}, {0, kTop + row * kPitch}});
    list.m_rows[row] = holder;
    list.m_questions[row] = kit::Text(world, "Text_Missed_" + number, &holder.node(), Place{{0.5f, 0}, {350, 76}}, "",
                                      54, palette::kInk);
    Button& button = kit::MakeButton(world, "Button_SeeHow_" + number, &holder.node(),
                                     // TRANSLATORS: a button under a missed question beside the
                                     // result panel: it opens pictures that show how the question is
                                     // worked out; about 9 letters wide.
                                     Place{{0.5f, 0}, {330, 150}, {0, 82}}, Tr("See how"), palette::kBlue, 64);

    kit::OnClick(button, list, &SeeHowList::Click_Button_SeeHow, static_cast<int>(row));
  }
  card.object().setActive(false);
}

}  // namespace sv
