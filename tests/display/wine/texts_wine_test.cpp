// The texts glimmerfall.exe shows under Wine in each UI language, read back by the driver
// with GetMenuString and GetWindowText: each equal to the catalogue's, none with a glyph
// its font lacks; and the same in a prefix with none of the session's font settings.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "process.h"

namespace wine_test {
namespace {

using namespace std::chrono_literals;
using display_test::ShownText;

const std::string kPo = PO_DIR;

struct UiLanguage {
  const char* name;
  const char* locale;     // the session's LC_MESSAGES, which Wine takes the UI language from
  const char* catalogue;  // the po/ file whose texts show; empty: the program's own
  // Latin texts: the control's own font has every glyph. Japanese and Chinese ones are
  // drawn with the fonts the system links to it, which the glyph count cannot see.
  bool ownFontHasEveryGlyph = true;
};

void PrintTo(const UiLanguage& language, std::ostream* out) { *out << language.name; }

struct Reading {
  std::vector<ShownText> texts;
  std::vector<std::string> missingGlyphs;
};

Reading Read(const std::vector<std::string>& environment) {
  display_probe::Process run({WINE_SESSION_SCRIPT, "run", WINE_SESSION_DIR,
                              "/usr/lib/wine/wine64", TEXTS_DRIVER_EXE},
                             environment);
  EXPECT_EQ(run.Wait(60s), 0) << run.Output();
  Reading reading;
  std::istringstream lines(run.Output());
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    if (fields.size() != 3) continue;
    reading.texts.push_back({fields[0], fields[1]});
    if (fields[2] != "0") reading.missingGlyphs.push_back(fields[1]);
  }
  return reading;
}

std::vector<ShownText> Expected(const std::string& name) {
  const std::map<std::string, std::string> none;
  return display_test::ExpectedTexts(name.empty() ? none : display_test::ReadCatalogue(kPo + "/" + name + ".po"),
                                     name.empty() ? none : display_test::ReadCatalogue(kPo + "/en.po"));
}

class WineTexts : public ::testing::TestWithParam<UiLanguage> {};

TEST_P(WineTexts, EveryTextIsTheCataloguesAndEveryGlyphIsThere) {
  const UiLanguage& language = GetParam();
  const Reading reading =
      Read({std::string("GLIMMERFALL_WINE_MESSAGES=") + language.locale});
  EXPECT_EQ(reading.texts, Expected(language.catalogue));
  if (language.ownFontHasEveryGlyph) {
    EXPECT_TRUE(reading.missingGlyphs.empty()) << ::testing::PrintToString(reading.missingGlyphs);
  }
}

INSTANTIATE_TEST_SUITE_P(
    UiLanguages, WineTexts,
    ::testing::Values(UiLanguage{"Japanese", "ja_JP.UTF-8", "", false},
                      UiLanguage{"English", "en_US.UTF-8", "en"},
                      UiLanguage{"German", "de_DE.UTF-8", "de"},
                      UiLanguage{"French", "fr_FR.UTF-8", "fr"},
                      UiLanguage{"Spanish", "es_ES.UTF-8", "es"},
                      UiLanguage{"PortugueseBrazil", "pt_BR.UTF-8", "pt_BR"},
                      UiLanguage{"ChineseSimplified", "zh_CN.UTF-8", "zh_CN", false},
                      UiLanguage{"EnglishForItalian", "it_IT.UTF-8", "en"}),
    [](const auto& info) { return std::string(info.param.name); });

// A prefix as Wine makes it, without the session's Japanese font replacements.
TEST(WineTextsInAPlainPrefix, AnEnglishUiShowsEveryGlyph) {
  const Reading reading = Read({"GLIMMERFALL_WINE_MESSAGES=en_US.UTF-8",
                                "GLIMMERFALL_WINE_PREFIX=" WINE_SESSION_DIR "/plain-prefix"});
  EXPECT_EQ(reading.texts, Expected("en"));
  EXPECT_TRUE(reading.missingGlyphs.empty()) << ::testing::PrintToString(reading.missingGlyphs);
}

}  // namespace
}  // namespace wine_test
