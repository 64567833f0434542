#include "scenes/ParentsTemplates.h"

#include <string>

#include "parents/FactGrid.h"
#include "parents/ParentsCorner.h"
#include "parents/ParentsGate.h"
#include "parents/ProgressReport.h"
#include "platform/text/Translations.h"
#include "scenes/ChildrenTemplates.h"
#include "scenes/LanguageTemplates.h"
#include "scenes/Palette.h"
#include "scenes/kit/InterfaceKit.h"
#include "state/Languages.h"
#include "state/ParentSettings.h"

namespace sv {
namespace {

using kit::At;
using kit::Place;

// Above the menu and its other panels, below the loading screen.
constexpr int kParentsLayer = 12;
// A value not in use: dim, so the green one in use stands out, yet its white caption readable.
constexpr Color kUnpicked = Rgb(0x8a90a6);
// Long enough that no tap, nor a thumb resting by chance, erases; short enough for a parent.
constexpr float kEraseHoldSeconds = 2.0f;


// --- the gate ---------------------------------------------------------------------------------

void GateKeypad(World& world, Node* panel, ParentsGate& gate) {
  constexpr float kKeyWidth = 200.0f;
  constexpr float kKeyHeight = 150.0f;
  constexpr float kGap = 30.0f;
  constexpr float kLeft = 75.0f;
  for (int digit = 0; digit < 10; ++digit) {
    const int slot = digit == 0 ? 9 : digit - 1;  // 1..9 then 0, as on a phone's keypad row
    const float x = kLeft + static_cast<float>(slot % 5) * (kKeyWidth + kGap);
    const float y = 470.0f + static_cast<float>(slot / 5) * (kKeyHeight + 25.0f);
    Button& key = kit::MakeButton(world, "Button_Gate_" + std::to_string(digit), panel, At(x, y, kKeyWidth, kKeyHeight),
                                  std::to_string(digit), palette::kBlue, 84);
    kit::OnClick(key, gate, &ParentsGate::Click_Digit, digit);
    gate.m_keys.push_back({key, palette::kBlue});
  }
  Button& clear =
      kit::MakeButton(world, "Button_Gate_Clear", panel, At(kLeft, 830, 300, 150),
                      // TRANSLATORS: the grown-ups' gate's key that rubs out the typed answer; about 8 letters wide.
                      TrC("the keypad's key", "Clear"), palette::kOrange, 64);
  kit::OnClick(clear, gate, &ParentsGate::Click_Clear);
  Button& ok = kit::MakeButton(world, "Button_Gate_OK", panel, At(kLeft + 340, 830, 400, 150),
                               // TRANSLATORS: the grown-ups' gate's key that gives the typed answer; about 8 letters
                               // wide beside a tick.
                               TrC("the keypad's key", "OK"), palette::kGreen, 72, "check");
  kit::OnClick(ok, gate, &ParentsGate::Click_OK);
  // Close stays open through a lock: a locked gate is only ever left.
  gate.m_keys.push_back({clear, palette::kOrange});
  gate.m_keys.push_back({ok, palette::kGreen});
  gate.m_lockedColor = kUnpicked;
  Button& close = kit::MakeButton(world, "Button_Gate_Close", panel, At(kLeft + 780, 830, 370, 150),
                                  // TRANSLATORS: a button that closes a card; about 9 letters wide.
                                  TrC("closing a card", "Close"), palette::kRed, 64);
  kit::OnClick(close, gate, &ParentsGate::Click_Close);
}

// --- the corner -------------------------------------------------------------------------------

// A row's name is also its elements' name, and a caption is marked for the catalogue where it is
// written: both are looked up when shown.
struct ChoiceText {
  const char* name;  // the button is "Button_<group>_<name>"
  const char* caption;
  int32_t value;
  float width = 0.0f;  // 0: the group's button width
};

// Six rows fill the settings column, each as tall as a grown-up's smallest target.
constexpr float kRowHeight = kit::kMinAdultTouch;
constexpr float kRowStep = 138.0f;

// A group of settings in a row: its name, then a button per value, from `x`; returns where the
// row goes on.
float ChoiceGroup(World& world, Node* column, ParentsCorner& corner, float x, float y, const char* name,
                  const char* key, std::initializer_list<ChoiceText> values, float nameWidth, float buttonWidth,
                  float fontSize = 48.0f) {
  kit::Text(world, std::string("Text_") + name, column, At(x, y, nameWidth, kRowHeight), TrC("parents' setting", name),
            52, palette::kInk, TextAlign::Left);
  x += nameWidth + 10.0f;
  for (const ChoiceText& value : values) {
    const float width = value.width > 0.0f ? value.width : buttonWidth;
    Button& button =
        kit::MakeButton(world, std::string("Button_") + name + "_" + value.name, column,
                        At(x, y, width, kRowHeight), TrC("parents' choice", value.caption), kUnpicked, fontSize);
    kit::OnClick(button, corner, &ParentsCorner::Click_Choice, std::string(key), value.value);
    corner.m_choices.push_back({key, value.value, button.object().get<Image>()});
    x += width + 15.0f;
  }
  return x;
}

// A setting shown as one button that steps through its values ("Button_<name>"), after the row's
// name; returns where the row goes on.
float Stepper(World& world, Node* column, ParentsCorner& corner, float x, float y, const char* name,
              const char* key, std::initializer_list<std::pair<int32_t, const char*>> values, float nameWidth,
              float buttonWidth, const char* title = nullptr) {
  // "Text_<name>" is the button's own caption.
  kit::Text(world, std::string("Text_") + name + "_Title", column, At(x, y, nameWidth, kRowHeight),
            TrC("parents' setting", title ? title : name), 52, palette::kInk, TextAlign::Left);
  x += nameWidth + 10.0f;
  Button& button = kit::MakeButton(world, std::string("Button_") + name, column, At(x, y, buttonWidth, kRowHeight), "",
                                   palette::kBlue, 52);
  kit::OnClick(button, corner, &ParentsCorner::Click_Step, std::string(key));
  ParentsCorner::Stepper stepper{key, {}, button.caption};
  for (const auto& [value, caption] : values) stepper.values.emplace_back(value, TrC("parents' choice", caption));
  corner.m_steppers.push_back(std::move(stepper));
  return x + buttonWidth;
}

void SettingsColumn(World& world, Node* screen, ParentsCorner& corner) {
  SceneObject& column = kit::Element(world, "Settings", screen, At(30, 185, 1040, 5 * kRowStep + kRowHeight));
  Node* c = &column.node();
  using namespace settingkeys;
  // Four levels share the row, so their captions take two lines.
  // Room, for translators: a row's name has about 5 letters (52 px in 150 to 180 wide); the
  // value buttons' room is given with each row.
  ChoiceGroup(world, c, corner, 0, 0,
              // TRANSLATORS: the parents' corner's row of the game's levels of difficulty; about 5 letters.
              TRC_NOOP("parents' setting", "Level"), kLevel,
              // TRANSLATORS: the levels: the first for children of 5 to 6, the next for 7 to 8,
              // the oldest one, and one that follows the child; buttons of two lines of about 8
              // letters each.
              {{"Starter", TRC_NOOP("parents' choice", "Starter\n5-6"), 0},
               // TRANSLATORS: the level for children of 7 to 8; two lines of about 8 letters.
               {"Explorer", TRC_NOOP("parents' choice", "Explorer\n7-8"), 1},
               // TRANSLATORS: the level for the oldest children, 9 and up; about 8 letters.
               {"Classic", TRC_NOOP("parents' choice", "Classic"), 2},
               // TRANSLATORS: the level that follows the child's own progress; two lines of about 8
               // letters.
               {"JustRight", TRC_NOOP("parents' choice", "Just\nright"), 3}},
              150, 205, 44);
  // What Just right follows: the child's age and how far it may go.
  // TRANSLATORS: the parents' corner's row of the child's age; about 5 letters.
  float x = Stepper(world, c, corner, 0, kRowStep, TRC_NOOP("parents' setting", "Age"), kAge,
                    {{1, "5"}, {2, "6"}, {3, "7"}, {4, "8"}, {5, "9+"}}, 150, 220);
  Stepper(world, c, corner, x + 20.0f, kRowStep, "Reach", kReach,
          // TRANSLATORS: the furthest "Just right" may take the child: adding and taking away,
          // times and sharing, or the book's forms of question too; a button about 16 letters wide.
          {{0, "+ -"}, {1, "\xC3\x97 \xC3\xB7"}, {2, TRC_NOOP("parents' choice", "the book's forms")}}, 150, 480,
          // TRANSLATORS: the name of the row that says how far "Just right" may go; about 5 letters.
          TRC_NOOP("parents' setting", "Up to"));
  // TRANSLATORS: the row of the challenges' clocks; about 5 letters.
  ChoiceGroup(world, c, corner, 0, 2 * kRowStep, TRC_NOOP("parents' setting", "Time"), kTime,
              // TRANSLATORS: the clocks at their usual pace, twice as long, or none; buttons
              // about 10 letters wide.
              {{"Normal", TRC_NOOP("parents' choice", "Normal"), 0},
               // TRANSLATORS: the clocks run twice as long; about 10 letters.
               {"Relaxed", TRC_NOOP("parents' choice", "Relaxed x2"), 1},
               // TRANSLATORS: no clocks at all; about 10 letters.
               {"Off", TRC_NOOP("parents' choice", "Off"), 2}},
              180, 270);
  // TRANSLATORS: the row that lets the game offer short videos for rewards, or not; about 5 letters.
  const float after = ChoiceGroup(world, c, corner, 0, 3 * kRowStep, TRC_NOOP("parents' setting", "Videos"), kVideos,
                                  // TRANSLATORS: a setting switched on or off; buttons about 5 letters wide.
                                  {{"On", TRC_NOOP("parents' choice", "On"), 1},
                                   // TRANSLATORS: a setting switched off; about 5 letters.
                                   {"Off", TRC_NOOP("parents' choice", "Off"), 0}},
                                  160, kRowHeight);
  // Division's sign alone, or with the dot for times that German and Polish schools write.
  // TRANSLATORS: the row where a parent picks how division and times are written, as at the
  // child's school; about 5 letters.
  ChoiceGroup(world, c, corner, after + 10.0f, 3 * kRowStep, TRC_NOOP("parents' setting", "Signs"), kSigns,
              {{"Divide", "\xC3\xB7", kSignsDivideTimes}, {"Colon", ":", kSignsColonTimes}, {"ColonDot", ": \xC2\xB7", kSignsColonDot}},
              120, kRowHeight, 72);
  // Until one is picked these follow the level; the corner shows what the level makes of them.
  // The row's long words get its room ("Sterowanie", "Północ u góry"): the map's name is short
  // in every language, so its room goes to the steering's name and to "North up".
  const float steerEnd =
      // TRANSLATORS: the row of how the child steers in the town; about 9 letters.
      ChoiceGroup(world, c, corner, 0, 4 * kRowStep, TRC_NOOP("parents' setting", "Steering"), kSteering,
                  // TRANSLATORS: steering where the stick goes every way, or the
                  // classic stick (up walks, sideways turns); buttons about 6 letters wide.
                  {{"Easy", TRC_NOOP("parents' choice", "Easy"), kChosenOn},
                   // TRANSLATORS: the classic stick: up walks, sideways turns; about 6 letters.
                   {"Stick", TRC_NOOP("parents' choice", "Stick"), kChosenOff}},
                  205, 140, 44);
  // TRANSLATORS: the row of how the town's map is turned; about 4 letters.
  ChoiceGroup(world, c, corner, steerEnd + 15.0f, 4 * kRowStep, TRC_NOOP("parents' setting", "Map"), kMap,
              // TRANSLATORS: the map turns with the child's view, or keeps north at the top;
              // buttons about 6 letters wide.
              {{"Turns", TRC_NOOP("parents' choice", "Turns"), kChosenOn},
               // TRANSLATORS: the map keeps north at its top; about 10 letters, two lines at most.
               {"North", TRC_NOOP("parents' choice", "North up"), kChosenOff, 195}},
              130, 150, 40);
  // TRANSLATORS: the row of the game's sound, music and voice switches; about 6 letters.
  kit::Text(world, "Text_Sounds", c, At(0, 5 * kRowStep, 180, kRowHeight), TrC("parents' setting", "Sounds"), 52,
            palette::kInk, TextAlign::Left);
  const struct {
    const char* caption;
    const char* key;
  } toggles[] = {// TRANSLATORS: the switches of the game's sound effects, its music and its voice that reads
                 // aloud; buttons about 10 letters wide.
                 {TRC_NOOP("parents' choice", "Sound"), kSound},
                 // TRANSLATORS: the switch of the game's music; about 10 letters.
                 {TRC_NOOP("parents' choice", "Music"), kMusic},
                 // TRANSLATORS: the switch of the voice that reads texts aloud; about 10 letters.
                 {TRC_NOOP("parents' choice", "Voice"), kVoice}};
  x = 190.0f;
  for (const auto& toggle : toggles) {
    Button& button =
        kit::MakeButton(world, std::string("Button_") + toggle.caption, c, At(x, 5 * kRowStep, 270, kRowHeight),
                        TrC("parents' choice", toggle.caption), kUnpicked, 48);
    kit::OnClick(button, corner, &ParentsCorner::Click_Toggle, std::string(toggle.key));
    corner.m_toggles.push_back({toggle.key, 1, button.object().get<Image>()});
    x += 285.0f;
  }
}

// The report's card: the facts fluent over the last 14 days as a line, today's goal (picked
// here) and the week in words; its button opens the facts' page.
void ReportColumn(World& world, Node* screen, ParentsCorner& corner) {
  Image& card = kit::Face(world, "Report", screen, At(1100, 185, 790, 870), palette::kWhite, 40);
  Node* r = &card.node();
  kit::Text(world, "Text_ReportTitle", r, At(30, 15, 420, kRowHeight),
            // TRANSLATORS: the title of the parents' report; {1} is the number of days it covers; about
            // 13 letters.
            Fill(TrN("Last {1} day", "Last {1} days", kReportDays), {std::to_string(kReportDays)}), 56, palette::kInk,
            TextAlign::Left);
  Button& facts =
      // TRANSLATORS: the report's button to the page of every fact's progress; about 10 letters wide.
      kit::MakeButton(world, "Button_Facts", r, At(470, 15, 290, kRowHeight), Tr("Facts grid"), palette::kBlue, 48);
  kit::OnClick(facts, corner, &ParentsCorner::Click_Facts);
  // The line's scale at its left: its top and its foot.
  constexpr float kChartLeft = 110.0f;
  constexpr float kChartTop = 165.0f;
  constexpr float kChartWidth = 650.0f;
  constexpr float kChartHeight = 225.0f;
  constexpr float kDot = 26.0f;
  constexpr float kJoin = 10.0f;
  corner.m_scaleLabel =
      kit::Text(world, "Text_Scale", r, At(20, kChartTop - 10, 80, 44), "", 36, palette::kInk, TextAlign::Right);
  kit::Text(world, "Text_ScaleFoot", r, At(20, kChartTop + kChartHeight - 44, 80, 44), "0", 36, palette::kInk,
            TextAlign::Right);
  Image& chart = kit::Face(world, "Chart", r, At(kChartLeft, kChartTop, kChartWidth, kChartHeight), palette::kCream, 12);
  corner.m_lineWidth = kChartWidth - kDot;
  corner.m_lineHeight = kChartHeight - kDot;
  corner.m_lineInset = kDot / 2;  // the dots' centres stay half a dot inside the chart
  // Every dot sits in a frame of its own over the whole chart: the line's dots may touch.
  for (int i = 0; i < kReportDays; ++i) {
    const std::string n = std::to_string(i);
    ParentsCorner::DayPoint& point = corner.m_points[static_cast<size_t>(i)];
    auto dotOf = [&](const std::string& name, float size) -> Rect& {
      SceneObject& frame = kit::Element(world, "Frame_" + name, &chart.node(), At(0, 0, kChartWidth, kChartHeight));
      Image& dot = kit::Face(world, name, &frame.node(), Place{{0, 1}, {size, size}, {kDot / 2, -kDot / 2}},
                             palette::kGreenDeep, size / 2);
      Rect& rect = *dot.object().get<Rect>();
      rect.pivot = Vec2(0.5f);
      return rect;
    };
    for (int j = 0; j < ParentsCorner::kJoinDots; ++j)
      point.join[static_cast<size_t>(j)] = dotOf("Line_Join_" + n + "_" + std::to_string(j), kJoin);
    point.dot = dotOf("Line_Dot_" + n, kDot);
    const float x = kChartLeft + kDot / 2 + corner.m_lineWidth * static_cast<float>(i) / (kReportDays - 1);
    point.date = kit::Text(world, "Text_Day_" + n, r, At(x - 24, kChartTop + kChartHeight + 4, 48, 44), "", 36,
                           palette::kInk);
  }
  corner.m_fluentLabel = kit::Text(world, "Text_Fluent", r, At(30, 445, 730, 54), "", 40, palette::kInk,
                                   TextAlign::Left);
  // TRANSLATORS: the report's row of today's goal; about 4 letters.
  ChoiceGroup(world, r, corner, 30, 505, TRC_NOOP("parents' setting", "Goal"), settingkeys::kGoal,
              // TRANSLATORS: the two goals a parent can pick for a day; buttons about 12 letters wide.
              {{"Minutes", TRC_NOOP("parents' choice", "10 minutes"), 0},
               // TRANSLATORS: a day's goal of 30 answered questions; about 12 letters.
               {"Questions", TRC_NOOP("parents' choice", "30 questions"), 1}},
              130, 290, 40);
  corner.m_goalLabel =
      kit::Text(world, "Text_Goal", r, At(30, 645, 730, 54), "", 40, palette::kInk, TextAlign::Left);
  corner.m_weekLabel = kit::Text(world, "Text_Week", r, At(30, 710, 730, 110), "", 40, palette::kInk, TextAlign::Left);
}

// The facts' page, over the corner: a tab per sign, a tab per table the child has met, the
// table's eleven facts coloured by mastery (each a button: a tap shows its history), the legend
// in words, and the fortnight's time and coins.
void FactsPanel(World& world, Node* screen, ParentsCorner& corner) {
  SceneObject& page = kit::Screen(world, "Panel_Facts", true, kParentsLayer + 1);
  page.node().setParent(screen, false);
  Image& back = kit::Face(world, "Background", &page.node(), Place{{0.5f, 0.5f}, {1920, 1080}}, palette::kPanel, 0);
  Node* b = &back.node();
  Image& banner = kit::Face(world, "Banner", b, At(0, 0, 1920, 170), palette::kPanelEdge, 0);
  // TRANSLATORS: the title of the parents' page of every fact's progress; about 18 letters.
  kit::Text(world, "Text_Title", &banner.node(), Place{{0.5f, 0.5f}, {1000, 150}}, Tr("Facts"), 96, palette::kWhite);
  Button& close = kit::MakeButton(
      world, "Button_Facts_Back", &banner.node(), Place{{1, 0.5f}, {300, 150}, {-30, 0}},
      // TRANSLATORS: the button that goes back from the facts' page to the corner; about 8 letters wide.
      TrC("going back", "Back"), palette::kBlue, 64);
  kit::OnClick(close, corner, &ParentsCorner::Click_FactsBack);
  const char* const signs[] = {"+", "-", "\xC3\x97"};
  const char* const signNames[] = {"Plus", "Minus", "Times"};
  for (int32_t sign = 0; sign < kFactSigns; ++sign) {
    Button& tab = kit::MakeButton(world, std::string("Button_Sign_") + signNames[sign], b,
                                  At(60 + static_cast<float>(sign) * 220, 195, 200, kRowHeight), signs[sign], kUnpicked, 80);
    kit::OnClick(tab, corner, &ParentsCorner::Click_Sign, sign);
    corner.m_signTabs[static_cast<size_t>(sign)] = tab.object().get<Image>();
  }
  // The legend: a swatch and a word for each colour.
  corner.m_masteryColors = {palette::kGrey, palette::kYellow, palette::kGreen};
  // Node names, not texts: the words are the mastery words the facts' histories use too.
  const char* const words[] = {"new", "practising", "fluent"};
  for (size_t i = 0; i < 3; ++i) {
    const float x = 760.0f + static_cast<float>(i) * 380.0f;
    kit::Face(world, std::string("Legend_") + words[i], b, At(x, 231, 60, 60), corner.m_masteryColors[i], 12);
    kit::Text(world, std::string("Text_Legend_") + words[i], b, At(x + 75, 215, 290, 92),
              MasteryWord(static_cast<Mastery>(i)), 48, palette::kInk, TextAlign::Left);
  }
  constexpr float kCell = 150.0f;
  constexpr float kCellStep = 162.0f;
  constexpr float kCellsLeft = (1920.0f - (kFactsPerTable - 1) * kCellStep - kCell) / 2;
  for (int32_t table = 0; table < kFactTables; ++table) {
    Button& tab = kit::MakeButton(world, "Button_Table_" + std::to_string(table), b,
                                  At(kCellsLeft + static_cast<float>(table) * kCellStep, 350, kCell, kRowHeight),
                                  std::to_string(table), kUnpicked, 56);
    kit::OnClick(tab, corner, &ParentsCorner::Click_Table, table);
    corner.m_tableTabs[static_cast<size_t>(table)] = tab.object().get<Image>();
  }
  for (int32_t i = 0; i < kFactsPerTable; ++i) {
    Button& cell = kit::MakeButton(world, "Button_Fact_" + std::to_string(i), b,
                                   At(kCellsLeft + static_cast<float>(i) * kCellStep, 510, kCell, kCell), "",
                                   palette::kGrey, 40);
    kit::OnClick(cell, corner, &ParentsCorner::Click_Fact, i);
    if (Label* caption = cell.caption.get()) caption->color = palette::kInk;
    corner.m_cells[static_cast<size_t>(i)] = {cell.object().get<Image>(), cell.caption};
  }
  corner.m_historyLabel =
      kit::Text(world, "Text_FactHistory", b, At(60, 665, 1800, 84), "", 52, palette::kInk, TextAlign::Left);
  corner.m_gridNoteLabel =
      kit::Text(world, "Text_GridNote", b, At(60, 752, 1800, 60), "", 44, palette::kInk, TextAlign::Left);
  corner.m_operationsLabel =
      kit::Text(world, "Text_Operations", b, At(60, 815, 1800, 165), "", 44, palette::kInk, TextAlign::Left);
  corner.m_timeAndCoinsLabel =
      kit::Text(world, "Text_TimeAndCoins", b, At(60, 985, 1800, 64), "", 44, palette::kInk, TextAlign::Left);
  corner.m_factsPanel = page;
}

// The card sits at the top of the screen, its buttons above every place where the start menu
// or the gate has a button: taps meant for those never land on erasing.
void ConfirmPanel(World& world, Node* screen, ParentsCorner& corner) {
  SceneObject& confirm = kit::Screen(world, "Panel_StartAgain", true, kParentsLayer + 1);
  confirm.node().setParent(screen, false);
  Image& card = kit::Face(world, "Card", &confirm.node(), Place{{0.5f, 0}, {1400, 560}, {0, 10}}, palette::kPanel, 60);
  Node* k = &card.node();
  kit::Text(world, "Text_Sure", k, At(50, 15, 1300, 160),
            // TRANSLATORS: a parent's question before the child's progress is erased; two lines of about
            // 36 letters each (the line break is yours to place).
            Tr("Erase all coins, helps and builds,\nthe hero and the report?"), 60, palette::kInk);
  Image& erase = kit::Face(world, "Button_StartAgain_Hold", k, At(80, 190, 600, 160), palette::kRed, 45);
  HoldButton& hold = erase.object().add<HoldButton>();
  hold.holdSeconds = kEraseHoldSeconds;
  hold.onHeld = [ref = Ref<ParentsCorner>(corner)] {
    if (ParentsCorner* live = ref.get()) live->Held_Erase();
  };
  hold.onTapped = [ref = Ref<ParentsCorner>(corner)] {
    if (ParentsCorner* live = ref.get()) live->Tapped_Erase();
  };
  kit::Text(world, kit::LabelNameOf(erase.object().name()), &erase.node(), Place{{0.5f, 0.5f}, {580, 150}},
            // TRANSLATORS: a button held down for two seconds to erase the progress; about 16 letters wide.
            Tr("Hold to erase"), 60, palette::kWhite);
  corner.m_eraseButton = hold;
  corner.m_eraseSlider = kit::MakeSlider(world, "Slider_Erase", k, At(80, 370, 600, 40), palette::kRed, palette::kWhite);
  Button& no =
      // TRANSLATORS: the answer that keeps the progress (nothing erased); a button about 16 letters wide.
      kit::MakeButton(world, "Button_StartAgain_No", k, At(720, 190, 600, 160), Tr("No, keep"), palette::kGreen, 60);
  kit::OnClick(no, corner, &ParentsCorner::Click_StartAgainNo);
  corner.m_eraseNoteLabel = kit::Text(world, "Text_EraseNote", k, At(50, 430, 1300, 100), "", 52, palette::kInk);
  corner.m_confirmPanel = confirm;
}

}  // namespace

Template ParentsGateTemplate() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "Panel_ParentsGate", true, kParentsLayer);
    ParentsGate& gate = root.add<ParentsGate>();
    Image& panel = kit::Face(world, "Panel", &root.node(), Place{{0.5f, 0.5f}, {1300, 1010}}, palette::kPanel, 60);
    Node* p = &panel.node();
    Image& banner = kit::Face(world, "Banner", p, Place{{0.5f, 0}, {1300, 150}}, palette::kPanelEdge, 60);
    // TRANSLATORS: the title of the gate a grown-up passes with a sum before the parents'
    // corner; about 24 letters.
    kit::Text(world, "Text_Title", &banner.node(), Place{{0.5f, 0.5f}, {1200, 130}}, Tr("For grown-ups"), 84,
              palette::kWhite);
    gate.m_questionLabel = kit::Text(world, "Text_Gate_Question", p, At(50, 180, 1200, 110), "", 72, palette::kInk);
    Image& box = kit::Face(world, "TypedBox", p, At(350, 310, 600, 130), palette::kWhite, 30);
    gate.m_typedLabel = kit::Text(world, "Text_Gate_Typed", &box.node(), Place{{0.5f, 0.5f}, {560, 120}}, "", 96,
                                  palette::kInk);
    gate.m_triesLabel = kit::Text(world, "Text_Gate_Tries", p, At(980, 330, 280, 90), "", 48, palette::kInk);
    GateKeypad(world, p, gate);
    return root;
  });
}

Template ParentsCornerTemplate() {
  return Template([](World& world) -> SceneObject& {
    SceneObject& root = kit::Screen(world, "Panel_ParentsCorner", true, kParentsLayer);
    ParentsCorner& corner = root.add<ParentsCorner>();
    corner.m_pickedColor = palette::kGreen;
    corner.m_tabColor = palette::kBlue;  // not green: green is a fluent fact on the facts' page
    corner.m_unpickedColor = kUnpicked;
    Image& back = kit::Face(world, "Background", &root.node(), Place{{0.5f, 0.5f}, {1920, 1080}}, palette::kPanel, 0);
    Node* b = &back.node();
    Image& banner = kit::Face(world, "Banner", b, At(0, 0, 1920, 170), palette::kPanelEdge, 0);
    // Close sits at the right of the banner, clear of the title.
    // TRANSLATORS: the title of the parents' settings and report; about 13 letters.
    kit::Text(world, "Text_Title", &banner.node(), Place{{0.5f, 0.5f}, {480, 150}, {345, 0}}, Tr("Parents' corner"), 96,
              palette::kWhite);
    // Whose settings and report these are; it opens the children.
    Button& family = kit::MakeButton(world, "Button_Family", &banner.node(), Place{{0, 0.5f}, {300, 150}, {460, 0}},
                                     // TRANSLATORS: the corner's button to the device's children
                                     // (the playing child's name once there are several); about 10
                                     // letters wide.
                                     Tr("Children"), palette::kBlue, 48);
    kit::OnClick(family, corner, &ParentsCorner::Click_Family);
    corner.m_childLabel = family.caption;
    corner.m_familyTemplate = FamilyPanelTemplate();
    // The languages: beside the children, where a parent looks for the device's set-up.
    Button& language = kit::MakeButton(world, "Button_Language", &banner.node(), Place{{0, 0.5f}, {270, 150}, {790, 0}},
                                       // TRANSLATORS: the parents' corner's button opening the page of
                                       // languages, about 9 letters wide.
                                       Tr("Language"), palette::kBlue, 48);
    kit::OnClick(language, corner, &ParentsCorner::Click_Language);
    corner.m_languageTemplate = LanguagePageTemplate();
    corner.m_rebuildTemplate = ParentsCornerTemplate();
    Button& close =
        kit::MakeButton(world, "Button_Corner_Close", &banner.node(), Place{{1, 0.5f}, {300, 150}, {-30, 0}},
                        // TRANSLATORS: a button that closes a card; about 8 letters wide.
                        TrC("closing a card", "Close"), palette::kRed, 64);
    kit::OnClick(close, corner, &ParentsCorner::Click_Close);
    // Start again sits up here, away from every place where the start menu or the gate has a
    // button: a child's taps through them never land on it.
    Button& again = kit::MakeButton(world, "Button_StartAgain", &banner.node(), Place{{0, 0.5f}, {400, 150}, {30, 0}},
                                    // TRANSLATORS: the corner's button that erases the child's
                                    // progress, after a question; about 12 letters wide.
                                    Tr("Start again"), palette::kRed, 56);
    kit::OnClick(again, corner, &ParentsCorner::Click_StartAgain);
    SettingsColumn(world, b, corner);
    ReportColumn(world, b, corner);
    FactsPanel(world, &root.node(), corner);
    ConfirmPanel(world, &root.node(), corner);
    return root;
  });
}

}  // namespace sv
