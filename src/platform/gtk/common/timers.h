// Repeating timers on the GLib main loop. A stopped timer is gone from the loop, so an idle
// program has nothing to wake it.
#pragma once

#include <glib.h>

#include <functional>
#include <memory>
#include <unordered_map>

namespace gtk_backend {

class Timers {
 public:
  Timers() = default;
  ~Timers();
  Timers(const Timers&) = delete;
  Timers& operator=(const Timers&) = delete;

  // Returns an id above 0.
  int Start(int intervalMs, std::function<void()> onTimer);
  // Unknown or stopped ids are ignored; a timer may stop itself from its callback.
  void Stop(int timerId);

 private:
  struct Entry {
    guint source = 0;
    std::function<void()> onTimer;
  };
  struct Firing {
    Timers* timers;
    int id;
  };
  static gboolean OnTimeout(gpointer firing);

  std::unordered_map<int, std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace gtk_backend
