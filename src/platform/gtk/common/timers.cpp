/*
 * Ties each callback to a GLib timeout through an entry kept under its id. The timeout carries a
 * Firing with that id, looks the entry up each time it fires, and GLib deletes the Firing with the
 * source.
 */
#include "platform/gtk/common/timers.h"

#include <algorithm>

namespace gtk_backend {

Timers::~Timers() {
  for (const auto& [id, entry] : entries_) g_source_remove(entry->source);
}

int Timers::Start(int intervalMs, std::function<void()> onTimer) {
  const int id = nextId_++;
  auto entry = std::make_shared<Entry>();
  entry->onTimer = std::move(onTimer);
  // An interval of 0 or less becomes 1 ms; a negative one cast to guint would wait for weeks.
  entry->source = g_timeout_add_full(
      G_PRIORITY_DEFAULT, static_cast<guint>(std::max(intervalMs, 1)), OnTimeout,
      new Firing{this, id}, [](gpointer firing) { delete static_cast<Firing*>(firing); });
  entries_[id] = std::move(entry);
  return id;
}

void Timers::Stop(int timerId) {
  const auto found = entries_.find(timerId);
  if (found == entries_.end()) return;
  g_source_remove(found->second->source);
  entries_.erase(found);
}

gboolean Timers::OnTimeout(gpointer data) {
  const Firing& firing = *static_cast<Firing*>(data);
  Timers& timers = *firing.timers;
  const int id = firing.id;
  const auto found = timers.entries_.find(id);
  if (found == timers.entries_.end()) return G_SOURCE_REMOVE;
  // Held here, so the callback may stop its own timer.
  const std::shared_ptr<Entry> entry = found->second;
  entry->onTimer();
  // If the callback stopped this timer, its source is already destroyed, and this value does not
  // revive it.
  return G_SOURCE_CONTINUE;
}

}  // namespace gtk_backend
