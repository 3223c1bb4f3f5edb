#include "string_tables.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "wide_text.h"

namespace win32 {

namespace {

struct TextId {
  std::string_view text;
  UINT id;
};

constexpr TextId kTextIds[] = {
#include "user_text_ids.inc"
};

BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR list) {
  reinterpret_cast<std::vector<LANGID>*>(list)->push_back(language);
  return TRUE;
}

// The string tables' languages, exactly as the exe has them: FindResourceEx alone would
// fall back to a language of its own choosing.
std::vector<LANGID> TableLanguages(UINT id) {
  std::vector<LANGID> languages;
  ::EnumResourceLanguagesW(nullptr, RT_STRING,
                           MAKEINTRESOURCEW(id / 16 + 1), AddLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
  return languages;
}

// The text with the id in the table of the language; empty when it has none.
std::wstring TableText(UINT id, LANGID language) {
  const HRSRC found = ::FindResourceExW(nullptr, RT_STRING,
                                        MAKEINTRESOURCEW(id / 16 + 1), language);
  if (!found) return {};
  const HGLOBAL loaded = ::LoadResource(nullptr, found);
  const auto* block = static_cast<const WCHAR*>(::LockResource(loaded));
  const DWORD size = ::SizeofResource(nullptr, found) / sizeof(WCHAR);
  if (!block) return {};
  // A block holds 16 counted strings, the empty ones a zero count.
  DWORD at = 0;
  for (UINT index = 0; index < id % 16 && at < size; ++index) at += 1 + block[at];
  if (at >= size || at + 1 + block[at] > size) return {};
  return std::wstring(block + at + 1, block[at]);
}

}  // namespace

StringTables::StringTables() : StringTables(::GetUserDefaultUILanguage()) {}

StringTables::StringTables(LANGID uiLanguage) {
  if (PRIMARYLANGID(uiLanguage) == LANG_JAPANESE) return;
  languages_ = {uiLanguage, MAKELANGID(PRIMARYLANGID(uiLanguage), SUBLANG_NEUTRAL),
                MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL)};
}

std::string StringTables::Text(const std::string& text) const {
  const auto known = std::find_if(std::begin(kTextIds), std::end(kTextIds),
                                  [&](const TextId& entry) { return entry.text == text; });
  if (languages_.empty() || known == std::end(kTextIds)) return text;
  const std::vector<LANGID> present = TableLanguages(known->id);
  for (const LANGID language : languages_) {
    if (std::find(present.begin(), present.end(), language) == present.end()) continue;
    const std::wstring found = TableText(known->id, language);
    if (!found.empty()) return Utf8(found);
  }
  return text;
}

}  // namespace win32
