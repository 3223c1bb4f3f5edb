#include "start_up.h"

#include "wide_text.h"
#include "windows_api.h"

#include <shellapi.h>

namespace win32 {

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> utf8;
  for (int i = 1; i < count; ++i) utf8.push_back(Utf8(arguments[i]));
  ::LocalFree(arguments);
  return utf8;
}

bool ClaimSession() {
  // "Local\" is the session's own namespace: another user's show is not this one.
  const ::HANDLE mutex = ::CreateMutexW(nullptr, FALSE, L"Local\\Glimmerfall.Show");
  return mutex != nullptr && ::GetLastError() != ERROR_ALREADY_EXISTS;
}

void ShowNotice(const std::string& text) {
  std::string shown = text;
  while (!shown.empty() && shown.back() == '\n') shown.pop_back();
  ::MessageBoxW(nullptr, Wide(shown).c_str(), L"Glimmerfall", MB_OK | MB_SETFOREGROUND);
}

}  // namespace win32
