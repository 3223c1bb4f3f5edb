/*
 * Keeps a window, its drawing surface and its picture boxes in step with one loaded state. Most
 * operations call Load first, so touching an unloaded form creates its window and runs OnLoad.
 * Geometry is kept in twips and becomes pixels in ApplyBounds, while drawing goes to the surface
 * and reaches the window through Repaint. Platform events come back through RunEventHandler, which
 * stops exceptions from unwinding into the platform.
 */
#include "toolkit/form.h"

#include <algorithm>

#include "toolkit/app.h"
#include "toolkit/errors.h"
#include "toolkit/picture.h"
#include "toolkit/screen.h"

namespace toolkit {

Form::Form(App& app, std::string name) : app_(app), name_(std::move(name)) {}

// Neither OnQueryUnload nor OnUnload runs here: the derived part is already gone, so its overrides
// could not be reached. A form that needs them must be unloaded before it is destroyed.
Form::~Form() {
  if (!IsLoaded()) return;
  controls_.clear();
  surface_.Release();
  if (HasWindow()) app_.Platform().DestroyWindow(window_);
  app_.Unloaded(this);
}

void Form::Load() {
  if (IsLoaded()) return;
  if (HasPlatformWindow()) {
    auto& platform = app_.Platform();
    window_ = platform.CreateWindow(this);
    // Thrown before loaded_ is set, so a failed load leaves the form unloaded and the next use
    // tries again.
    if (!HasWindow()) throw RuntimeError(kOutOfMemory, "Out of memory: no window for " + name_);
    platform.SetWindowName(window_, name_);
    platform.SetBackground(window_, backColor_);
  }
  // Set before OnLoad, so that calls there which load on demand, such as Move or Show, return from
  // Load at once instead of recursing.
  loaded_ = true;
  ApplyBounds();
  app_.Loaded(this);
  OnLoad();
}

void Form::Unload(int unloadMode) {
  if (!IsLoaded()) return;
  bool cancel = false;
  OnQueryUnload(cancel, unloadMode);
  // OnQueryUnload may itself have unloaded the form; the second test keeps the teardown from
  // running twice.
  if (cancel || !IsLoaded()) return;
  OnUnload();
  // Controls and the back buffer go with the window.
  controls_.clear();
  surface_.Release();
  backBuffer_ = gdi::kNoDC;
  if (HasWindow()) app_.Platform().DestroyWindow(window_);
  window_ = gdi::HWND{0};
  // Cleared only after OnUnload, which can therefore still use the form without loading it again.
  loaded_ = false;
  visible_ = false;
  app_.Unloaded(this);
}

void Form::Show() { SetVisible(true); }

void Form::Hide() { SetVisible(false); }

bool Form::Visible() { return IsLoaded() && visible_; }

void Form::SetVisible(bool visible) {
  // Hiding loads too: Hide on an unloaded form creates its window and runs OnLoad, then leaves it
  // invisible.
  Load();
  if (visible == visible_) return;
  visible_ = visible;
  if (HasWindow()) app_.Platform().SetVisible(window_, visible);
}

float Form::Left() { return left_; }
float Form::Top() { return top_; }
float Form::Width() { return width_; }
float Form::Height() { return height_; }

void Form::SetLeft(float twips) { Move(twips, top_, width_, height_); }
void Form::SetTop(float twips) { Move(left_, twips, width_, height_); }
void Form::SetWidth(float twips) { Move(left_, top_, twips, height_); }
void Form::SetHeight(float twips) { Move(left_, top_, width_, twips); }
void Form::Move(float left, float top) { Move(left, top, width_, height_); }

void Form::Move(float left, float top, float width, float height) {
  Load();
  left_ = left;
  top_ = top;
  // Negative sizes become zero; positions may be negative.
  width_ = std::max(width, 0.0f);
  height_ = std::max(height, 0.0f);
  ApplyBounds();
}

// Unlike Move, this does not load the form, so a constructor can call it; Load applies the stored
// values later.
void Form::SetDesignRectangle(float left, float top, float width, float height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (IsLoaded()) ApplyBounds();
}

void Form::SetBackColor(gdi::COLORREF colour) {
  if (colour == backColor_) return;
  backColor_ = colour;
  // The surface is not touched here; the next Clear hands it the new colour. Before loading, the
  // colour is only stored, and Load passes it on.
  if (HasWindow()) app_.Platform().SetBackground(window_, colour);
}

void Form::Clear() {
  Load();
  surface_.Clear(backColor_);
  Repaint();
}

void Form::PaintPicture(Picture& picture, float x, float y) {
  Load();
  auto& screen = app_.Screen();
  surface_.PaintPicture(picture, Screen::TwipsToPixelOffset(x, screen.TwipsPerPixelX()),
                        Screen::TwipsToPixelOffset(y, screen.TwipsPerPixelY()), backColor_);
  Repaint();
}

gdi::HWND Form::hwnd() {
  Load();
  return window_;
}

gdi::HDC Form::hdc() {
  Load();
  // Fetched before Repaint, so that a context allocated just now is already the one Repaint hands
  // to the window.
  const gdi::HDC dc = surface_.hdc(backColor_);
  // Whoever takes the device context draws on it; the window shows that at its next paint.
  Repaint();
  return dc;
}

void Form::SetIcon(const Icon& icon) {
  Load();
  if (HasWindow()) app_.Platform().SetIcon(window_, icon);
}

void Form::SetToolTipText(const std::string& text) {
  Load();
  platform::Platform& platform = app_.Platform();
  if (HasWindow()) platform.SetToolTip(window_, platform.InUserLanguage(text));
}

PictureBox& Form::AddPictureBox(const std::string& name) {
  Load();
  for (const auto& control : controls_) {
    if (control->Name() == name) {
      throw RuntimeError(kControlExists, "A control named '" + name + "' already exists");
    }
  }
  // Each box is allocated on its own, so the returned reference survives later additions, but not
  // the unloading of the form.
  controls_.push_back(std::make_unique<PictureBox>(*this, name));
  return *controls_.back();
}

PictureBox& Form::Control(const std::string& name) {
  for (const auto& control : controls_) {
    if (control->Name() == name) return *control;
  }
  throw RuntimeError(kControlNotFound, "No control named '" + name + "'");
}

void Form::OnMousePress(int button, int x, int y) {
  RunEventHandler(app_, [&] {
    auto& screen = app_.Screen();
    // At 15 twips per pixel, a press at pixel 10 arrives as 150. The shift argument is always 0.
    OnMouseDown(button, 0, static_cast<float>(x) * screen.TwipsPerPixelX(),
                static_cast<float>(y) * screen.TwipsPerPixelY());
  });
}

void Form::OnCloseRequest() {
  RunEventHandler(app_, [&] {
    if (const auto& handler = app_.CloseRequestHandler()) {
      handler();
    } else {
      Unload(kUnloadFromControlMenu);
    }
  });
}

void Form::ApplyBounds() {
  auto& screen = app_.Screen();
  const float tx = screen.TwipsPerPixelX();
  const float ty = screen.TwipsPerPixelY();
  const int width = Screen::TwipsToPixelSize(width_, tx);
  const int height = Screen::TwipsToPixelSize(height_, ty);
  // The window's position rounds as its size does.
  if (HasWindow()) {
    app_.Platform().SetBounds(window_, Screen::TwipsToPixelSize(left_, tx),
                              Screen::TwipsToPixelSize(top_, ty), width, height);
  }
  // Resized before Repaint, which compares the surface's context with the one the window last
  // received.
  surface_.Resize(width, height, backColor_);
  Repaint();
}

void Form::Repaint() {
  if (!HasWindow()) return;
  const gdi::HDC dc = surface_.Existing();
  auto& platform = app_.Platform();
  // The window hears of a context only when it differs from the last one. With nothing drawn both
  // are kNoDC, so neither call is made.
  if (dc != backBuffer_) {
    backBuffer_ = dc;
    platform.SetBackBuffer(window_, dc);
  }
  if (dc != gdi::kNoDC) platform.Invalidate(window_);
}

}  // namespace toolkit
