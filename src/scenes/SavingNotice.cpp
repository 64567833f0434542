#include "scenes/SavingNotice.h"

#include <string>

#include "platform/services/Preferences.h"
#include "platform/text/Translations.h"
#include "scenes/Palette.h"
#include "scenes/kit/InterfaceKit.h"

namespace sv {
namespace {

using kit::Place;

// Above the menu and its panels, below the loading screen and the splash (which lifts to show it).
constexpr int kNoticeLayer = 14;

struct NoticeText {
  std::string title;
  std::string body;
};

// Read by a child and by the grown-up the notice sends for; the body's lines are broken to fit
// a card about 50 letters wide and five lines tall (the breaks are the translator's to place).
NoticeText TextFor(SavingTrouble trouble) {
  if (trouble == SavingTrouble::ProfileInUse) {
    return {
        // TRANSLATORS: a notice's title when the game is already open in another window; about 30 letters.
        Tr("Sumville is already open"),
        // TRANSLATORS: the notice's text when the game is open twice: this window's play is not saved.
        Tr("It is running in another window, so what you do here\nwill not be saved. Close this window and play in\n"
           "the other one.")};
  }
  if (trouble == SavingTrouble::NewerVersion) {
    return {
        // TRANSLATORS: a notice's title when the saved town comes from a newer version of the game;
        // about 30 letters.
        Tr("Saved by a newer Sumville"),
        // TRANSLATORS: the notice's text when a newer version saved the town: play is not kept here.
        Tr("Your town was saved by a newer Sumville. You can play\nhere, but nothing will be kept: update the game\n"
           "to keep building your town.")};
  }
  // TRANSLATORS: a notice's title when saving fails (no room on the device, or the store cannot
  // be written); about 30 letters.
  std::string title = Tr("Progress can't be saved right now");
  if (trouble == SavingTrouble::Refused) {
    return {title,
            // TRANSLATORS: the notice's text when the device is full: nothing was lost, a grown-up
            // should free some space.
            Tr("There is no room to save, so nothing changed: your\ncoins and town are as they were. A grown-up can\n"
               "check that the computer has free space.")};
  }
  return {
      title,
      // TRANSLATORS: the notice's text when saving stopped working: what is there stays, new
      // progress will not be kept once the game closes.
      Tr("Your coins and town are all here, but new progress will\nnot be kept after the game closes. A grown-up can\n"
         "check that the computer has free space.")};
}

}  // namespace

void BuildSavingNotice(World& world, SavingTrouble trouble) {
  if (trouble == SavingTrouble::None) return;
  const NoticeText text = TextFor(trouble);
  SceneObject& root = kit::Screen(world, "SavingNotice", true, kNoticeLayer);
  Image& card = kit::Face(world, "Panel", &root.node(), Place{{0.5f, 0.5f}, {1300, 700}}, palette::kPanel, 60);
  Node* inside = &card.node();
  Image& banner = kit::Face(world, "Banner", inside, Place{{0.5f, 0}, {1300, 170}}, palette::kBlue, 60);
  kit::Text(world, "Text_Title", &banner.node(), Place{{0.5f, 0.5f}, {1200, 150}}, text.title, 80, palette::kWhite);
  kit::Text(world, "Text_Notice", inside, Place{{0.5f, 0}, {1150, 300}, {0, 210}}, text.body, 60, palette::kInk);
  Button& ok = kit::MakeButton(world, "Button_CloseNotice", inside, Place{{0.5f, 1}, {420, 170}, {0, -40}},
                               // TRANSLATORS: the button that closes a notice; about 6 letters
                               // wide beside a tick.
                               TrC("closing a notice", "OK"), palette::kGreen, 80, "check");
  ok.addListener([panel = Ref<SceneObject>(root)] {
    if (SceneObject* live = panel.get()) live->remove();
  });
}

void AddSavingNoticeOnce(World& world) {
  // Once per installed store: the game installs one a run.
  static const PreferenceStore* noticed = nullptr;
  const PreferenceStore& store = Preferences::Store();
  // A store without trouble is not remembered, so if trouble starts later in the run, the next
  // call still shows the card.
  if (noticed == &store || store.trouble() == SavingTrouble::None) return;
  noticed = &store;
  BuildSavingNotice(world, store.trouble());
}

}  // namespace sv
