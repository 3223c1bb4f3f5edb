// The headless desktop's event loop: the virtual clock, the input script, timers, the frame
// observer and the nested loops of menus and dialogs.
#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/headless/headless_dialog_window.h"
#include "platform/headless/headless_desktop.h"
#include "platform/headless/headless_platform_window.h"
#include "platform/headless/headless_popup_menu_window.h"

namespace headless {
namespace {

// The limit for NextDue when the run has no end time.
constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();

// Only the keys a menu or dialog answers to; any other name is a mistake in the script.
std::string CheckedKey(std::string name) {
  // Checked when the key is scheduled or posted, so the error surfaces at that call and not when
  // the key is played.
  if (name != "Return" && name != "Escape") {
    throw std::invalid_argument("headless desktop: unknown key \"" + name + "\"");
  }
  return name;
}

}  // namespace

// What happens next, in the order things at one instant are handled.
struct HeadlessDesktop::Due {
  enum Source { kPosted, kScheduled, kTimer, kFrame } source;
  std::int64_t timeMs;
  // Meaningful for kTimer only.
  int timerId = 0;
};

// A menu or dialog being run; presses and keys go to the innermost one.
struct HeadlessDesktop::ModalLoop {
  gdi::HWND window{};
  // The one of the two pointers that is set tells the press and key handlers which kind is being
  // run.
  const PopupMenuWindow* menu = nullptr;
  const DialogWindow* dialog = nullptr;
  bool closed = false;
  // For a menu, -1 also means it was closed without a choice.
  int result = -1;

  void Close(int chosen) {
    closed = true;
    result = chosen;
  }
};

void HeadlessDesktop::SchedulePress(std::int64_t timeMs, int x, int y, int button) {
  scheduled_.emplace(timeMs, InputEvent{InputEvent::kPress, x, y, button, {}, {}});
}

void HeadlessDesktop::ScheduleKey(std::int64_t timeMs, std::string keyName) {
  scheduled_.emplace(timeMs, InputEvent{InputEvent::kKey, 0, 0, 0, CheckedKey(std::move(keyName)), {}});
}

void HeadlessDesktop::PostPress(int x, int y, int button) {
  pending_.push_back({InputEvent::kPress, x, y, button, {}, {}});
}

void HeadlessDesktop::PostKey(std::string keyName) {
  pending_.push_back({InputEvent::kKey, 0, 0, 0, CheckedKey(std::move(keyName)), {}});
}

void HeadlessDesktop::PostCloseRequest(gdi::HWND window) {
  // The window is looked up only when the request is handled, so one removed by then is passed
  // over.
  pending_.push_back({InputEvent::kCloseRequest, 0, 0, 0, {}, window});
}

void HeadlessDesktop::PostStopRequest() { pending_.push_back({InputEvent::kStopRequest, 0, 0, 0, {}, {}}); }

void HeadlessDesktop::SetFrameObserver(int periodMs,
                                       std::function<void(std::int64_t nowMs)> observer) {
  // An empty observer turns frames off.
  if (!observer) {
    frameObserver_.reset();
    return;
  }
  if (periodMs <= 0) throw std::invalid_argument("headless desktop: frame period must be positive");
  framePeriodMs_ = periodMs;
  // The first multiple of the period not before now: with a period of 10, a clock at 25 gives 30,
  // and a clock at 30 gives 30, due at once.
  nextFrameMs_ = (nowMs_ + periodMs - 1) / periodMs * periodMs;
  frameObserver_ = std::make_shared<std::function<void(std::int64_t)>>(std::move(observer));
}

int HeadlessDesktop::StartTimer(int intervalMs, std::function<void()> onTimer) {
  const int id = nextTimerId_++;
  // At least 1 ms: a timer of 0 would be due again at the instant it ran, and the clock could
  // never pass it.
  const int interval = std::max(1, intervalMs);
  TimerEntry entry{interval, nowMs_ + interval, std::move(onTimer)};
  // The last stopped timer's node is reused: the frame timer, stopped and started again by
  // every tick, allocates nothing.
  if (spareTimer_) {
    // A node's key can be changed only while it is outside the map. The insert below empties the
    // spare again.
    spareTimer_.key() = id;
    spareTimer_.mapped() = std::move(entry);
    timers_.insert(std::move(spareTimer_));
  } else {
    timers_.emplace(id, std::move(entry));
  }
  return id;
}

void HeadlessDesktop::StopTimer(int timerId) {
  // An unknown id extracts nothing and leaves the spare alone. A stopped timer's callback lives on
  // in the spare until the node is reused or replaced.
  if (auto node = timers_.extract(timerId)) spareTimer_ = std::move(node);
}

bool HeadlessDesktop::HasInput() const { return !pending_.empty() || !scheduled_.empty(); }

std::optional<HeadlessDesktop::Due> HeadlessDesktop::NextDue(std::int64_t limitMs) const {
  // Posted input comes before everything else, whatever the limit.
  if (!pending_.empty()) return Due{Due::kPosted, nowMs_};
  std::optional<Due> next;
  auto consider = [&](Due candidate) {
    // Anything overdue counts as due now, so the clock does not run back and ties are settled by
    // kind. At 50, input scheduled for 40 and a timer due at 45 both become 50, and the input
    // wins.
    candidate.timeMs = std::max(candidate.timeMs, nowMs_);
    if (candidate.timeMs > limitMs) return;
    if (!next || candidate.timeMs < next->timeMs) next = candidate;
  };
  // Considered in the order that breaks ties, so an earlier candidate wins at equal times.
  if (!scheduled_.empty()) consider({Due::kScheduled, scheduled_.begin()->first});
  std::optional<Due> timer;
  for (const auto& [id, entry] : timers_) {
    // Timers are compared by their real due times, so the longest overdue runs first; at equal
    // times the first one met stays.
    if (!timer || entry.dueMs < timer->timeMs) timer = Due{Due::kTimer, entry.dueMs, id};
  }
  if (timer) consider(*timer);
  if (frameObserver_) consider({Due::kFrame, nextFrameMs_});
  return next;
}

void HeadlessDesktop::Dispatch(const Due& due) {
  nowMs_ = std::max(nowMs_, due.timeMs);
  ++wakes_;
  // The program is entered here: the gdi calls it makes are this desktop's, whichever
  // another desktop in the process made current last.
  gdi_.MakeCurrent();
  switch (due.source) {
    case Due::kPosted: {
      // Taken off the queue before it is handled, because handling may open a menu or dialog whose
      // nested loop reads the same queue. Scheduled input below follows the same rule.
      InputEvent event = std::move(pending_.front());
      pending_.pop_front();
      Handle(event);
      break;
    }
    case Due::kScheduled: {
      InputEvent event = std::move(scheduled_.begin()->second);
      scheduled_.erase(scheduled_.begin());
      Handle(event);
      break;
    }
    case Due::kTimer: {
      TimerEntry& entry = timers_.at(due.timerId);
      // Set before the callback, so a nested loop inside it does not find the timer still due.
      // Counted from now, with no catching up: a timer of 10 due at 100 but run at 135 is next due
      // at 145.
      entry.dueMs = nowMs_ + entry.intervalMs;
      const std::function<void()> onTimer = entry.onTimer;  // it may stop its own timer
      const surfaces::SurfaceModel::Hold hold(model_);
      onTimer();
      break;
    }
    case Due::kFrame: {
      // The first multiple of the period after now, so missed frames are skipped: with a period of
      // 10, both 30 and 35 lead to 40.
      nextFrameMs_ = (nowMs_ / framePeriodMs_ + 1) * framePeriodMs_;
      // This extra reference keeps the observer alive while it runs, even if it replaces or
      // removes itself.
      auto observer = frameObserver_;
      (*observer)(nowMs_);
      break;
    }
  }
}

void HeadlessDesktop::Handle(const InputEvent& event) {
  switch (event.type) {
    case InputEvent::kPress:
      HandlePress(event);
      break;
    case InputEvent::kKey:
      HandleKey(event);
      break;
    case InputEvent::kCloseRequest:
      if (PlatformWindow* w = Find(event.window); w && w->listener) w->listener->OnCloseRequest();
      break;
    case InputEvent::kStopRequest:
      // Without a listener a stop request ends the process with status 0; the next line counts on
      // EndProcess not returning.
      if (!stopListener_) EndProcess(0);
      stopListener_->OnStopRequest();
      break;
    case InputEvent::kScreenChange:
      if (screenListener_) screenListener_->OnScreenChanged();
      break;
  }
}

void HeadlessDesktop::HandlePress(const InputEvent& event) {
  // Remembered because PopupMenu opens its menu at the last press.
  pointerX_ = event.x;
  pointerY_ = event.y;
  const Hit hit = WindowAt(event.x, event.y);
  PlatformWindow* target = Find(hit.window);
  if (!modalLoops_.empty()) {
    ModalLoop& loop = *modalLoops_.back();
    if (loop.menu) {
      // Anywhere off the menu closes it, and the press goes no further.
      if (hit.window != loop.window) {
        loop.Close(-1);
      } else if (int item = loop.menu->ItemAt(hit.x, hit.y); item >= 0) {
        loop.Close(item);
      }
      return;
    }
    if (hit.window == loop.window) {
      // A press on the dialog away from its buttons leaves it open.
      int button = loop.dialog->HitAt(hit.x, hit.y);
      if (button != DialogWindow::kNoButton) loop.Close(button);
    } else if (!target) {
      // Presses on the bare desktop still count while a dialog is open, but not while a menu is:
      // that case returned above.
      ++desktopPresses_;
    }
    return;  // the program's other windows take no input while the dialog is open
  }
  if (!target) {
    ++desktopPresses_;
    return;
  }
  // Activation raises the window before it hears of the press.
  if (settings_.pressRaises) RaiseSurface(hit.surface);
  if (target->listener) target->listener->OnMousePress(event.button, hit.x, hit.y);
}

void HeadlessDesktop::HandleKey(const InputEvent& event) {
  if (modalLoops_.empty()) return;  // the program's windows take no keys
  ModalLoop& loop = *modalLoops_.back();
  // Escape answers menus only and Return dialogs only; a dialog with a negative default button
  // ignores Return.
  if (loop.menu && event.key == "Escape") loop.Close(-1);
  if (loop.dialog && event.key == "Return" && loop.dialog->DefaultButton() >= 0) {
    loop.Close(loop.dialog->DefaultButton());
  }
}

void HeadlessDesktop::RunModalLoop(ModalLoop& loop) {
  modalLoops_.push_back(&loop);
  // Runs on exceptions too, ScriptEnded among them, so the stack keeps no pointer to a loop that
  // has gone and the window is removed on every way out. Loops nest, so the last entry is this
  // one.
  struct Closer {
    HeadlessDesktop& desktop;
    gdi::HWND window;
    ~Closer() {
      desktop.modalLoops_.pop_back();
      desktop.RemoveWindow(window);
    }
  } closer{*this, loop.window};
  while (!loop.closed) {
    // Without an end time only more input could close the loop.
    if (!runLimitMs_ && !HasInput()) throw ScriptEnded{{}, nowMs_};
    // A limit set by RunUntil holds in nested loops as well.
    std::optional<Due> due = NextDue(runLimitMs_.value_or(kForever));
    if (!due) {
      // Reached only with a limit set: without one there was input above, and none is later than
      // kForever. The clock moves to the limit, and the exception then unwinds the code that
      // opened the menu or dialog.
      nowMs_ = std::max(nowMs_, *runLimitMs_);
      throw ScriptEnded{{}, nowMs_};
    }
    Dispatch(*due);
  }
}

int HeadlessDesktop::PopupMenu(gdi::HWND, const std::vector<platform::MenuItem>& items) {
  // An empty menu is neither shown nor recorded.
  if (items.empty()) return -1;
  PopupMenuWindow menu(items, pointerX_, pointerY_, settings_.screenWidth, settings_.screenHeight);
  ModalLoop loop;
  loop.menu = &menu;
  loop.window = AddWindow(nullptr, WindowKind::kMenu);
  PlatformWindow& window = *Find(loop.window);
  window.name = "popup menu";
  window.bounds = menu.Bounds();
  // Points into the local menu, which outlives the window: RunModalLoop removes the window before
  // it returns or throws.
  window.ownPixels = &menu.Pixels();
  const surfaces::SurfaceModel::NestedLoop nested(model_);
  ShowOwnWindow(loop.window);

  MenuRecord record{nowMs_, menu.Bounds(), {}, std::nullopt};
  for (const auto& item : items) record.captions.push_back(item.caption);
  // An index, not a reference, since a menu opened while this one runs may make the vector move
  // its records. The record goes in before the loop, so a menu cut short by the end of the script
  // is still listed, without a result.
  std::size_t index = menus_.size();
  menus_.push_back(std::move(record));
  RunModalLoop(loop);
  menus_[index].result = loop.result;
  return loop.result;
}

int HeadlessDesktop::RunModalDialog(const platform::DialogLayout& layout) {
  DialogWindow dialog(layout, settings_.screenWidth, settings_.screenHeight);
  ModalLoop loop;
  loop.dialog = &dialog;
  loop.window = AddWindow(nullptr, WindowKind::kDialog);
  PlatformWindow& window = *Find(loop.window);
  window.name = layout.caption;
  window.bounds = dialog.Bounds();
  window.ownPixels = &dialog.Pixels();
  if (layout.icon) window.icon = *layout.icon;
  const surfaces::SurfaceModel::NestedLoop nested(model_);
  ShowOwnWindow(loop.window);

  // Kept by index and recorded before the loop for the same reasons as a menu.
  std::size_t index = dialogs_.size();
  dialogs_.push_back({nowMs_, layout.caption, dialog.Bounds(), std::nullopt});
  RunModalLoop(loop);
  dialogs_[index].result = loop.result;
  return loop.result;
}

void HeadlessDesktop::ProcessPendingEvents() {
  // Handles input alone, the posted before the scheduled; timers and frames that are due wait for
  // the main loop.
  while (!exitStatus_) {
    if (!pending_.empty()) {
      Dispatch({Due::kPosted, nowMs_});
    } else if (!scheduled_.empty() && scheduled_.begin()->first <= nowMs_) {
      Dispatch({Due::kScheduled, nowMs_});
    } else {
      break;
    }
  }
}

void HeadlessDesktop::RunUntil(std::int64_t timeMs) {
  // Only the outermost call sets and clears the limit. A nested call is held to it: inside a run
  // until 1000, a request for 1500 stops at 1000.
  bool outermost = !runLimitMs_;
  if (outermost) runLimitMs_ = timeMs;
  struct LimitReset {
    std::optional<std::int64_t>& limit;
    bool outermost;
    ~LimitReset() {
      if (outermost) limit.reset();
    }
  } reset{runLimitMs_, outermost};
  std::int64_t target = std::min(timeMs, *runLimitMs_);
  while (!exitStatus_) {
    std::optional<Due> due = NextDue(target);
    if (!due) break;
    Dispatch(*due);
  }
  // The clock reaches the target even if nothing was due, but after an exit it stays where the
  // exit left it.
  if (!exitStatus_) nowMs_ = std::max(nowMs_, target);
}

// Frames alone do not keep the run going. The condition ensures that input or a timer exists, and
// with no limit NextDue then has something to return.
void HeadlessDesktop::Run() {
  while (!exitStatus_ && (HasInput() || !timers_.empty())) Dispatch(*NextDue(kForever));
}

}  // namespace headless
