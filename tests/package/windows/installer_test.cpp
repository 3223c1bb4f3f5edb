// The Windows installer under Wine, on the test run's Wine session, as a user without
// administrator rights would use it: a silent install for the current user, the Start-menu
// entry and the Apps & features key, the installed program showing the mound, and a silent
// uninstall that leaves nothing behind.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command.h"
#include "process.h"
#include "shared/mound.h"
#include "wait.h"
#include "wine_program_test.h"
#include "x_client.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using display_probe::Process;
using display_probe::WaitUntil;
using package_test::Ran;
using package_test::Read;
using package_test::RunCommand;

const fs::path kPrefix = fs::path(WINE_SESSION_DIR) / "prefix";
const char* const kUninstallKey =
    R"(HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Glimmerfall)";

std::vector<std::string> OnTheSession(const std::vector<std::string>& command) {
  std::vector<std::string> argv{WINE_SESSION_SCRIPT, "run", WINE_SESSION_DIR,
                                "/usr/lib/wine/wine64"};
  argv.insert(argv.end(), command.begin(), command.end());
  return argv;
}

Ran RunOnTheSession(const std::vector<std::string>& command) {
  return RunCommand(OnTheSession(command));
}

std::string SessionDisplay() {
  std::ifstream file(fs::path(WINE_SESSION_DIR) / "display");
  std::string number;
  file >> number;
  return ":" + number;
}

// The Wine user's profile folder: the one under drive_c/users that is not Public.
fs::path Profile() {
  for (const auto& entry : fs::directory_iterator(kPrefix / "drive_c/users")) {
    if (entry.path().filename() != "Public") return entry.path();
  }
  return {};
}

TEST(WindowsInstaller, AsksForNoAdministratorRights) {
  EXPECT_NE(Read(INSTALLER).find("level=\"asInvoker\""), std::string::npos);
}

TEST(WindowsInstaller, InstallsForTheUserRunsAndUninstallsLeavingNothing) {
  const fs::path folder = Profile() / "AppData/Local/Programs/Glimmerfall";
  const fs::path shortcut =
      Profile() / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Glimmerfall.lnk";
  ASSERT_FALSE(fs::exists(folder));

  const Ran installed = RunOnTheSession({INSTALLER, "/S"});
  ASSERT_EQ(installed.status, 0) << installed.output;
  EXPECT_TRUE(Read(folder / "glimmerfall.exe") == Read(GLIMMERFALL_EXE)) << "not the built exe";
  for (const char* file : {"README.txt", "LICENSE.txt", "Uninstall.exe"}) {
    EXPECT_TRUE(fs::is_regular_file(folder / file)) << file;
  }
  EXPECT_TRUE(fs::is_regular_file(shortcut));
  const Ran key = RunOnTheSession({"reg", "query", kUninstallKey});
  EXPECT_EQ(key.status, 0) << key.output;
  for (const char* value :
       {"DisplayName", "DisplayVersion", "UninstallString", "QuietUninstallString"}) {
    EXPECT_NE(key.output.find(value), std::string::npos) << value << " missing:\n" << key.output;
  }

  {
    // What the screen shows of the installed program: the mound, pixel for pixel.
    display_probe::XClient x(SessionDisplay());
    Process program(OnTheSession({(folder / "glimmerfall.exe").string()}), {});
    ASSERT_TRUE(WaitUntil([&] { return x.MappedNamed("Form1").has_value(); }, 30s))
        << program.Output();
    const std::vector<std::uint32_t> picture = mound::Picture();
    auto shows = [&] {
      const display_probe::Image shot =
          x.Grab(wine_test::kPadLeft, wine_test::kPadTop, mound::kPadWidth, mound::kPadHeight);
      for (int py = 0; py < mound::kPadHeight; ++py) {
        for (int px = 0; px < mound::kPadWidth; ++px) {
          if (mound::Contains(px, py) && shot.At(px, py) != picture[py * mound::kPadWidth + px]) {
            return false;
          }
        }
      }
      return true;
    };
    EXPECT_TRUE(WaitUntil(shows, 10s)) << "the mound is not on the screen";
    program.Kill();
    WaitUntil([&] { return !x.MappedNamed("Form1"); }, 20s);
  }

  // The uninstaller runs a copy of itself from the temporary folder and returns at once.
  const Ran uninstalled = RunOnTheSession({(folder / "Uninstall.exe").string(), "/S"});
  ASSERT_EQ(uninstalled.status, 0) << uninstalled.output;
  EXPECT_TRUE(WaitUntil([&] { return !fs::exists(folder) && !fs::exists(shortcut); }, 30s))
      << "left behind: " << (fs::exists(folder) ? folder : shortcut);
  EXPECT_EQ(RunOnTheSession({"reg", "query", kUninstallKey}).status, 1);
}

}  // namespace
