#include "scenes/TownHelpPanel.h"

#include <algorithm>
#include <string>
#include <vector>

#include "menus/HelpCanvas.h"
#include "platform/services/DebugLog.h"
#include "platform/text/Translations.h"
#include "scenes/Palette.h"
#include "scenes/SpeakerButtons.h"
#include "scenes/kit/InterfaceKit.h"
#include "state/ParentSettings.h"
#include "town/MissionKinds.h"

namespace sv {
namespace {

using kit::Place;

// Above the town's interface and what it opens, below the pause curtain.
constexpr int kHelpLayer = 5;

// What stands beside a line of the help: a picture, or the look of one of the town's buttons
// (its colour and its picture), or the stick as it is drawn on screen.
struct Beside {
  enum class Kind { Picture, Button, Stick } kind = Kind::Picture;
  Picture picture;
  Color color;
};
Beside Pic(Picture picture) { return {Beside::Kind::Picture, std::move(picture), palette::kWhite}; }
Beside Look(Color color, Picture picture) { return {Beside::Kind::Button, std::move(picture), color}; }
Beside Stick() { return {Beside::Kind::Stick, {}, palette::kWhite}; }

constexpr float kLine = kSpeakerButtonSize;  // a line's height: its speaker button's
constexpr float kSide = 112.0f;   // a picture's side
constexpr float kGap = 12.0f;     // between two pictures
constexpr float kPictures = 380.0f;  // room for three pictures side by side; more share it
constexpr float kTop = 145.0f;       // the first line, under the title

// The walk's line as the stick steers now. The help is built before the town's controller has
// loaded the settings (at the end of the scene's build), so the line is filled in by its
// creation hook, which runs after the controller's. Easy steering: the knob leans up and to the
// side and dots round the pad say it goes every way; the classic stick's knob is pushed straight
// up, to walk on. Either way the line says that a finger slid on the screen turns the view.
class WalkLine : public Component {
 public:
  Ref<Label> m_line;
  Ref<Rect> m_knob;
  std::vector<Ref<SceneObject>> m_ways;

 protected:
  bool hasFrameHooks() const override { return false; }
  void onCreate() override {
    const bool easy = EasySteering();
    if (Label* line = m_line.get()) {
      // TRANSLATORS: the town's help, shown and read aloud to a child: how to walk with the
      // on-screen stick that goes every way; two lines of about 36 letters each.
      line->text = Tr("Push the stick where you want to go.\nSlide the screen to look around.");
      // TRANSLATORS: the town's help, shown and read aloud: how to walk with the classic stick
      // (pushed up it walks, to a side it turns); two lines of about 36 letters each.
      if (!easy) line->text = Tr("Push up to walk, sideways to turn.\nSlide the screen to look around.");
    }
    if (Rect* knob = m_knob.get()) knob->position = easy ? Vec2(kSide * 0.1f, -kSide * 0.1f) : Vec2(0, -kSide * 0.16f);
    for (const Ref<SceneObject>& way : m_ways)
      if (SceneObject* dot = way.get()) dot->setActive(easy);
  }
};

// The pad with its knob and the four dots; WalkLine places the knob and shows the dots.
Image& StickPicture(World& world, const std::string& name, Node* line, const Place& at) {
  Image& pad = kit::Face(world, name, line, at, Rgb(0x9aa3b5), kSide * 0.5f);
  const Vec2 sides[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  int n = 0;
  for (Vec2 side : sides)
    kit::Face(world, "Way" + std::to_string(n++), &pad.node(), Place{{0.5f, 0.5f}, Vec2(kSide * 0.1f), side * (kSide * 0.45f)},
              palette::kWhite, kSide * 0.05f);
  kit::Face(world, "Knob", &pad.node(), Place{{0.5f, 0.5f}, Vec2(kSide * 0.45f), {0, -kSide * 0.16f}}, palette::kWhite,
            kSide * 0.225f);
  return pad;
}

void AddWalkLine(SceneObject& step, Image& pad, Label& line) {
  WalkLine& walk = step.add<WalkLine>();
  walk.m_line = line;
  for (Node* part : pad.node().children()) {
    if (part->object().name() == "Knob") walk.m_knob = part->object().get<Rect>();
    else walk.m_ways.emplace_back(part->object());
  }
}

// One line of the help: its pictures at the left, what to do at the right.
void Step(World& world, Node* panel, const char* name, float top, std::vector<Beside> beside, const std::string& text) {
  SceneObject& step = kit::Element(world, name, panel, Place{{0.5f, 0}, {1380, kLine}, {0, top}});
  const float count = static_cast<float>(beside.size());
  const float side = std::min(kSide, (kPictures - kGap * (count - 1)) / count);
  float x = kPictures - side * count - kGap * (count - 1);
  int index = 0;
  Image* stick = nullptr;
  for (const Beside& b : beside) {
    const std::string id = "Icon" + (index++ == 0 ? std::string() : std::to_string(index - 1));
    const Place at{{0, 0.5f}, {side, side}, {x, 0}};
    if (b.kind == Beside::Kind::Picture) {
      kit::Face(world, id, &step.node(), at, palette::kWhite, 0).picture = b.picture;
    } else if (b.kind == Beside::Kind::Button) {
      Image& face = kit::Face(world, id, &step.node(), at, b.color, side * 0.28f);
      kit::Face(world, "Picture", &face.node(), Place{{0.5f, 0.5f}, Vec2(side * 0.7f)}, palette::kWhite, 0).picture =
          b.picture;
    } else {
      stick = &StickPicture(world, id, &step.node(), at);
    }
    x += side + kGap;
  }
  // The line leaves room at its right end for the speaker button that reads it aloud.
  Label& line = kit::Text(world, kit::LabelNameOf(step.name()), &step.node(), Place{{1, 0.5f}, {960 - kSpeakerButtonSize - 10, kLine},
                          {-kSpeakerButtonSize - 10, 0}}, text, 58, palette::kInk, TextAlign::Left);
  if (stick) AddWalkLine(step, *stick, line);
  AddSpeakerButton(world, "Speak", &step.node(), Place{{1, 0.5f}, {kSpeakerButtonSize, kSpeakerButtonSize}}, line, false);
}

// "a book or a bolt"; "a book, a bolt or a kite" once there are more.
std::string Alternatives(const std::vector<std::string>& names) {
  std::string joined;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i == 0) {
      joined = names[i];
    } else if (i + 1 == names.size()) {
      // TRANSLATORS: the last two things of a list of the lawn's pickups ("a book or a bolt");
      // {1} is what comes before, {2} the last one.
      joined = Fill(Tr("{1} or {2}"), {joined, names[i]});
    } else {
      // TRANSLATORS: a list of the lawn's pickups before its last one ("a book, a bolt"); {1} is
      // what comes before, {2} the next one.
      joined = Fill(Tr("{1}, {2}"), {joined, names[i]});
    }
  }
  return joined;
}

}  // namespace

void AddTownHelpPanel(World& world) {
  SceneObject& root = kit::Screen(world, "HelpPanel", true, kHelpLayer);
  HelpCanvas& help = root.add<HelpCanvas>();
  if (SceneObject* minimap = world.findObject("Minimap")) {
    help.m_radar = *minimap;
    minimap->setActive(false);  // the help shows it when it is not needed
  } else {
    DebugLog::Warn("the town has no \"Minimap\" for the help panel to show; build the HUD before the help panel");
  }

  // As tall as the screen: five lines of a speaker button's height, the title and the close button.
  Image& panel = kit::Face(world, "Panel", &root.node(), Place{{0.5f, 0.5f}, {1480, 1080}}, palette::kPanel, 60);
  Node* inside = &panel.node();
  Image& banner = kit::Face(world, "Banner", inside, Place{{0.5f, 0}, {1480, 140}}, palette::kPanelEdge, 60);
  // TRANSLATORS: the title of the town's help panel; about 20 letters.
  kit::Text(world, "Text_Title", &banner.node(), Place{{0.5f, 0.5f}, {1000, 124}}, Tr("How to play"), 90,
            palette::kWhite);
  // Each button's line shows the button as it looks in the town.
  Step(world, inside, "Step_Walk", kTop, {Stick()}, "");  // WalkLine fills it in
  // The star of a friend with a mission, and what every kind leaves on the lawn.
  std::vector<Beside> carriers{Pic("star")};
  std::vector<std::string> pickups;
  for (const MissionKindInfo& kind : MissionKinds()) {
    carriers.push_back(Pic(kind.picture));
    pickups.emplace_back(TrC("a pickup on the lawn", kind.helpName));
  }
  Step(world, inside, "Step_Mission", kTop + kLine, std::move(carriers),
       // TRANSLATORS: the town's help, shown and read aloud: a friend with a star over their head, or
       // a thing lying on the lawn, starts a maths game; {1} is the list of the lawn's things ("a book
       // or a bolt"); two lines of about 36 letters each.
       Fill(Tr("Walk to a friend with a star,\nor to {1} on the lawn."), {Alternatives(pickups)}));
  Step(world, inside, "Step_Take", kTop + 2 * kLine, {Look(palette::kGreen, MissionKinds().front().picture)},
       // TRANSLATORS: the town's help, shown and read aloud, beside a picture of the Take button (a
       // hand; it has no words on it); about 36 letters.
       Tr("Then press Take to play."));
  Step(world, inside, "Step_Build", kTop + 3 * kLine, {Look(palette::kTeal, "hammer")},
       // TRANSLATORS: the town's help, shown and read aloud, beside a picture of the Build button (a
       // hammer; it has no words on it); about 36 letters.
       Tr("At your home, press Build."));
  // TRANSLATORS: the town's help, shown and read aloud, beside a picture of the map button;
  // about 36 letters.
  Step(world, inside, "Step_Map", kTop + 4 * kLine, {Look(palette::kBlue, "map")}, Tr("The map shows the whole town."));
  Button& close = kit::MakeButton(world, "Button_CloseHelp", inside, Place{{0.5f, 1}, {480, 165}, {0, -12}},
                                  // TRANSLATORS: the button that closes the town's help and starts playing; about 9
                                  // letters wide beside a tick.
                                  Tr("Let's go!"), palette::kGreen, 76, "check");

  kit::OnClick(close, help, &HelpCanvas::Click_CloseHelp);
}

}  // namespace sv
