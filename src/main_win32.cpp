// The Windows program: the Win32 platform, the program on it, and the message loop.
#include "program/program.h"
#include "platform/win32/win32_platform.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  win32::Win32Platform platform;
  program::Program program(platform);
  program.Start();
  platform.Run();
  return 0;
}
