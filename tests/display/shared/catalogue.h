// The texts the program should show in a language, read from the message catalogues under
// po/ (the same ones the build compiles): what a test compares the screen's texts with.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace display_test {

// A .po file's translations, msgid to msgstr; untranslated and fuzzy entries left out.
std::map<std::string, std::string> ReadCatalogue(const std::string& path);

struct ShownText {
  std::string kind;  // tooltip, menu, caption, label, button
  std::string text;
  bool operator==(const ShownText&) const = default;
};

// What the pad, the menu and the version box show, in order, where the user's language
// has `catalogue` and English `english` (empty maps: the program's own texts).
std::vector<ShownText> ExpectedTexts(const std::map<std::string, std::string>& catalogue,
                                     const std::map<std::string, std::string>& english);

}  // namespace display_test
