/*
 * Keeps the native windows' stacking order in stack_, and by its top entry decides whether a
 * window being shown joins a shared window or takes a spare. A handle that Find does not know is
 * one of the platform's own windows, and it parts the shared windows around it. Adding to a shown
 * window, Hide, Reshape and Repaint go through Changed, which applies at once or, while held_ is
 * above zero, leaves the work to ApplyPending. Shared windows left empty go through Retire, after
 * which neighbours in the stack may be joined.
 */
#include "shared_windows.h"

#include <algorithm>

namespace win32 {
namespace {

constexpr std::size_t kSpares = 2;

}  // namespace

SharedWindows::SharedWindows(std::function<::HWND()> makeNative,
                             const gdi_win32::GdiContext& gdi)
    : makeNative_(std::move(makeNative)), gdi_(gdi) {}

SharedWindows::~SharedWindows() = default;

void SharedWindows::Prepare() {
  while (spares_.size() < kSpares) {
    const ::HWND native = makeNative_();
    // A failure leaves fewer spares; the next call tries again.
    if (native == nullptr) return;
    spares_.push_back(std::make_unique<SharedWindow>(native, gdi_));
  }
}

std::unique_ptr<SharedWindow> SharedWindows::TakeSpare() {
  Prepare();
  if (spares_.empty()) return nullptr;
  std::unique_ptr<SharedWindow> shared = std::move(spares_.back());
  spares_.pop_back();
  return shared;
}

void SharedWindows::OwnWindowRaised(::HWND native) {
  // Taken out first, so that a handle stands in the stack once however often it is raised.
  Unstack(native);
  stack_.push_back(native);
}

void SharedWindows::OwnWindowHidden(::HWND native) {
  Unstack(native);
  JoinWhenFree();
}

void SharedWindows::Restacked(::HWND native) {
  const auto at = std::find(stack_.begin(), stack_.end(), native);
  // The topmost entry has nothing to stay below, and an unknown handle has no place to go back to.
  if (at == stack_.end() || at + 1 == stack_.end()) return;
  const ::HWND upper = *(at + 1);
  for (::HWND w = ::GetWindow(native, GW_HWNDPREV); w != nullptr; w = ::GetWindow(w, GW_HWNDPREV)) {
    if (w == upper) return;  // still below it: also when the platform itself stacked it
  }
  ::SetWindowPos(native, upper, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void SharedWindows::JoinWhenFree() {
  joinPending_ = true;
  if (held_ == 0) Join();
}

void SharedWindows::Unstack(::HWND native) { std::erase(stack_, native); }

SharedWindow* SharedWindows::Top() const {
  return stack_.empty() ? nullptr : Find(stack_.back());
}

bool SharedWindows::Show(WindowState& window, ::HRGN region) {
  if (SharedWindow* top = Top()) {
    if (!top->Add(window, region)) return false;
    // During a hold this succeeds without asking the system, so a refusal here comes from an
    // immediate Apply.
    if (!Changed(*top)) {
      top->Remove(window);
      return false;
    }
    window.sharedIn = top;
    top->NameAfterTop();
    return true;
  }
  std::unique_ptr<SharedWindow> fresh = TakeSpare();
  if (fresh == nullptr) return false;
  // Shaped before it shows, whatever waits.
  if (!fresh->Add(window, region) || !Apply(*fresh)) {
    fresh->Remove(window);
    spares_.push_back(std::move(fresh));
    return false;
  }
  fresh->NameAfterTop();
  fresh->ShowOnTop();
  stack_.push_back(fresh->Native());
  // The pointer stays good when shown_ grows or the object moves to spares_, as the vectors hold
  // it by unique_ptr.
  window.sharedIn = shown_.emplace_back(std::move(fresh)).get();
  return true;
}

void SharedWindows::Hide(WindowState& window) {
  SharedWindow* shared = window.sharedIn;
  if (shared == nullptr) return;
  window.sharedIn = nullptr;
  shared->Remove(window);
  shared->NameAfterTop();
  if (!shared->Empty()) {
    Changed(*shared);
    return;
  }
  Retire(*shared);
  JoinWhenFree();
}

// Left empty, it is a spare while spares are wanted; else it goes.
void SharedWindows::Retire(SharedWindow& emptied) {
  Unstack(emptied.Native());
  const auto found = std::find_if(shown_.begin(), shown_.end(),
                                  [&](const auto& each) { return each.get() == &emptied; });
  if (spares_.size() < kSpares) {
    emptied.Hide();
    spares_.push_back(std::move(*found));
  }
  // Drops the pointer emptied by the move or, with enough spares, destroys the shared window
  // itself: the caller must not use it afterwards.
  shown_.erase(found);
}

void SharedWindows::Join() {
  joinPending_ = false;
  for (std::size_t i = 1; i < stack_.size(); ++i) {
    SharedWindow* lower = Find(stack_[i - 1]);
    SharedWindow* upper = Find(stack_[i]);
    if (lower == nullptr || upper == nullptr || !Join(*lower, *upper)) continue;
    Retire(*upper);
    lower->NameAfterTop();
    Apply(*lower);
    // With A, B and C all shared, B goes into A at i = 1 and leaves A, C; i is 1 again for C.
    --i;  // the next one up may be shared too
  }
}

bool SharedWindows::Join(SharedWindow& lower, SharedWindow& upper) {
  std::vector<WindowState*> moving;
  while (WindowState* top = upper.Top()) {
    // Taken from the top down but put in front, so the list runs from the lowest up and each Add
    // below keeps the order.
    moving.insert(moving.begin(), top);
    upper.Remove(*top);
  }
  bool joined = true;
  for (WindowState* window : moving) {
    // Should GDI fail, what could not move stays where it was.
    if (joined && lower.Add(*window, gdi_.LogicalRegion(window->hwnd))) {
      window->sharedIn = &lower;
      continue;
    }
    // After one failure the rest go back too: moved down, they would end up below the one that
    // stayed.
    joined = false;
    if (!upper.Add(*window, gdi_.LogicalRegion(window->hwnd))) window->sharedIn = nullptr;
  }
  if (!joined) {
    Apply(lower);
    Apply(upper);
  }
  return joined;
}

bool SharedWindows::Reshape(WindowState& window, ::HRGN region) {
  SharedWindow* shared = window.sharedIn;
  if (shared == nullptr || !shared->Reshape(window, region)) return false;
  if (Changed(*shared)) return true;
  // The window's region is still the one it had.
  shared->Reshape(window, gdi_.LogicalRegion(window.hwnd));
  return false;
}

bool SharedWindows::Adopt(WindowState& window, ::HRGN region) {
  if (stack_.empty() || stack_.back() != window.hwnd) return false;
  // With its own handle off the stack, Show sees what lay beneath it and can join that.
  stack_.pop_back();
  if (Show(window, region)) return true;
  stack_.push_back(window.hwnd);
  return false;
}

void SharedWindows::Repaint(WindowState& window) {
  if (window.sharedIn == nullptr) return;
  window.sharedIn->Repaint(window);
  Changed(*window.sharedIn);
}

bool SharedWindows::Changed(SharedWindow& shared) { return held_ > 0 || Apply(shared); }

void SharedWindows::ApplyPending() {
  // Joined first, so that an upper window about to be retired is not given a region of its own.
  if (joinPending_) Join();
  for (const auto& shared : shown_) {
    if (shared->Pending()) Apply(*shared);
  }
}

bool SharedWindows::Apply(SharedWindow& shared) {
  if (!screen_) {
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The origin can be negative, with a display left of the primary one: left -1920 and width
    // 3840 give a right edge of 1920.
    screen_ = platform::Box{left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                            top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  }
  return shared.Apply(*screen_);
}

SharedWindow* SharedWindows::Find(::HWND native) const {
  for (const auto* list : {&shown_, &spares_}) {
    for (const auto& shared : *list) {
      if (shared->Native() == native) return shared.get();
    }
  }
  return nullptr;
}

std::vector<::HWND> SharedWindows::Shown() const {
  std::vector<::HWND> natives;
  for (const auto& shared : shown_) natives.push_back(shared->Native());
  return natives;
}

}  // namespace win32
