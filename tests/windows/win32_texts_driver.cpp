// The real program on the Windows backend, reading back what it shows in the user's UI
// language: the pad's tooltip, then the menu's items (GetMenuString), then the version box's
// caption and controls (GetWindowText), each written to standard output as
// "<kind>\t<text>\t<glyphs the font lacks>". Ends with status 0 once it has read both.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_platform.h"
#include "program/program.h"
#include "program/program_state.h"

#include <commctrl.h>

namespace {

// The two timer callbacks set these once their reading is done, and wmain turns the pair into the
// exit status.
bool menuRead = false;
bool boxRead = false;

// The glyphs of the text that the font has none of.
int MissingGlyphs(HFONT font, const std::wstring& text) {
  // A memory DC needs no window. GetGlyphIndicesW looks in the font selected into the DC, and the
  // old object goes back before DeleteDC so that the caller may delete its font afterwards.
  const HDC dc = ::CreateCompatibleDC(nullptr);
  const HGDIOBJ old = ::SelectObject(dc, font);
  std::vector<WORD> glyphs(text.size());
  ::GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  int missing = 0;
  // GGI_MARK_NONEXISTING_GLYPHS writes 0xFFFF for a character without a glyph, so a text with two
  // such entries gives 2.
  for (const WORD glyph : glyphs) missing += glyph == 0xFFFF ? 1 : 0;
  return missing;
}

void Report(const char* kind, const std::wstring& text, int missing) {
  std::printf("%s\t%s\t%d\n", kind, win32::Utf8(text).c_str(), missing);
  // Flushed line by line, so what was read is out even if a later menu or box never closes.
  std::fflush(stdout);
}

NONCLIENTMETRICSW Metrics() {
  NONCLIENTMETRICSW metrics{};
  // The system tells the version of the structure by cbSize, so it must be set before the call.
  metrics.cbSize = sizeof(metrics);
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  return metrics;
}

std::wstring TextOf(HWND window) {
  wchar_t text[1024] = {};
  ::GetWindowTextW(window, text, 1024);
  return text;
}

void CALLBACK ReadMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  const HWND popup = ::FindWindowW(L"#32768", nullptr);
  // No menu on screen yet: the timer stays alive and tries again 50 ms later. It is killed only
  // once a visible popup is found.
  if (!popup || !::IsWindowVisible(popup)) return;
  ::KillTimer(nullptr, timer);
  const auto menu = reinterpret_cast<HMENU>(::SendMessageW(popup, MN_GETHMENU, 0, 0));
  NONCLIENTMETRICSW metrics = Metrics();
  const HFONT font = ::CreateFontIndirectW(&metrics.lfMenuFont);
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    wchar_t text[256] = {};
    // Separators have no text and return 0, so they give no line.
    if (::GetMenuStringW(menu, i, text, 256, MF_BYPOSITION) > 0) {
      Report("menu", text, MissingGlyphs(font, text));
    }
  }
  ::DeleteObject(font);
  menuRead = true;
  ::EndMenu();
}

BOOL CALLBACK ReadControl(HWND control, LPARAM button) {
  wchar_t kind[32] = {};
  ::GetClassNameW(control, kind, 32);
  const std::wstring text = TextOf(control);
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  const bool isButton = lstrcmpiW(kind, L"Button") == 0;
  Report(isButton ? "button" : "label", text, MissingGlyphs(font, text));
  // The handle goes back to ReadBox through the LPARAM, which points at its local variable; with
  // several buttons the last one stays.
  if (isButton) *reinterpret_cast<HWND*>(button) = control;
  return TRUE;
}

BOOL CALLBACK FindBox(HWND window, LPARAM found) {
  // WS_CAPTION is two bits, 0x00C00000, of which WS_BORDER is one. A window with only the border
  // gives 0x00800000, which is not zero, so the test compares with the whole mask.
  if (::IsWindowVisible(window) && (::GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK ReadBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&box));
  // As in ReadMenu, a box that is not up yet leaves the timer running for another try.
  if (!box) return;
  ::KillTimer(nullptr, timer);
  NONCLIENTMETRICSW metrics = Metrics();
  const HFONT captionFont = ::CreateFontIndirectW(&metrics.lfCaptionFont);
  Report("caption", TextOf(box), MissingGlyphs(captionFont, TextOf(box)));
  ::DeleteObject(captionFont);
  HWND button = nullptr;
  // Labels first, then the button, as the description lists them.
  ::EnumChildWindows(box, ReadControl, reinterpret_cast<LPARAM>(&button));
  boxRead = true;
  // Posted rather than sent, so the click is handled after this callback has returned to the
  // message loop.
  if (button) ::PostMessageW(button, BM_CLICK, 0, 0);
}

BOOL CALLBACK FindToolTip(HWND window, LPARAM found) {
  wchar_t kind[64] = {};
  ::GetClassNameW(window, kind, 64);
  if (lstrcmpiW(kind, L"tooltips_class32") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

void ReadToolTip() {
  HWND tip = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), FindToolTip, reinterpret_cast<LPARAM>(&tip));
  // This line alone tells of a missing tooltip; the exit status does not depend on it.
  if (!tip) {
    std::puts("no tooltip");
    return;
  }
  wchar_t text[1024] = {};
  TOOLINFOW tool{};
  // The V2 size leaves out the structure's last field, so that older common controls accept it
  // too.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.lpszText = text;
  ::SendMessageW(tip, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
  // The enumeration fills in the window and id by which TTM_GETTEXTW finds the tool. It may also
  // overwrite the text pointer, so the buffer is set again.
  tool.lpszText = text;
  ::SendMessageW(tip, TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&tool));
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(tip, WM_GETFONT, 0, 0));
  Report("tooltip", text, MissingGlyphs(font, text));
}

}  // namespace

int wmain() {
  // Binary mode keeps the C runtime from turning each \n into \r\n.
  _setmode(_fileno(stdout), _O_BINARY);
  win32::Win32Platform platform;
  program::Program program(platform);
  program.Start();
  program::ProgramState& state = program.State();
  // The tooltip can be read directly. The menu and the box are read by timers started before they
  // open, whose callbacks run from the message loop that is active while they show.
  ReadToolTip();
  ::SetTimer(nullptr, 0, 50, ReadMenu);
  state.menuHolder.PopupMenuAtPointer(state.launchPad);
  ::SetTimer(nullptr, 0, 50, ReadBox);
  state.versionBox.ShowModal();
  return menuRead && boxRead ? 0 : 1;
}
