// glimmerfall.exe under Wine on the test run's Wine session (made once by the wine_session
// fixture of ctest), seen as X sees the windows Wine makes from the Win32 ones.
#include "program_on_display.h"
#include "wait.h"
#include "wine_program_test.h"

namespace display_test {
namespace {

class WineBackend : public DisplayBackend {
 public:
  WineBackend() : x_(wine_test::SessionDisplay()) {}
  // The session outlives the test: the next one starts once this program's pad has gone.
  ~WineBackend() override {
    display_probe::WaitUntil([&] { return !x_.MappedNamed(kPadName); }, 20s);
  }

  display_probe::XClient& X() override { return x_; }
  std::unique_ptr<display_probe::Process> StartProgram() override {
    return wine_test::StartOnTheSession();
  }
  std::optional<display_probe::WindowInfo> FindMenu(
      const std::vector<display_probe::WindowInfo>& mapped) override {
    return wine_test::FindMenu(mapped);
  }
  // With the pointer: on the line of the command's text.
  void Choose(const display_probe::WindowInfo& menu, Command command) override {
    const std::vector<wine_test::TextLine> lines = wine_test::MenuLines(x_, menu);
    ASSERT_EQ(lines.size(), 2u) << "expected two lines of item text";
    wine_test::ChooseLine(x_, menu, lines[command == Command::kVersionBox ? 0 : 1]);
  }

 private:
  display_probe::XClient x_;
};

}  // namespace

std::unique_ptr<DisplayBackend> MakeDisplayBackend() { return std::make_unique<WineBackend>(); }

}  // namespace display_test
