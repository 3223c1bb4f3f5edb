// Changes the screen as a Windows program would, for the tests under Wine:
//   screen_change_driver mode WIDTH HEIGHT       the display mode (ChangeDisplaySettingsExW),
//                                                which every top-level window hears of
//                                                (WM_DISPLAYCHANGE)
//   screen_change_driver work-area WIDTH HEIGHT  the work area from the top-left corner,
//                                                announced to every top-level window
//                                                (WM_SETTINGCHANGE, SPI_SETWORKAREA)
// Ends with status 0 when the change was made.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
  const std::wstring what = argc == 4 ? argv[1] : L"";
  if (what != L"mode" && what != L"work-area") {
    std::fputs("usage: screen_change_driver mode|work-area WIDTH HEIGHT\n", stderr);
    return 2;
  }
  const unsigned long width = std::wcstoul(argv[2], nullptr, 10);
  const unsigned long height = std::wcstoul(argv[3], nullptr, 10);
  if (what == L"mode") {
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG status = ::ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
    if (status == DISP_CHANGE_SUCCESSFUL) return 0;
    std::fprintf(stderr, "display mode refused: %ld\n", status);
    return 1;
  }
  RECT area{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  if (::SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE)) {
    return 0;
  }
  std::fprintf(stderr, "work area refused: %lu\n", ::GetLastError());
  return 1;
}
