/*
 * Parses a gettext catalogue line by line and looks up expected texts in the result. ReadCatalogue
 * gathers one entry at a time and stores it at a blank line or the end of the file; ExpectedTexts
 * tries the language's map, then the English one, then uses the message itself.
 */
#include "catalogue.h"

#include <fstream>
#include <stdexcept>

namespace display_test {

namespace {

std::string Unquote(const std::string& line, std::size_t from) {
  const std::size_t open = line.find('"', from);
  const std::size_t close = line.rfind('"');
  std::string text;
  for (std::size_t i = open + 1; i < close; ++i) {
    if (line[i] != '\\') {
      text += line[i];
      continue;
    }
    // Stepping past the escaped character keeps an escaped backslash from starting another escape;
    // characters other than n and t stand for themselves.
    const char escaped = line[++i];
    text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
  }
  return text;
}

}  // namespace

std::map<std::string, std::string> ReadCatalogue(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::map<std::string, std::string> entries;
  std::string id, text, line;
  // Points at whichever of id and text was started last, so that continuation lines extend the
  // right one.
  std::string* reading = nullptr;
  bool fuzzy = false;
  const auto finish = [&] {
    // The catalogue's header has an empty msgid and is dropped here too.
    if (!id.empty() && !text.empty() && !fuzzy) entries[id] = text;
    id.clear();
    text.clear();
    reading = nullptr;
    fuzzy = false;
  };
  while (std::getline(file, line)) {
    if (line.rfind("#,", 0) == 0 && line.find("fuzzy") != std::string::npos) {
      // The flag line precedes its msgid, so the mark is kept until finish clears it.
      fuzzy = true;
    } else if (line.rfind("msgid ", 0) == 0) {
      id = Unquote(line, 5);
      reading = &id;
    } else if (line.rfind("msgstr ", 0) == 0) {
      text = Unquote(line, 6);
      reading = &text;
    } else if (line.rfind('"', 0) == 0 && reading) {
      *reading += Unquote(line, 0);
    } else if (line.empty()) {
      finish();
    }
  }
  finish();
  return entries;
}

std::vector<ShownText> ExpectedTexts(const std::map<std::string, std::string>& catalogue,
                                     const std::map<std::string, std::string>& english) {
  const auto in = [&](const std::string& own) {
    if (const auto found = catalogue.find(own); found != catalogue.end()) return found->second;
    if (const auto found = english.find(own); found != english.end()) return found->second;
    return own;
  };
  const std::string about = in("バージョン情報");
  // Texts not passed through `in` are expected unchanged in every language.
  return {{"tooltip",
           in("クリックで花火を打ち上げます。右クリックでメニューを開きます（終了もここから）。")},
          {"menu", about},
          {"menu", in("終了")},
          {"caption", about},
          {"label", "Glimmerfall"},
          {"label", "Version 1.0.0"},
          {"label", in("Click the mound to launch.")},
          {"button", "OK"}};
}

}  // namespace display_test
