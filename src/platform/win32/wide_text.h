// The interface speaks UTF-8; the W functions want UTF-16.
#pragma once

#include <string>

namespace win32 {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

}  // namespace win32
