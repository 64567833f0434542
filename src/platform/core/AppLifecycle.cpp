#include "platform/core/AppLifecycle.h"

#include <algorithm>
#include <utility>

namespace sv {

AppLifecycle::Subscription AppLifecycle::subscribe(Listener listener) {
  m_listeners.push_back(Entry{m_next, std::move(listener)});
  return m_next++;
}

void AppLifecycle::unsubscribe(Subscription subscription) {
  std::erase_if(m_listeners, [&](const Entry& entry) { return entry.id == subscription; });
}

void AppLifecycle::notify(Going why) {
  const Runtime::Active active(world().runtime());
  // A listener may unsubscribe itself or others: run those still subscribed, from a snapshot.
  const std::vector<Entry> snapshot = m_listeners;
  for (const Entry& entry : snapshot) {
    const bool stillThere = std::any_of(m_listeners.begin(), m_listeners.end(),
                                        [&](const Entry& live) { return live.id == entry.id; });
    if (stillThere) entry.listener(why);
  }
}

}  // namespace sv
