// The backend interface: platform windows, the event loop, timers, menus, dialogs, message
// boxes, screen metrics and ending the process. It speaks pixels and native handles; the
// toolkit's twips and manners live above it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi.h"

namespace platform {

struct ScreenMetrics {
  int width = 0;   // pixels
  int height = 0;  // pixels
  float twipsPerPixelX = 15;
  float twipsPerPixelY = 15;
  int cyFullScreen = 0;  // GetSystemMetrics(SM_CYFULLSCREEN)
  int cyCaption = 0;     // GetSystemMetrics(SM_CYCAPTION)
  int workAreaHeight = 0;  // pixels above a bottom taskbar, as the system reports it
  int workAreaTop = 0;     // pixels from the screen's top edge to the work area's
};

// A Windows caption at 96 dpi, for the desktops that have none to measure; only its sum
// with cyFullScreen matters to the program.
inline constexpr int kCaptionHeight = 23;

enum MouseButton : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

// What a platform window tells the toolkit. Positions are client pixels.
class WindowListener {
 public:
  virtual void OnMousePress(int button, int x, int y) = 0;
  // The system or the user asked the window to close (close box, Alt+F4, logoff).
  virtual void OnCloseRequest() = 0;

 protected:
  ~WindowListener() = default;
};

// What the platform tells the program of the screen.
class ScreenListener {
 public:
  // The screen's size, the primary monitor, the work area or the scale changed, and
  // Screen() now answers for the new one. Called from the event loop.
  virtual void OnScreenChanged() = 0;

 protected:
  ~ScreenListener() = default;
};

// What the platform tells the program of the system's wish that it end.
class StopListener {
 public:
  // The system asks the program to end (a stop signal, the session closing): the program
  // ends in its orderly way. Called from the event loop.
  virtual void OnStopRequest() = 0;

 protected:
  ~StopListener() = default;
};

struct MenuItem {
  std::string caption;  // UTF-8; "-" is a separator
};

// A modal dialog described declaratively. Positions and sizes in client pixels.
struct DialogFont {
  std::string name;  // UTF-8
  float points = 9;
  int weight = 400;  // 700 is bold
  int charset = 0;
};

struct DialogLabel {
  std::string text;
  int x = 0, y = 0, width = 0, height = 0;
  DialogFont font;
};

struct DialogLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width = 1;
  // A colour, or kSystemTextColour for the system's window-text colour.
  std::uint32_t colour = 0;
};
constexpr std::uint32_t kSystemTextColour = 0xFFFFFFFFu;

struct DialogImage {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB rows
};

struct DialogButton {
  std::string caption;
  int x = 0, y = 0, width = 0, height = 0;
  bool isDefault = false;  // Enter presses it
};

struct Icon {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB rows, fully opaque
};

struct DialogLayout {
  std::string caption;
  int clientWidth = 0, clientHeight = 0;
  std::vector<DialogLabel> labels;
  std::vector<DialogLine> lines;
  std::vector<DialogImage> images;
  std::vector<DialogButton> buttons;  // pressing any button closes the dialog
  const Icon* icon = nullptr;
};

// What a backend throws to stop the run from inside the program in place of ending the
// process (the headless desktop does). It is no error: every handler boundary lets it pass.
struct RunStopped {};

class Platform {
 public:
  virtual ~Platform() = default;

  virtual ScreenMetrics Screen() = 0;
  // Who hears of changes of the screen; null for no one.
  virtual void SetScreenListener(ScreenListener* listener) = 0;
  // Who hears the system ask the program to end; null for no one, and then the request
  // ends the process at once.
  virtual void SetStopListener(StopListener* listener) = 0;
  // Seconds since midnight on the platform's clock (virtual on the headless desktop).
  virtual double ClockSeconds() = 0;

  // A borderless, taskbar-less top-level window, created hidden. Showing a hidden window
  // puts it above every other window, as a newly shown window is stacked.
  virtual gdi::HWND CreateWindow(WindowListener* listener) = 0;
  virtual void DestroyWindow(gdi::HWND window) = 0;
  // The form's design name, for tools that list windows; never displayed.
  virtual void SetWindowName(gdi::HWND window, const std::string& name) = 0;
  virtual void SetBounds(gdi::HWND window, int x, int y, int width, int height) = 0;
  virtual void SetVisible(gdi::HWND window, bool visible) = 0;
  virtual void SetBackground(gdi::HWND window, std::uint32_t colour) = 0;
  // The surface the window repaints from, or kNoDC to show only the background colour.
  virtual void SetBackBuffer(gdi::HWND window, gdi::HDC surface) = 0;
  // Repaint (part of) the window from its back buffer when events are next processed.
  virtual void Invalidate(gdi::HWND window) = 0;
  virtual void SetIcon(gdi::HWND window, const Icon& icon) = 0;
  // The system's standard tooltip over the window after the usual hover delay, never while
  // a menu or a modal dialog is open; an empty text removes it.
  virtual void SetToolTip(gdi::HWND window, const std::string& text) = 0;

  // Runs the event loop until the process ends.
  virtual void Run() = 0;
  virtual void ProcessPendingEvents() = 0;

  // A repeating timer; the callback runs from the event loop.
  virtual int StartTimer(int intervalMs, std::function<void()> onTimer) = 0;
  virtual void StopTimer(int timerId) = 0;

  // Opens a popup menu at the mouse pointer, owned by the window, and returns the index
  // of the chosen item, or -1 when the menu closed without a choice.
  virtual int PopupMenu(gdi::HWND owner, const std::vector<MenuItem>& items) = 0;
  // Runs a modal dialog until it closes; while it is open no other window takes input.
  // Returns the index of the button that closed it, or -1 for the close box.
  virtual int RunModalDialog(const DialogLayout& dialog) = 0;
  // A message box with an OK button alone; returns when it has been closed.
  virtual void MessageBox(const std::string& caption, const std::string& text) = 0;

  // The text in the user's language: the program's own text where the user's language is
  // Japanese, the C locale or there is nothing to choose; English where the user's language
  // has no translation of it.
  virtual std::string InUserLanguage(const std::string& text) = 0;

  // Ends the process at once: no further events are processed.
  [[noreturn]] virtual void EndProcess(int status) = 0;
};

}  // namespace platform
