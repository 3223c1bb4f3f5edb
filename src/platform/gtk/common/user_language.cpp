#include "platform/gtk/common/user_language.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace gtk_backend {

namespace {

constexpr char kDomain[] = "glimmerfall";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// As gettext: LC_ALL, then LC_MESSAGES, then LANG.
std::string MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = Environment(name);
    if (!value.empty()) return value;
  }
  return "";
}

bool IsJapanese(std::string_view language) {
  return language.substr(0, 2) == "ja" && (language.size() == 2 || language[2] == '_' ||
                                           language[2] == '.' || language[2] == '@');
}

// The languages to look in, English last; empty where the program's own texts apply.
// gettext goes on to the next language for a text a catalogue lacks, so the program's
// Japanese stands wherever Japanese comes first.
std::string LanguageList() {
  const std::string locale = MessagesLocale();
  if (locale.empty() || locale == "C" || locale == "POSIX") return "";
  std::string languages = Environment("LANGUAGE");
  if (languages.empty()) {
    // C.UTF-8 takes its language from LANGUAGE alone.
    if (locale.rfind("C.", 0) == 0) return "";
    languages = locale;
  }
  std::string list;
  std::string_view rest = languages;
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view language = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    if (language.empty()) continue;
    if (IsJapanese(language)) return list;
    if (!list.empty()) list += ':';
    list += language;
  }
  return list.empty() ? "en" : list + ":en";
}

// share/locale beside the folder of the program: /usr/games finds /usr/share/locale, the
// build tree's bin/ the catalogues the build made.
std::string CatalogueFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return LOCALEDIR;
  return (program.parent_path().parent_path() / "share" / "locale").string();
}

}  // namespace

UserLanguage UserLanguage::FromEnvironment() {
  std::setlocale(LC_ALL, "");
  const std::string list = LanguageList();
  if (list.empty()) return UserLanguage(false);
  // gettext reads LANGUAGE itself; English is added as the last resort, and a locale the
  // system has not installed still lets the catalogues speak.
  setenv("LANGUAGE", list.c_str(), 1);
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  if (!messages || std::string_view(messages) == "C") std::setlocale(LC_MESSAGES, "C.UTF-8");
  bindtextdomain(kDomain, CatalogueFolder().c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  return UserLanguage(true);
}

std::string UserLanguage::Text(const std::string& text) const {
  // An empty text would fetch the catalogue's header.
  if (!translates_ || text.empty()) return text;
  return dgettext(kDomain, text.c_str());
}

}  // namespace gtk_backend
