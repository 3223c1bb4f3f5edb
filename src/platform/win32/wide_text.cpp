/*
 * Converts UTF-8 to UTF-16 in two calls, the first only measuring the length.
 */
#include "wide_text.h"

#include "windows_api.h"

namespace win32 {

std::wstring Wide(const std::string& utf8) {
  // MultiByteToWideChar rejects a size of zero.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(length, L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

}  // namespace win32
