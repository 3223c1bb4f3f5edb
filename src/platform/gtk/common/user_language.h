// The user's language for the program's texts, chosen as GNU gettext chooses it (LANGUAGE,
// then LC_ALL, LC_MESSAGES, LANG) from the catalogues installed beside the program.
#pragma once

#include <string>

namespace gtk_backend {

class UserLanguage {
 public:
  // Reads the environment and sets the locale; call before anything is translated.
  static UserLanguage FromEnvironment();

  // The catalogue's text, English where the user's languages have none of it, the
  // program's own text in Japanese and in the C locale.
  std::string Text(const std::string& text) const;

 private:
  explicit UserLanguage(bool translates) : translates_(translates) {}
  bool translates_;
};

}  // namespace gtk_backend
