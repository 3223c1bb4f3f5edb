// The Windows program: the Win32 platform, the program on it, and the message loop.
#include "platform/win32/start_up.h"
#include "platform/win32/string_tables.h"
#include "platform/win32/win32_platform.h"
#include "program/program.h"
#include "startup/command_line.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  win32::DeclarePerMonitorDpiAwareness();
  const win32::StringTables texts;
  const startup::CommandLineAnswer answer =
      startup::AnswerCommandLine(win32::CommandLineArguments());
  if (!answer.runShow) {
    win32::ShowNotice(texts.Text(answer.text));
    return answer.exitStatus;
  }
  if (!win32::ClaimSession()) {
    win32::ShowNotice(texts.Text(startup::kAlreadyRunningText));
    return 0;
  }
  win32::Win32Platform platform;
  program::Program program(platform);
  program.Start();
  platform.Run();
  return 0;
}
