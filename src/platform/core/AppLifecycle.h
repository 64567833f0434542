// Tells the world's components that the app is going out of sight or away: the page was hidden
// or unloaded, the window minimised or closed, a headless run reached its end. The main loops
// (platform/app) call notify; whatever must not be lost when the player leaves without saying
// so (a count kept in memory between saves) subscribes. After Closing no frame may follow;
// after Hidden frames may come again when the app is shown.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/World.h"

namespace sv {

class AppLifecycle : public WorldService {
 public:
  enum class Going { Hidden, Closing };
  using Listener = std::function<void(Going)>;
  using Subscription = int;

  explicit AppLifecycle(World& world) : WorldService(world) {}

  // The listener must stay valid until unsubscribe (a component: onEnable to onDisable).
  Subscription subscribe(Listener listener);
  void unsubscribe(Subscription subscription);

  // Runs every listener, in the order they subscribed, with the world's runtime current (they
  // save). Outside a frame.
  void notify(Going why);

 private:
  struct Entry {
    Subscription id;
    Listener listener;
  };
  std::vector<Entry> m_listeners;
  Subscription m_next = 1;
};

}  // namespace sv
