// The Debian package as dpkg -x unpacked it into a scratch root: what the desktop reads
// from it validates and points at files that are there, and the installed program runs.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "command.h"
#include "process.h"
#include "shared/mound.h"
#include "wait.h"
#include "x_client.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using display_probe::Process;
using display_probe::Rect;
using display_probe::WaitUntil;
using display_probe::XClient;
using display_probe::Xvfb;
using package_test::Ran;
using package_test::Read;
using package_test::RunCommand;

// Paths joined to this root start with usr, not a slash: an absolute right-hand path would replace
// the root and test the machine's own files.
const fs::path kRoot = SCRATCH_ROOT;

// The value of a key in the desktop entry's main group.
std::string DesktopValue(const std::string& entry, const std::string& key) {
  std::smatch match;
  // The key must open the text or follow a newline, so Icon does not match inside a longer key
  // ending in Icon. The value runs to the end of its line, and the first match wins.
  const std::regex line("(^|\n)" + key + "=([^\n]*)");
  return std::regex_search(entry, match, line) ? match[2].str() : "";
}

// Width and height from a PNG's header chunk.
std::array<int, 2> PngSize(const fs::path& path) {
  const std::string png = Read(path);
  // Two four-byte numbers at 16 and 20 end at byte 23, so 24 bytes must be there before they are
  // read. Zero by zero equals none of the sizes asked for.
  if (png.size() < 24 || png.compare(1, 3, "PNG") != 0) return {0, 0};
  auto big = [&](std::size_t at) {
    std::uint32_t value = 0;
    // Most significant byte first: 0, 0, 1, 0 gives 0, 0, 1, then 256. Without the unsigned cast,
    // a byte of 128 or more could be sign-extended and spoil the bytes above it.
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(png[at + i]);
    return static_cast<int>(value);
  };
  return {big(16), big(20)};
}

TEST(InstalledPackage, TheDesktopEntryValidatesAndNamesTheProgramAndItsIcon) {
  const fs::path entry = kRoot / "usr/share/applications/glimmerfall.desktop";
  const Ran validated = RunCommand({"desktop-file-validate", entry.string()});
  EXPECT_EQ(validated.status, 0);
  EXPECT_EQ(validated.output, "");

  const std::string text = Read(entry);
  // Debian's PATH holds /usr/games, where the program is.
  EXPECT_TRUE(fs::is_regular_file(kRoot / "usr/games" / DesktopValue(text, "Exec")));
  const std::string icon = DesktopValue(text, "Icon");
  for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const fs::path png = kRoot / "usr/share/icons/hicolor" / folder / "apps" / (icon + ".png");
    EXPECT_EQ(PngSize(png), (std::array<int, 2>{size, size})) << png;
  }
}

TEST(InstalledPackage, TheAppStreamDataValidatesAndLaunchesTheDesktopEntry) {
  const fs::path metainfo = kRoot / "usr/share/metainfo/org.glimmerfall.glimmerfall.metainfo.xml";
  const Ran validated =
      RunCommand({"appstreamcli", "validate", "--no-net", "--pedantic", "--no-color", metainfo.string()});
  EXPECT_EQ(validated.status, 0) << validated.output;
  EXPECT_EQ(validated.output.find("I:"), std::string::npos) << validated.output;
  EXPECT_EQ(validated.output.find("P:"), std::string::npos) << validated.output;

  const std::string text = Read(metainfo);
  EXPECT_NE(text.find("<release version=\"1.0.0\""), std::string::npos);
  EXPECT_NE(text.find("<project_license>MIT</project_license>"), std::string::npos);
  std::smatch launchable;
  ASSERT_TRUE(std::regex_search(text, launchable,
                                std::regex("<launchable type=\"desktop-id\">([^<]+)<")));
  EXPECT_TRUE(fs::is_regular_file(kRoot / "usr/share/applications" / launchable[1].str()));
}

// The package names only the contact and web page its publisher gave; a build given none
// says it is a local one and names no web page, and a given page shows a screenshot that
// the build made.
TEST(InstalledPackage, NamesOnlyTheContactAndPageItsPublisherGave) {
  const std::string maintainer = PUBLISHER_MAINTAINER;
  const std::string homepage = PUBLISHER_HOMEPAGE;
  const Ran fields = RunCommand({"dpkg-deb", "-f", DEB, "Maintainer", "Homepage"});
  ASSERT_EQ(fields.status, 0) << fields.output;
  const std::string metainfo =
      Read(kRoot / "usr/share/metainfo/org.glimmerfall.glimmerfall.metainfo.xml");
  const std::string copyright = Read(kRoot / "usr/share/doc/glimmerfall/copyright");
  EXPECT_NE(copyright.find("\nLicense: Expat\n"), std::string::npos) << copyright;
  if (maintainer.empty()) {
    EXPECT_NE(fields.output.find("Maintainer: Unpublished local build <"), std::string::npos);
    EXPECT_EQ(copyright.find("Upstream-Contact"), std::string::npos) << copyright;
  } else {
    EXPECT_NE(fields.output.find("Maintainer: " + maintainer + "\n"), std::string::npos);
    EXPECT_NE(copyright.find("Upstream-Contact: " + maintainer + "\n"), std::string::npos);
  }
  if (homepage.empty()) {
    EXPECT_EQ(fields.output.find("Homepage"), std::string::npos) << fields.output;
    EXPECT_EQ(metainfo.find("<url"), std::string::npos);
    EXPECT_EQ(metainfo.find("<screenshot"), std::string::npos);
  } else {
    EXPECT_NE(fields.output.find("Homepage: " + homepage + "\n"), std::string::npos);
    EXPECT_NE(metainfo.find("<url type=\"homepage\">" + homepage + "</url>"), std::string::npos);
    std::smatch image;
    ASSERT_TRUE(std::regex_search(metainfo, image, std::regex("<image>[^<]*/([^/<]+)</image>")));
    EXPECT_EQ(PngSize(fs::path(PACKAGES) / image[1].str()), (std::array<int, 2>{560, 300}));
  }
}

// On a UTF-8 terminal and on a plain ASCII one: the menu's commands named by their place
// and meaning, with the Japanese beside them or spelt out, and how to choose the language.
TEST(InstalledPackage, TheManualPageIsInSectionSixAndReadsWithoutWarnings) {
  const fs::path page = kRoot / "usr/share/man/man6/glimmerfall.6.gz";
  ASSERT_TRUE(fs::is_regular_file(page));
  const struct {
    const char* locale;
    std::vector<std::string> words;
  } terminals[] = {
      {"LC_ALL=C.UTF-8", {"About Glimmerfall (バージョン情報)", "Quit (終了)"}},
      {"LC_ALL=C", {"About Glimmerfall (Baajon jouhou)", "Quit (Shuuryou)"}},
  };
  for (const auto& terminal : terminals) {
    SCOPED_TRACE(terminal.locale);
    Process man({"man", "--warnings", "-l", page.string()},
                {"MANWIDTH=200", terminal.locale, "MAN_KEEP_STDERR=1"});
    ASSERT_EQ(man.Wait(30s), 0);
    const std::string text = man.Output();
    std::vector<std::string> words = terminal.words;
    words.insert(words.end(), {"GLIMMERFALL(6)", "-h, --help", "-V, --version", "The first item",
                               "The second item", "LANGUAGE=de glimmerfall", "LANGUAGE=ja",
                               "/usr/games/glimmerfall", "apt remove glimmerfall", "SEE ALSO",
                               "AUTHOR", "MIT licence"});
    for (const std::string& word : words) EXPECT_NE(text.find(word), std::string::npos) << word;
    EXPECT_EQ(text.find("()"), std::string::npos) << "a text went missing: " << text;
    EXPECT_EQ(text.find("warning"), std::string::npos) << text;
  }
}

// The catalogues where gettext looks, found by the installed program; the fonts with the
// Japanese glyphs recommended.
TEST(InstalledPackage, TheProgramSpeaksTheUsersLanguageAndRecommendsTheJapaneseFonts) {
  for (const char* language : {"de", "en", "es", "fr", "pt_BR", "zh_CN"}) {
    EXPECT_TRUE(fs::is_regular_file(kRoot / "usr/share/locale" / language /
                                    "LC_MESSAGES/glimmerfall.mo"))
        << language;
  }
  Process help({(kRoot / "usr/games/glimmerfall").string(), "--help"},
               {"LC_ALL", "LC_MESSAGES", "LANG=C.UTF-8", "LANGUAGE=de"});
  ASSERT_EQ(help.Wait(30s), 0);
  EXPECT_NE(help.Output().find("„Beenden“ (終了)"), std::string::npos) << help.Output();

  const Ran recommends = RunCommand({"dpkg-deb", "-f", DEB, "Recommends"});
  EXPECT_NE(recommends.output.find("fonts-ipafont-gothic"), std::string::npos)
      << recommends.output;
}

TEST(InstalledPackage, TheInstalledProgramShowsTheMoundOnX) {
  const std::string program = (kRoot / "usr/games/glimmerfall").string();
  EXPECT_EQ(RunCommand({program, "--version"}).output, "Glimmerfall 1.0.0\n");

  Xvfb server;
  XClient x(server.Name());
  Process show({program}, {"DISPLAY=" + server.Name(), "NO_AT_BRIDGE=1"});
  // A window can be mapped before its shape is set, so one condition polls for both and looks the
  // window up afresh each time.
  EXPECT_TRUE(WaitUntil(
      [&] {
        const auto pad = x.MappedNamed("Form1");
        return pad && x.Shape(pad->id) == mound::RectanglesInTheirBox<Rect>();
      },
      20s))
      << show.Output();
  // Painted: the widest terrace's black edge at the mound's left foot.
  const auto pad = x.MappedNamed("Form1");
  ASSERT_TRUE(pad);
  // The window's corner is the corner of the mound's extent; taking the extent's offset away gives
  // the screen position of the mound's own origin.
  const int left = pad->x - mound::Extent().left;
  const int top = pad->y - mound::Extent().top;
  // Shape and paint arrive separately, so the pixel gets its own wait.
  EXPECT_TRUE(WaitUntil([&] { return x.Grab(left + 1, top + 9, 1, 1).At(0, 0) == 0; }, 5s));
  EXPECT_TRUE(show.Running());
}

}  // namespace
