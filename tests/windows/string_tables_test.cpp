// The string tables of the exe (this test program carries the same ones): the UI language
// chooses its table, a sub-language its language's, a language without one English, and
// Japanese and the texts no table holds stay the program's own.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/string_tables.h"

namespace win_test {
namespace {

struct UiLanguageCase {
  const char* name;
  LANGID language;
  const char* quit;  // what 終了 becomes
};

class StringTablesTest : public ::testing::TestWithParam<UiLanguageCase> {};

TEST_P(StringTablesTest, ChooseTheTableOfTheUiLanguage) {
  const win32::StringTables texts(GetParam().language);
  EXPECT_EQ(texts.Text("終了"), GetParam().quit);
  EXPECT_EQ(texts.Text("Version 1.0.0"), "Version 1.0.0");
  EXPECT_EQ(texts.Text(""), "");
}

INSTANTIATE_TEST_SUITE_P(
    UiLanguages, StringTablesTest,
    ::testing::Values(
        UiLanguageCase{"Japanese", MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), "終了"},
        UiLanguageCase{"EnglishUs", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), "Quit"},
        UiLanguageCase{"GermanAustria", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN),
                       "Beenden"},
        UiLanguageCase{"FrenchCanada", MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN),
                       "Quitter"},
        UiLanguageCase{"SpanishMexico", MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MEXICAN),
                       "Salir"},
        UiLanguageCase{"PortugueseBrazil",
                       MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN), "Sair"},
        // Only Brazil's Portuguese has a table.
        UiLanguageCase{"PortuguesePortugal", MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE),
                       "Quit"},
        UiLanguageCase{"ChineseSimplified",
                       MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), "退出"},
        UiLanguageCase{"ChineseTraditional",
                       MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), "Quit"},
        UiLanguageCase{"Italian", MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), "Quit"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win_test
