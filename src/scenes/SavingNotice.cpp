#include "scenes/SavingNotice.h"

#include "platform/services/Preferences.h"
#include "scenes/Palette.h"
#include "scenes/kit/InterfaceKit.h"

namespace sv {
namespace {

using kit::Place;

// Above the menu and its panels, below the loading screen and the splash (which lifts to show it).
constexpr int kNoticeLayer = 14;

struct NoticeText {
  const char* title;
  const char* body;
};

NoticeText TextFor(SavingTrouble trouble) {
  if (trouble == SavingTrouble::ProfileInUse) {
    return {"Sumville is already open",
            "It is running in another window, so what you do here\nwill not be saved. Close this window and play in\n"
            "the other one."};
  }
  if (trouble == SavingTrouble::NewerVersion) {
    return {"Saved by a newer Sumville",
            "Your town was saved by a newer Sumville. You can play\nhere, but nothing will be kept: update the game\n"
            "to keep building your town."};
  }
  if (trouble == SavingTrouble::Refused) {
    return {"Progress can't be saved right now",
            "There is no room to save, so nothing changed: your\ncoins and town are as they were. A grown-up can\n"
            "check that the computer has free space."};
  }
  return {"Progress can't be saved right now",
          "Your coins and town are all here, but new progress will\nnot be kept after the game closes. A grown-up can\n"
          "check that the computer has free space."};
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
  Button& ok = kit::MakeButton(world, "Button_CloseNotice", inside, Place{{0.5f, 1}, {420, 170}, {0, -40}}, "OK",
                               palette::kGreen, 80, "check");
  ok.addListener([panel = Ref<SceneObject>(root)] {
    if (SceneObject* live = panel.get()) live->remove();
  });
}

void AddSavingNoticeOnce(World& world) {
  // Once per installed store: the game installs one a run.
  static const PreferenceStore* noticed = nullptr;
  const PreferenceStore& store = Preferences::Store();
  if (noticed == &store || store.trouble() == SavingTrouble::None) return;
  noticed = &store;
  BuildSavingNotice(world, store.trouble());
}

}  // namespace sv
