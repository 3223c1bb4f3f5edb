#include "shared_windows.h"

#include <algorithm>

#include "wide_text.h"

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

bool SharedWindows::Show(WindowState& window, ::HRGN region) {
  if (top_ != nullptr) {
    if (!top_->Add(window, region)) return false;
    window.sharedIn = top_;
    Changed(*top_);
    return true;
  }
  std::unique_ptr<SharedWindow> fresh = TakeSpare();
  if (fresh == nullptr || !fresh->Add(window, region)) {
    if (fresh != nullptr) spares_.push_back(std::move(fresh));
    return false;
  }
  // Shaped before it shows, whatever waits.
  ::SetWindowTextW(fresh->Native(), Wide(window.name).c_str());
  fresh->Apply();
  fresh->ShowOnTop();
  window.sharedIn = top_ = shown_.emplace_back(std::move(fresh)).get();
  return true;
}

void SharedWindows::Hide(WindowState& window) {
  SharedWindow* shared = window.sharedIn;
  if (shared == nullptr) return;
  window.sharedIn = nullptr;
  shared->Remove(window);
  if (!shared->Empty()) {
    Changed(*shared);
    return;
  }
  if (top_ == shared) top_ = nullptr;
  const auto emptied = std::find_if(shown_.begin(), shown_.end(),
                                    [&](const auto& each) { return each.get() == shared; });
  // Left empty, it is a spare while spares are wanted; else it goes.
  if (spares_.size() < kSpares) {
    shared->Hide();
    ::SetWindowTextW(shared->Native(), L"");
    spares_.push_back(std::move(*emptied));
  }
  shown_.erase(emptied);
}

bool SharedWindows::Reshape(WindowState& window, ::HRGN region) {
  if (window.sharedIn == nullptr || !window.sharedIn->Reshape(window, region)) return false;
  Changed(*window.sharedIn);
  return true;
}

void SharedWindows::Recolour(WindowState& window) {
  if (window.sharedIn == nullptr) return;
  window.sharedIn->Recolour(window);
  Changed(*window.sharedIn);
}

void SharedWindows::Changed(SharedWindow& shared) {
  if (held_ == 0) shared.Apply();
}

void SharedWindows::ApplyPending() {
  for (const auto& shared : shown_) {
    if (shared->Pending()) shared->Apply();
  }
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
