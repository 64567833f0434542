#include "scenes/BookTemplate.h"

#include <span>
#include <string>

#include "challenges/BookScript.h"
#include "platform/text/Translations.h"
#include "scenes/ChallengePanel.h"
#include "scenes/Palette.h"
#include "scenes/SpeakerButtons.h"
#include "scenes/kit/InterfaceKit.h"
#include "state/ParentSettings.h"

namespace sv {
namespace {

using kit::At;
using kit::Place;


void SetActiveOnClick(Button& button, SceneObject& target, bool active) {
  button.addListener([ref = Ref<SceneObject>(target), active] {
    if (SceneObject* live = ref.get()) live->setActive(active);
  });
}

// A full-screen modal panel inside the book, hidden until something opens it.
SceneObject& ModalPanel(World& world, std::string name, Node* book) {
  SceneObject& panel = world.create(std::move(name), book);
  panel.add<Rect>().fill();
  Panel& modal = panel.add<Panel>();
  modal.backdrop = true;
  modal.backdropColor = palette::kShade;
  panel.setActive(false);
  return panel;
}

// The question marks across the top of the left page, each with room beside it for the right
// answer after a wrong one.
constexpr float kFirstMarkX = 20, kMarkSize = 86, kMarkStep = 235;

// Home, the question marks, the reward line and pause, as the frame builds them: home and pause
// in the top corners, the reward beside the clock, the marks across the top of the left page.
const ChallengeFrameLayout kBookFrame{
    .name = "Book",
    .size = {1920, 1080},
    .rim = false,  // the open book is the look
    .home = At(30, 15, 150, 150),
    .pause = At(1740, 15, 150, 150),
    .rewardPill = At(1060, 25, 600, 130),
    .rewardLabel = At(20, 10, 560, 110),
    .rewardFontSize = 72,
    .markName = "Toggle_Answer_",
    .marks = kBookQuestionCount,
    .firstMark = At(kFirstMarkX, 6, kMarkSize, kMarkSize),
    .markStep = kMarkStep,
};

// Left page (905 x 865): under the marks the question, the answer box, the three helps with
// their stocks, and the two buttons that offer more helps for a video.
void BuildLeftPage(World& world, Node* page, BookScript& script) {
  for (int i = 0; i < kBookQuestionCount; ++i) {
    // Beside its mark (the frame's, at the top of this page) and well over half the question's
    // size, the right answer after a wrong one: the child can still read it while answering
    // the next question, up to the end of the book.
    const float x = kFirstMarkX + kMarkStep * static_cast<float>(i) + kMarkSize + 6;
    script.m_rightAnswerLabels[static_cast<size_t>(i)] = kit::Text(world, "Text_RightAnswer_" + std::to_string(i), page,
                                                                  At(x, 0, 138, 98), "", 76, palette::kGreenDeep,
                                                                  TextAlign::Left);
  }
  // The question is the biggest text on the page: it is what the child reads first. It has the
  // page's whole width; its speaker sits above it, right of the marks.
  script.m_questionLabel = kit::Text(world, "Text_Question", page, At(15, 150, 875, 150), "", 112, palette::kInk);
  AddSpeakerButton(world, "Speak_Question", page, At(740, 0, kSpeakerButtonSize, kSpeakerButtonSize),
                   *script.m_questionLabel, true);

  Image& answerBox = kit::Face(world, "AnswerBox", page, At(127, 305, 650, 150), palette::kWhite, 40);
  script.m_answerLabel = kit::Text(world, "Text_Answer", &answerBox.node(), At(10, 0, 630, 150), "", 88,
                                   palette::kInk);

  struct Help {
    const char* button;
    const char* text;
    const char* counter;
    void (BookScript::*click)();
    Ref<Label> BookScript::*label;
  };
  // The helps' captions are looked up under one context where they are shown.
  const Help helps[] = {
      // TRANSLATORS: a help in the book that gives 30 more seconds ("s" for seconds); a button
      // about 6 letters wide.
      {"Button_AddTime", TRC_NOOP("a help in the book", "+30 s"), "Text_Number_AddTime",
       &BookScript::Click_Button_AddTime, &BookScript::m_addTimeStockLabel},
      // TRANSLATORS: a help in the book that swaps the question for another one; a button about
      // 6 letters wide.
      {"Button_ChangeQuestion", TRC_NOOP("a help in the book", "Swap"), "Text_Number_ChangeQuestion",
       &BookScript::Click_Button_ChangeQuestion, &BookScript::m_changeQuestionStockLabel},
      // TRANSLATORS: a help in the book that puts the right answer in for the child; a button
      // about 6 letters wide.
      {"Button_ChooseAnswer", TRC_NOOP("a help in the book", "Answer"), "Text_Number_ChooseAnswer",
       &BookScript::Click_Button_ChooseAnswer, &BookScript::m_chooseAnswerStockLabel},
  };
  // With the parents' clock off "+30 s" could never act, so the book does not offer it; the
  // helps left stay centred on the page.
  const std::span<const Help> all(helps);
  const std::span<const Help> offered = ClocksRun() ? all : all.subspan(1);
  constexpr float kHelpWidth = 250, kHelpStep = 277, kPageWidth = 905;
  float x = (kPageWidth - kHelpWidth - kHelpStep * static_cast<float>(offered.size() - 1)) * 0.5f;
  for (const Help& help : offered) {
    Button& button = kit::MakeButton(world, help.button, page, At(x, 475, kHelpWidth, 150),
                                     TrC("a help in the book", help.text), palette::kPurple, 60);
    kit::OnClick(button, script, help.click);
    script.*help.label = kit::Text(world, help.counter, page, At(x, 630, kHelpWidth, 55), "0", 48, palette::kInk);
    x += kHelpStep;
  }

  // TRANSLATORS: a button that plays a short video for a reward; about 10 letters wide.
  Button& watch = kit::MakeButton(world, "Button_Watch", page, At(50, 700, 380, 150), TrC("watch a video", "Watch"),
                                  palette::kPurple, 64);
  kit::OnClick(watch, script, &BookScript::Click_Button_Watch);
  // TRANSLATORS: a button that offers a gift of coins for a short video; about 10 letters wide.
  Button& gift = kit::MakeButton(world, "Button_Gift", page, At(474, 700, 380, 150), TrC("a gift for a video", "Gift"),
                                 palette::kYellow, 64);
  kit::OnClick(gift, script, &BookScript::Click_Button_Gift);
  script.m_giftButton = gift;
}

// Right page (905 x 865): a 4 x 4 keypad of 165 px keys, like a phone's: 7 8 9 / 4 5 6 / 1 2 3
// with a wide 0 below, clear and minus on the right, and a tall OK.
void BuildKeypad(World& world, Node* page, BookScript& script) {
  constexpr float kKey = 165, kGap = 20, kLeft = 92, kTop = 72;
  auto column = [](int c) { return kLeft + (kKey + kGap) * static_cast<float>(c); };
  auto row = [](int r) { return kTop + (kKey + kGap) * static_cast<float>(r); };

  const int digitAt[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const int digit = digitAt[r][c];
      Button& key = kit::MakeButton(world, "Button_" + std::to_string(digit), page, At(column(c), row(r), kKey, kKey),
                                    std::to_string(digit), palette::kBlue, 84);
      kit::OnClick(key, script, &BookScript::Click_Button_Number, digit);
    }
  Button& zero = kit::MakeButton(world, "Button_0", page, At(column(0), row(3), kKey * 3 + kGap * 2, kKey), "0",
                                 palette::kBlue, 84);
  kit::OnClick(zero, script, &BookScript::Click_Button_Number, 0);

  Button& clear = kit::MakeButton(world, "Button_Clear", page, At(column(3), row(0), kKey, kKey),
                                  // TRANSLATORS: the keypad's key that rubs out the answer typed so far; a square key
                                  // about 6 letters wide.
                                  TrC("the keypad's key", "Clear"), palette::kRed, 48);
  kit::OnClick(clear, script, &BookScript::Click_Button_Clear);
  Button& minus = kit::MakeButton(world, "Button_Minus", page, At(column(3), row(1), kKey, kKey), "-",
                                  palette::kOrange, 96);
  kit::OnClick(minus, script, &BookScript::Click_Button_Minus);
  Button& ok = kit::MakeButton(world, "Button_OK", page, At(column(3), row(2), kKey, kKey * 2 + kGap),
                               // TRANSLATORS: the keypad's key that gives the typed answer; a key about 3 letters wide.
                               TrC("the keypad's key", "OK"), palette::kGreen, 80);
  kit::OnClick(ok, script, &BookScript::Click_Button_OK);
}

void BuildPausePanel(World& world, SceneObject& panel, BookScript& script) {
  Image& card = kit::Face(world, "Card", &panel.node(), Place{{0.5f, 0.5f}, {900, 600}}, palette::kPanel, 60);
  // TRANSLATORS: the title of the card shown while the book's game is paused; about 12 letters.
  kit::Text(world, "Text_Paused", &card.node(), At(50, 60, 800, 150), Tr("Paused"), 110, palette::kInk);
  // TRANSLATORS: the button that goes on with the paused game; about 11 letters wide.
  Button& resume = kit::MakeButton(world, "Button_Continue", &card.node(), At(170, 280, 560, 220), Tr("Continue"),
                                   palette::kGreen, 84);
  kit::OnClick(resume, script, &BookScript::Click_Button_ToContinue);
  SetActiveOnClick(resume, panel, false);
}

void BuildGetMoreHelpPanel(World& world, SceneObject& panel, BookScript& script) {
  Image& card = kit::Face(world, "Card", &panel.node(), Place{{0.5f, 0.5f}, {1100, 680}}, palette::kPanel, 60);
  // With the parents' videos off the book's own helps are all there is, and the card says so.
  const bool videos = VideosOn();
  // TRANSLATORS: the title of the card shown when a help's stock is used up; about 16 letters.
  std::string outOfHelps = Tr("Out of helps!");
  // TRANSLATORS: the same card's title when videos are off: no more helps until the next book;
  // about 25 letters.
  if (!videos) outOfHelps = Tr("No more helps in this book.");
  kit::Text(world, "Text_OutOfHelps", &card.node(), At(50, 50, 1000, 140), outOfHelps, videos ? 100 : 72,
            palette::kInk);
  // TRANSLATORS: under "Out of helps!": a short video gives more helps; about 28 letters.
  std::string forMore = Tr("Watch a video for more.");
  // TRANSLATORS: under "No more helps in this book.": each new book starts with one of each help
  // again; about 28 letters.
  if (!videos) forMore = Tr("Each new book brings one of each.");
  kit::Text(world, "Text_WatchForMore", &card.node(), At(50, 200, 1000, 100), forMore, 64, palette::kInk);
  if (videos) {
    Button& watch =
        kit::MakeButton(world, "Button_Watch", &card.node(), At(70, 420, 480, 180),
                        // TRANSLATORS: a button that plays a short video for a reward; about 10 letters wide.
                        TrC("watch a video", "Watch"), palette::kPurple, 72);
    kit::OnClick(watch, script, &BookScript::Click_Button_Watch);
  }
  // Alone on the card when there is no video to offer, it sits in the middle.
  Button& close = kit::MakeButton(world, "Button_CloseHelp", &card.node(), At(videos ? 650 : 360, 420, 380, 180),
                                  // TRANSLATORS: a button that closes a card; about 9 letters wide.
                                  TrC("closing a card", "Close"), palette::kGreen, 72);
  SetActiveOnClick(close, panel, false);
  kit::OnClick(close, script, &BookScript::Click_Button_ToContinue);
}

// The open book: a cover with two pages and a spine between them, and the clock above it.
void BuildBook(World& world, BookScript& script, ChallengeFrame& frame) {
  script.m_rightPicture = "star";
  script.m_wrongPicture = "cross";
  Node* book = frame.inside;
  Image& cover = kit::Face(world, "Cover", book, At(20, 180, 1880, 895), palette::kPanelEdge, 50);
  Image& leftPage = kit::Face(world, "Page_Left", &cover.node(), At(25, 15, 905, 865), palette::kPanel, 36);
  kit::Face(world, "Spine", &cover.node(), At(930, 15, 20, 865), palette::kOrange, 0);
  Image& rightPage = kit::Face(world, "Page_Right", &cover.node(), At(950, 15, 905, 865), palette::kPanel, 36);
  BuildLeftPage(world, &leftPage.node(), script);
  BuildKeypad(world, &rightPage.node(), script);
  frame.marksIn = &leftPage.node();

  Image& timePill = kit::Face(world, "TimePill", book, At(300, 25, 520, 130), palette::kCream, 65);
  script.m_timeLabel =
      kit::Text(world, "Text_Time", &timePill.node(), At(20, 10, 480, 110),
                // TRANSLATORS: the book's clock, in a pill about 12 letters wide; {1} is the seconds left.
                Fill(Tr("Time: {1}"), {"45"}), 72, palette::kInk);
}

// The top row to the book, and its two cards: more helps, and pause.
void FinishBook(World& world, BookScript& script, ChallengeFrame& frame) {
  for (size_t i = 0; i < frame.marks.size(); ++i) script.m_questionMarks[i] = frame.marks[i];
  script.m_rewardLabel = *frame.reward;
  SceneObject& root = *frame.root;
  SceneObject& moreHelp = ModalPanel(world, "Panel_GetMoreHelp", &root.node());
  BuildGetMoreHelpPanel(world, moreHelp, script);
  script.m_moreHelpOffer = moreHelp;
  SceneObject& pausePanel = ModalPanel(world, "Panel_Pause", &root.node());
  BuildPausePanel(world, pausePanel, script);
  SetActiveOnClick(*frame.pause, pausePanel, true);
}

}  // namespace

Template BookTemplate() {
  return Template([](World& world) -> SceneObject& {
    return BuildChallengePanel(world, kBookFrame,
                               ChallengeParts<BookScript>{&BookScript::Click_Button_Home,
                                                          &BookScript::Click_Button_Pause, &BuildBook, &FinishBook});
  });
}

}  // namespace sv
