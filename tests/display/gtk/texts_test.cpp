// The texts the GTK program shows, read back from its widgets in each language: the pad's
// tooltip, the menu items, the version box's caption, labels and button, each equal to the
// catalogue's, none with a glyph the fonts lack; and the tooltip held while either is open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue.h"
#include "process.h"
#include "xvfb.h"

namespace display_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kPo = PO_DIR;

enum class Fonts { kSystem, kDejaVu, kDejaVuAndJapanese, kDejaVuAndChinese };

struct Language {
  const char* name;
  std::vector<std::string> environment;
  const char* catalogue;  // the po/ file whose texts show; empty: the program's own
  Fonts fonts = Fonts::kSystem;
};

void PrintTo(const Language& language, std::ostream* out) { *out << language.name; }

struct Reading {
  std::vector<ShownText> texts;
  std::vector<std::string> unknownGlyphs;  // texts drawn with a glyph missing
  std::vector<std::string> wrappedLabels;
  std::string toolTipHeld;  // while the menu, while the box, after: 0 held, 1 free
};

Reading Parse(const std::string& output) {
  Reading reading;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, '\t');) fields.push_back(field);
    if (fields.size() == 3) {
      reading.texts.push_back({fields[0], fields[1]});
      if (fields[2] != "0") reading.unknownGlyphs.push_back(fields[1]);
    } else if (fields.size() == 2 && fields[0] == "label-lines") {
      if (fields[1] != "1") reading.wrappedLabels.push_back(reading.texts.back().text);
    } else if (fields.size() == 2 && fields[0].rfind("tooltip-", 0) == 0) {
      reading.toolTipHeld += fields[1];
    }
  }
  return reading;
}

// A fontconfig that knows only these font folders, with a cache of its own: DejaVu, and the
// Japanese fonts the package recommends or a Chinese one, as a desktop in that language has.
std::string FontConfig(const fs::path& folder, Fonts fonts) {
  fs::create_directories(folder / "cache");
  std::ofstream file(folder / "fonts.conf");
  file << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
       << "<fontconfig>\n<dir>/usr/share/fonts/truetype/dejavu</dir>\n";
  if (fonts == Fonts::kDejaVuAndJapanese) {
    file << "<dir>/usr/share/fonts/opentype/ipafont-gothic</dir>\n"
         << "<dir>/usr/share/fonts/opentype/ipafont-mincho</dir>\n";
  }
  if (fonts == Fonts::kDejaVuAndChinese) file << "<dir>/usr/share/fonts/truetype/wqy</dir>\n";
  file << "<cachedir>" << (folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
  return (folder / "fonts.conf").string();
}

class TextsInLanguage : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("glimmerfall-texts-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The driver's run with none of this process's language settings, only the case's.
  Reading Read(const std::string& driver, const std::vector<std::string>& language,
               Fonts fonts) {
    display_probe::Xvfb server;
    std::vector<std::string> environment{"DISPLAY=" + server.Name(), "WAYLAND_DISPLAY",
                                         "GDK_SCALE", "NO_AT_BRIDGE=1", "LC_ALL", "LANGUAGE",
                                         "LC_MESSAGES", "LANG"};
    environment.insert(environment.end(), language.begin(), language.end());
    if (fonts != Fonts::kSystem) {
      environment.push_back("FONTCONFIG_FILE=" + FontConfig(folder_, fonts));
    }
    display_probe::Process run({driver}, environment);
    const std::optional<int> status = run.Wait(60s);
    EXPECT_EQ(status, 0) << run.Output();
    return Parse(run.Output());
  }

  fs::path folder_;
};

TEST_P(TextsInLanguage, EveryTextIsTheCataloguesAndEveryGlyphIsThere) {
  const Language& language = GetParam();
  const std::map<std::string, std::string> none;
  const std::string name = language.catalogue;
  const auto catalogue = name.empty() ? none : ReadCatalogue(kPo + "/" + name + ".po");
  const auto english = name.empty() ? none : ReadCatalogue(kPo + "/en.po");

  const Reading reading = Read(TEXTS_DRIVER_PATH, language.environment, language.fonts);
  EXPECT_EQ(reading.texts, ExpectedTexts(catalogue, english));
  EXPECT_TRUE(reading.unknownGlyphs.empty()) << ::testing::PrintToString(reading.unknownGlyphs);
  EXPECT_TRUE(reading.wrappedLabels.empty()) << ::testing::PrintToString(reading.wrappedLabels);
  EXPECT_EQ(reading.toolTipHeld, "001") << "the tooltip could show over the menu or the box";
}

// Other locales than C and C.UTF-8 are not installed here: LANGUAGE with C.UTF-8 chooses,
// as it does for gettext, and a locale the system lacks still finds its catalogue.
INSTANTIATE_TEST_SUITE_P(
    Languages, TextsInLanguage,
    ::testing::Values(
        Language{"C", {"LANG=C", "LANGUAGE=de"}, ""},
        Language{"Posix", {"LC_ALL=POSIX"}, ""},
        Language{"Japanese", {"LANG=ja_JP.UTF-8"}, ""},
        Language{"JapaneseFirst", {"LANG=C.UTF-8", "LANGUAGE=ja:de"}, ""},
        Language{"German", {"LANG=de_DE.UTF-8"}, "de"},
        Language{"French", {"LANG=C.UTF-8", "LANGUAGE=fr"}, "fr"},
        Language{"Spanish", {"LC_MESSAGES=es_ES.UTF-8"}, "es"},
        Language{"PortugueseBrazil", {"LANG=C.UTF-8", "LANGUAGE=pt_BR"}, "pt_BR"},
        Language{"ChineseSimplified", {"LANG=zh_CN.UTF-8"}, "zh_CN", Fonts::kDejaVuAndChinese},
        Language{"EnglishForItalian", {"LANG=it_IT.UTF-8"}, "en"},
        Language{"EnglishForPortugal", {"LANG=C.UTF-8", "LANGUAGE=pt_PT"}, "en"},
        Language{"FirstWithACatalogue", {"LANG=C.UTF-8", "LANGUAGE=it:fr"}, "fr"},
        Language{"EnglishOnDejaVuAlone", {"LANG=en_GB.UTF-8"}, "en", Fonts::kDejaVu},
        Language{"JapaneseOnDejaVuAndTheJapaneseFonts", {"LANG=ja_JP.UTF-8"}, "",
                 Fonts::kDejaVuAndJapanese},
        Language{"GermanOnDejaVuAlone", {"LANG=de_DE.UTF-8"}, "de", Fonts::kDejaVu}),
    [](const auto& info) { return std::string(info.param.name); });

// A catalogue that lacks a text: English shows in its place, never an empty item.
TEST_F(TextsInLanguage, ATextTheCatalogueLacksShowsInEnglish) {
  // The program finds share/locale beside its bin/ folder: a copy of it gets this tree.
  const fs::path bin = folder_ / "bin";
  fs::create_directories(bin);
  fs::copy_file(TEXTS_DRIVER_PATH, bin / "texts_driver");
  const fs::path locale = folder_ / "share" / "locale";
  fs::create_directories(locale / "de" / "LC_MESSAGES");
  fs::create_directories(locale / "en" / "LC_MESSAGES");
  fs::copy_file(fs::path(BUILD_LOCALE_DIR) / "en/LC_MESSAGES/glimmerfall.mo",
                locale / "en/LC_MESSAGES/glimmerfall.mo");

  std::ifstream whole(kPo + "/de.po");
  std::stringstream text;
  text << whole.rdbuf();
  std::string po = text.str();
  const std::string quit = "msgid \"終了\"\nmsgstr \"Beenden\"\n";
  ASSERT_NE(po.find(quit), std::string::npos);
  po.replace(po.find(quit), quit.size(), "msgid \"終了\"\nmsgstr \"\"\n");
  std::ofstream(folder_ / "de.po") << po;
  display_probe::Process msgfmt({"msgfmt", "-o", (locale / "de/LC_MESSAGES/glimmerfall.mo").string(),
                                 (folder_ / "de.po").string()},
                                {});
  ASSERT_EQ(msgfmt.Wait(30s), 0) << msgfmt.Output();

  auto catalogue = ReadCatalogue(kPo + "/de.po");
  catalogue.erase("終了");
  const Reading reading =
      Read((bin / "texts_driver").string(), {"LANG=C.UTF-8", "LANGUAGE=de"}, Fonts::kSystem);
  const std::vector<ShownText> expected = ExpectedTexts(catalogue, ReadCatalogue(kPo + "/en.po"));
  EXPECT_EQ(reading.texts, expected);
  EXPECT_EQ(expected[2], (ShownText{"menu", "Quit"}));
}

}  // namespace
}  // namespace display_test
