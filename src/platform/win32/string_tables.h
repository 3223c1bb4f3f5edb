// The program's texts in the user's UI language, from the string tables the exe carries
// for each language it has a translation in.
#pragma once

#include <string>
#include <vector>

#include "windows_api.h"

namespace win32 {

class StringTables {
 public:
  // For the user's UI language (GetUserDefaultUILanguage).
  StringTables();
  // For the given language, as a test asks.
  explicit StringTables(LANGID uiLanguage);

  // The table's text in the language, English where that language has no table or no text
  // for it; the program's own text for a Japanese UI and for texts no table holds.
  std::string Text(const std::string& text) const;

 private:
  // The languages to look in, in order; none for Japanese.
  std::vector<LANGID> languages_;
};

}  // namespace win32
