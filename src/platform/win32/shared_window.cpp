#include "shared_window.h"

#include <algorithm>

#include "gdi_win32.h"
#include "joined_in_pairs.h"
#include "wide_text.h"

namespace win32 {

// CombineRgn needs an existing region as its destination, so clip_ starts as an empty one that
// PaintPicture overwrites.
SharedWindow::SharedWindow(::HWND hwnd, const gdi_win32::GdiContext& gdi)
    : hwnd_(hwnd), gdi_(gdi), clip_(::CreateRectRgn(0, 0, 0, 0)) {}

// Must run on the thread that made the native window, as DestroyWindow fails on another. The
// members' WindowState objects are not owned and stay.
SharedWindow::~SharedWindow() {
  for (const Member& member : members_) {
    ::DeleteObject(member.wanted);
    ::DeleteObject(member.shown);
  }
  ::DeleteObject(clip_);
  // What the system sends while it goes is no longer the platform's to handle.
  ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  ::DestroyWindow(hwnd_);
}

::HRGN SharedWindow::ScreenRegion(const WindowState& window, ::HRGN region) const {
  const platform::DeviceScale& scale = gdi_.Scale();
  const platform::Box whole = scale.ToDevice(
      platform::Box{window.x, window.y, window.x + window.width, window.y + window.height});
  if (region == nullptr) return ::CreateRectRgn(whole.left, whole.top, whole.right, whole.bottom);
  const ::HRGN moved = gdi_win32::InDevicePixels(region, window.x, window.y, scale, 0, 0);
  if (moved == nullptr) return nullptr;
  ::RECT bounds;
  ::GetRgnBox(moved, &bounds);
  const platform::Box box{bounds.left, bounds.top, bounds.right, bounds.bottom};
  if (platform::Intersection(box, whole) == box) return moved;
  // The system shows no part of a window region outside the window.
  const ::HRGN cut = ::CreateRectRgn(whole.left, whole.top, whole.right, whole.bottom);
  const bool done = cut != nullptr && ::CombineRgn(moved, moved, cut, RGN_AND) != ERROR;
  if (cut != nullptr) ::DeleteObject(cut);
  if (done) return moved;
  ::DeleteObject(moved);
  return nullptr;
}

// Matches by address. The pointer goes into the vector, so it holds only until the next Add or
// Remove.
SharedWindow::Member* SharedWindow::Find(const WindowState& window) {
  const auto found = std::find_if(members_.begin(), members_.end(),
                                  [&](const Member& member) { return member.window == &window; });
  return found == members_.end() ? nullptr : &*found;
}

bool SharedWindow::Add(WindowState& window, ::HRGN region) {
  const ::HRGN wanted = ScreenRegion(window, region);
  if (wanted == nullptr) return false;
  // Empty until Apply, so the new member is neither painted nor found under the pointer before the
  // system knows its shape. Both regions exist before the list is touched, which leaves it
  // unchanged on failure.
  const ::HRGN shown = ::CreateRectRgn(0, 0, 0, 0);
  if (shown == nullptr) {
    ::DeleteObject(wanted);
    return false;
  }
  members_.push_back({&window, wanted, shown, window.background});
  pending_ = true;
  return true;
}

bool SharedWindow::Reshape(const WindowState& window, ::HRGN region) {
  Member* member = Find(window);
  if (member == nullptr) return false;
  // Made before the old region is deleted, so a failure keeps the member as it was.
  const ::HRGN wanted = ScreenRegion(window, region);
  if (wanted == nullptr) return false;
  ::DeleteObject(member->wanted);
  member->wanted = wanted;
  pending_ = true;
  return true;
}

void SharedWindow::Repaint(const WindowState& window) {
  // The mark is enough: Apply reads the colour afresh and invalidates the whole window.
  if (Find(window) != nullptr) pending_ = true;
}

void SharedWindow::Remove(const WindowState& window) {
  Member* member = Find(window);
  if (member == nullptr) return;
  ::DeleteObject(member->wanted);
  ::DeleteObject(member->shown);
  // The pointer difference is the member's index. Erasing keeps the others in order, and that
  // order is their stacking.
  members_.erase(members_.begin() + (member - members_.data()));
  pending_ = true;
}

::HRGN SharedWindow::WantedUnion() const {
  if (members_.empty()) return ::CreateRectRgn(0, 0, 0, 0);
  // The parts are the members two by two, each pair joined straight into a new region: no
  // member is copied first.
  const auto pair = [this](std::size_t k) {
    const ::HRGN joined = ::CreateRectRgn(0, 0, 0, 0);
    if (joined == nullptr) return joined;
    // With five members there are (5 + 1) / 2 = 3 parts: 0 with 1, 2 with 3, and 4 alone, which is
    // copied.
    const std::size_t first = 2 * k;
    const bool alone = first + 1 == members_.size();
    const int result =
        alone ? ::CombineRgn(joined, members_[first].wanted, nullptr, RGN_COPY)
              : ::CombineRgn(joined, members_[first].wanted, members_[first + 1].wanted, RGN_OR);
    if (result != ERROR) return joined;
    ::DeleteObject(joined);
    return ::HRGN{};
  };
  return gdi_win32::JoinedInPairs(0, (members_.size() + 1) / 2, pair);
}

bool SharedWindow::Apply(const platform::Box& screen) {
  // In screen device pixels until it is given to the system.
  const ::HRGN device = WantedUnion();
  if (device == nullptr) return false;  // still pending: tried again at the next change
  ::RECT bounds;
  ::GetRgnBox(device, &bounds);
  const platform::Box wanted{bounds.left, bounds.top, bounds.right, bounds.bottom};
  const platform::Box before = box_;
  platform::Box next = box_;
  if (!wanted.Empty()) {
    next = ::IsWindowVisible(hwnd_)
               ? platform::KeptWithMargin(box_, wanted, screen,
                                          gdi_.Scale().ToDevice(platform::kShapeMargin))
               : wanted;
    if (next.Empty()) next = wanted;  // off every monitor
  }
  if (next != box_) {
    ::SetWindowPos(hwnd_, nullptr, next.left, next.top, next.Width(), next.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    box_ = next;
  }
  ::OffsetRgn(device, -box_.left, -box_.top);
  if (::SetWindowRgn(hwnd_, device, FALSE) == 0) {
    ::DeleteObject(device);
    // The region it has goes back where it showed.
    if (box_ != before) {
      ::SetWindowPos(hwnd_, nullptr, before.left, before.top, before.Width(), before.Height(),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
      box_ = before;
    }
    return false;
  }
  for (Member& member : members_) {
    ::CombineRgn(member.shown, member.wanted, nullptr, RGN_COPY);
    member.colour = member.window->background;
  }
  // Every member may have moved or changed its colour under the others.
  ::InvalidateRect(hwnd_, nullptr, FALSE);
  pending_ = false;
  return true;
}

void SharedWindow::ShowOnTop() {
  ::SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void SharedWindow::Hide() { ::ShowWindow(hwnd_, SW_HIDE); }

void SharedWindow::Paint() {
  PAINTSTRUCT paint;
  const ::HDC dc = ::BeginPaint(hwnd_, &paint);
  // The members' regions are in screen device pixels.
  ::SetWindowOrgEx(dc, box_.left, box_.top, nullptr);
  // Lowest first, so later members cover earlier ones. The window origin set above lets the
  // regions be used as they are: with box_.left 300, column 320 is painted at client column 20.
  for (const Member& member : members_) {
    const ::HBRUSH brush = ::CreateSolidBrush(member.colour);
    ::FillRgn(dc, member.shown, brush);
    ::DeleteObject(brush);
    if (member.window->backBuffer != gdi::kNoDC) PaintPicture(dc, member);
  }
  ::SetWindowOrgEx(dc, 0, 0, nullptr);  // the DC is the window's own: it keeps what is set
  ::EndPaint(hwnd_, &paint);
}

// Over its colour, inside its region: the logical pixels of the picture that cover the
// region's box, each the block the scale gives it.
void SharedWindow::PaintPicture(::HDC dc, const Member& member) {
  const WindowState& window = *member.window;
  int width = 0, height = 0;
  if (!gdi_win32::SurfaceSize(window.backBuffer, &width, &height)) return;
  ::RECT bounds;
  ::GetRgnBox(member.shown, &bounds);
  const platform::Box part =
      ScaledPicture::Covering({bounds.left, bounds.top, bounds.right, bounds.bottom}, window.x,
                              window.y, width, height, gdi_.Scale());
  if (part.Empty()) return;
  // A clip region is in device pixels of the native window.
  if (::CombineRgn(clip_, member.shown, nullptr, RGN_COPY) == ERROR) return;
  ::OffsetRgn(clip_, -box_.left, -box_.top);
  ::SelectClipRgn(dc, clip_);
  // The DC's origin is the screen's: its window origin is the box's corner.
  picture_.Draw(dc, 0, 0, window.backBuffer, part, window.x, window.y, gdi_.Scale());
  ::SelectClipRgn(dc, nullptr);
}

WindowState* SharedWindow::At(int x, int y, int* clientX, int* clientY) const {
  const platform::DeviceScale& scale = gdi_.Scale();
  const int screenX = box_.left + x;
  const int screenY = box_.top + y;
  for (auto member = members_.rbegin(); member != members_.rend(); ++member) {
    if (!::PtInRegion(member->shown, screenX, screenY)) continue;
    *clientX = scale.ToLogical(screenX) - member->window->x;
    *clientY = scale.ToLogical(screenY) - member->window->y;
    return member->window;
  }
  return nullptr;
}

WindowState* SharedWindow::Top() const {
  return members_.empty() ? nullptr : members_.back().window;
}

void SharedWindow::NameAfterTop() {
  // The conditional yields a temporary string in both cases, and the reference keeps it alive to
  // the end of the function.
  const std::string& name = members_.empty() ? std::string() : members_.back().window->name;
  if (name == name_) return;
  name_ = name;
  ::SetWindowTextW(hwnd_, Wide(name_).c_str());
}

}  // namespace win32
