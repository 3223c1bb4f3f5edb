#include "win32_dialog_box.h"

#include <cmath>
#include <string>
#include <vector>

#include "icons.h"
#include "wide_text.h"

namespace win32 {
namespace {

constexpr int kFirstButtonId = 100;  // clear of IDOK and IDCANCEL
constexpr DWORD kStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;

// The dialog while it runs: its description in device pixels and the GDI objects made for
// it.
struct OpenDialog {
  const platform::DialogLayout& layout;
  platform::DeviceScale scale;
  std::vector<::HFONT> fonts;
  ::HICON icon = nullptr;

  ~OpenDialog() {
    // Runs after the modal call has returned and the dialog is destroyed, so no control still uses
    // a font.
    for (::HFONT font : fonts) ::DeleteObject(font);
    if (icon != nullptr) ::DestroyIcon(icon);
  }
};

// DLGTEMPLATE with no controls, then menu, class, title and the DS_SETFONT font. The
// size is set in pixels once the dialog exists, so dialog units never matter.
std::vector<WORD> EmptyTemplate(const std::string& caption) {
  std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD), 0);
  // Points into the vector, so the header is filled in before anything is appended: growth may
  // move the storage. Its control count stays zero.
  auto* header = reinterpret_cast<DLGTEMPLATE*>(words.data());
  header->style = kStyle;
  header->dwExtendedStyle = kExStyle;
  words.push_back(0);  // no menu
  words.push_back(0);  // the standard dialog class
  const auto append = [&words](const std::wstring& text) {
    words.insert(words.end(), text.begin(), text.end());
    words.push_back(0);
  };
  append(Wide(caption));
  // DS_SETFONT makes the system expect a point size and a face name straight after the title; the
  // order of these appends is the template's format.
  words.push_back(9);  // points
  append(L"MS Shell Dlg");
  return words;
}

int PixelsPerInchY() {
  const ::HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool IsInstalled(const std::wstring& face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  const HDC dc = ::GetDC(nullptr);
  ::EnumFontFamiliesExW(dc, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  ::ReleaseDC(nullptr, dc);
  return found;
}

// The serif faces, for which a missing face is replaced by another serif.
bool IsSerif(const std::string& face) { return face == "ＭＳ Ｐ明朝" || face == "Times New Roman"; }

::HFONT CreateFontFor(const platform::DialogFont& font) {
  const int height = -static_cast<int>(std::lround(font.points * PixelsPerInchY() / 72.0));
  const std::wstring face = Wide(font.name);
  if (!face.empty() && IsInstalled(face)) {
    return ::CreateFontW(height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE,
                         static_cast<DWORD>(font.charset), OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                         face.c_str());
  }
  // Asked for by charset alone, the mapper may take a face without the text's glyphs: a
  // missing face becomes a serif of the system's choice, or the desktop's message font.
  if (IsSerif(font.name)) {
    return ::CreateFontW(height, 0, 0, 0, font.weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         VARIABLE_PITCH | FF_ROMAN, nullptr);
  }
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  LOGFONTW message = metrics.lfMessageFont;
  message.lfHeight = height;
  message.lfWeight = font.weight;
  return ::CreateFontIndirectW(&message);
}

void PlaceCentred(::HWND dialog, const platform::DialogLayout& layout) {
  ::RECT frame{0, 0, layout.clientWidth, layout.clientHeight};
  ::AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  // SetWindowPos takes the outer size, so the client area is first grown by frame and caption. An
  // outer width of 416 on a 1920 pixel screen gives x = 752.
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int x = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  ::SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void AddControls(::HWND dialog, OpenDialog& open) {
  const ::HINSTANCE instance = ::GetModuleHandleW(nullptr);
  for (const platform::DialogLabel& label : open.layout.labels) {
    // SS_NOPREFIX shows an ampersand as it is instead of underlining the next letter.
    const ::HWND control = ::CreateWindowExW(
        0, L"STATIC", Wide(label.text).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
        label.x, label.y, label.width, label.height, dialog, nullptr, instance, nullptr);
    const ::HFONT font = CreateFontFor(label.font);
    // WM_SETFONT hands over no ownership, so the font is kept here for deletion later.
    open.fonts.push_back(font);
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }

  // The font the system made from the template. It belongs to the dialog, so it is not added to
  // open.fonts.
  const auto dialogFont = ::SendMessageW(dialog, WM_GETFONT, 0, 0);
  ::HWND first = nullptr;
  for (std::size_t i = 0; i < open.layout.buttons.size(); ++i) {
    const platform::DialogButton& button = open.layout.buttons[i];
    // The id carries the button's index: the third button is 102, and the procedure subtracts 100
    // to get 2 back.
    const int id = kFirstButtonId + static_cast<int>(i);
    const DWORD kind = button.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    const ::HWND control = ::CreateWindowExW(
        0, L"BUTTON", Wide(button.caption).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind,
        button.x, button.y, button.width, button.height, dialog,
        reinterpret_cast<::HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    ::SendMessageW(control, WM_SETFONT, dialogFont, FALSE);
    // The style only draws the button as the default; this makes Enter press it.
    if (button.isDefault) ::SendMessageW(dialog, DM_SETDEFID, id, 0);
    if (first == nullptr) first = control;
  }
  if (first != nullptr) ::SetFocus(first);  // the first button is first in tab order
}

void PaintLinesAndImages(::HWND dialog, const platform::DialogLayout& layout,
                         const platform::DeviceScale& scale) {
  PAINTSTRUCT paint;
  const ::HDC dc = ::BeginPaint(dialog, &paint);
  for (const platform::DialogLine& line : layout.lines) {
    const COLORREF colour =
        line.colour == platform::kSystemTextColour ? ::GetSysColor(COLOR_WINDOWTEXT) : line.colour;
    const ::HPEN pen = ::CreatePen(PS_SOLID, line.width, colour);
    const ::HGDIOBJ previous = ::SelectObject(dc, pen);
    ::MoveToEx(dc, line.x1, line.y1, nullptr);
    ::LineTo(dc, line.x2, line.y2);
    ::SelectObject(dc, previous);
    ::DeleteObject(pen);
  }
  for (const platform::DialogImage& image : layout.images) {
    DrawPixels(dc, image.x, image.y, image.width, image.height, image.pixels,
               scale.ToDevice(image.width), scale.ToDevice(image.height));
  }
  ::EndPaint(dialog, &paint);
}

// Positions and sizes by the scale rule; an image keeps its pixels' size, each drawn as a
// block. Fonts need nothing: their sizes are in points, which the system's DPI makes pixels.
platform::DialogLayout InDevicePixels(const platform::DialogLayout& layout,
                                      const platform::DeviceScale& scale) {
  const auto device = [&scale](int logical) { return scale.ToDevice(logical); };
  const auto length = [&scale](int from, int logical) {
    return scale.ToDevice(from + logical) - scale.ToDevice(from);
  };
  platform::DialogLayout scaled = layout;
  scaled.clientWidth = device(layout.clientWidth);
  scaled.clientHeight = device(layout.clientHeight);
  for (platform::DialogLabel& label : scaled.labels) {
    label = {label.text,          device(label.x), device(label.y), length(label.x, label.width),
             length(label.y, label.height), label.font};
  }
  for (platform::DialogLine& line : scaled.lines) {
    line = {device(line.x1), device(line.y1), device(line.x2),
            device(line.y2), device(line.width), line.colour};
  }
  for (platform::DialogImage& image : scaled.images) {
    image.x = device(image.x);
    image.y = device(image.y);
  }
  for (platform::DialogButton& button : scaled.buttons) {
    button.width = length(button.x, button.width);
    button.height = length(button.y, button.height);
    button.x = device(button.x);
    button.y = device(button.y);
  }
  return scaled;
}

INT_PTR CALLBACK DialogProcedure(::HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* open = reinterpret_cast<OpenDialog*>(::GetWindowLongPtrW(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      open = reinterpret_cast<OpenDialog*>(lParam);
      ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
      if (open->layout.icon != nullptr) {
        open->icon = CreateIconFrom(*open->layout.icon);
        ::SendMessageW(dialog, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(open->icon));
        ::SendMessageW(dialog, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(open->icon));
      }
      PlaceCentred(dialog, open->layout);
      AddControls(dialog, *open);
      return FALSE;  // focus is set
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED:
    case WM_SETTINGCHANGE:
      // A new screen, dpi or work area could leave the box off the screen or under a panel,
      // wherever it was dragged: it goes where opening it now would. At a new dpi it keeps
      // the device size its controls were laid out in, not the one the system suggests.
      if (message != WM_SETTINGCHANGE || wParam == SPI_SETWORKAREA) {
        PlaceCentred(dialog, open->layout);
      }
      return message == WM_DPICHANGED;
    case WM_PAINT:
      PaintLinesAndImages(dialog, open->layout, open->scale);
      return TRUE;
    case WM_COMMAND: {
      const int index = LOWORD(wParam) - kFirstButtonId;
      // Escape arrives as IDCANCEL and does nothing: the box has no cancel button.
      if (HIWORD(wParam) == BN_CLICKED && index >= 0 &&
          index < static_cast<int>(open->layout.buttons.size())) {
        ::EndDialog(dialog, index);
      }
      return TRUE;
    }
    case WM_CLOSE:
      ::EndDialog(dialog, -1);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int RunDialogBox(const platform::DialogLayout& layout, ::HWND owner,
                 const platform::DeviceScale& scale) {
  const std::vector<WORD> dialogTemplate = EmptyTemplate(layout.caption);
  const platform::DialogLayout scaled = InDevicePixels(layout, scale);
  OpenDialog open{scaled, scale, {}, nullptr};
  const INT_PTR result = ::DialogBoxIndirectParamW(
      ::GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
      owner, DialogProcedure, reinterpret_cast<LPARAM>(&open));
  return static_cast<int>(result);
}

}  // namespace win32
