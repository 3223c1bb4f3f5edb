/*
 * Independent wrappers around Win32 start-up calls, with text passing as UTF-8 outside and UTF-16
 * inside.
 */
#include "start_up.h"

#include "wide_text.h"
#include "windows_api.h"

#include <shellapi.h>

namespace win32 {

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> utf8;
  // From 1, past the program's name. The array and its strings are one block, so a single
  // LocalFree releases them.
  for (int i = 1; i < count; ++i) utf8.push_back(Utf8(arguments[i]));
  ::LocalFree(arguments);
  return utf8;
}

bool ClaimSession() {
  // "Local\" is the session's own namespace: another user's show is not this one.
  const ::HANDLE mutex = ::CreateMutexW(nullptr, FALSE, L"Local\\Glimmerfall.Show");
  // CreateMutexW also returns a handle when the mutex exists already; only the last error tells,
  // so no other call may come between.
  return mutex != nullptr && ::GetLastError() != ERROR_ALREADY_EXISTS;
}

void DeclarePerMonitorDpiAwareness() {
  // Looked up, not linked: older systems lack the newer calls.
  const ::HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  const auto setContext = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(::GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  // The newest mode first, then its predecessor; if neither is accepted, system-wide awareness.
  if (setContext && (setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) ||
                     setContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE))) {
    return;
  }
  ::SetProcessDPIAware();
}

void ShowNotice(const std::string& text) {
  std::string shown = text;
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  ::MessageBoxW(nullptr, Wide(shown).c_str(), L"Glimmerfall", MB_OK | MB_SETFOREGROUND);
}

}  // namespace win32
