// What a person meets around the show on a Linux desktop: the command line, one show per
// X display, and the version box under real window managers (openbox, KWin).
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "gtk_menu.h"
#include "process.h"
#include "session_user.h"
#include "shared/mound.h"
#include "wait.h"
#include "x_client.h"
#include "xvfb.h"

namespace {

using namespace std::chrono_literals;
using display_probe::Process;
using display_probe::Rect;
using display_probe::WaitUntil;
using display_probe::WindowInfo;
using display_probe::XClient;
using display_probe::Xvfb;
using display_test::GtkMenu;

constexpr const char* kPadName = "Form1";
constexpr const char* kBurstName = "frmRGNCommon";
constexpr const char* kVersionBoxCaption = "バージョン情報";
const std::string kAlreadyRunning = "Glimmerfall is already running.\n";

std::vector<std::string> On(const Xvfb& server) {
  return {"DISPLAY=" + server.Name(), "WAYLAND_DISPLAY", "NO_AT_BRIDGE=1"};
}

std::unique_ptr<Process> Start(const Xvfb& server, std::vector<std::string> arguments = {}) {
  arguments.insert(arguments.begin(), GLIMMERFALL_PATH);
  return std::make_unique<Process>(arguments, On(server));
}

// The pads on the display: unmanaged windows of the pad's name taking presses on the
// mound's shape.
std::vector<WindowInfo> MappedPads(XClient& x) {
  std::vector<WindowInfo> pads = x.Named(kPadName);
  std::erase_if(pads, [&](const WindowInfo& pad) {
    return !pad.mapped || x.Shape(pad.id, display_probe::ShapeKind::kInput) != mound::RectanglesInTheirBox<Rect>();
  });
  return pads;
}

bool OnePad(XClient& x) { return MappedPads(x).size() == 1; }

// A fresh directory, gone with everything in it when this goes.
class PrivateHome {
 public:
  PrivateHome() {
    char pattern[] = "/tmp/glimmerfall-home-XXXXXX";
    if (mkdtemp(pattern)) path_ = pattern;
  }
  ~PrivateHome() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  PrivateHome(const PrivateHome&) = delete;
  PrivateHome& operator=(const PrivateHome&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// ---------------------------------------------------------------------------------------
// The command line answers and ends before any window opens, with or without a display.

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  int status;
  std::string expectedStart;  // what its output begins with
  bool oneLine;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, AnswersAndEndsWithoutOpeningAWindow) {
  const CommandLineCase& c = GetParam();
  Xvfb server;
  XClient x(server.Name());
  for (const bool withDisplay : {true, false}) {
    SCOPED_TRACE(withDisplay ? "on a display" : "with no display");
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.begin(), GLIMMERFALL_PATH);
    Process program(arguments, withDisplay ? On(server) : std::vector<std::string>{"DISPLAY"});
    EXPECT_EQ(program.Wait(20s), c.status);
    const std::string output = program.Output();
    EXPECT_EQ(output.rfind(c.expectedStart, 0), 0u) << output;
    if (c.oneLine) {
      EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    }
  }
  EXPECT_TRUE(x.Named(kPadName).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    ::testing::Values(
        CommandLineCase{"Help", {"--help"}, 0, "Usage: glimmerfall", false},
        CommandLineCase{"Version", {"--version"}, 0, "Glimmerfall 1.0.0\n", true},
        CommandLineCase{"UnknownOption", {"--fullscreen"}, 2,
                        "glimmerfall: unknown option '--fullscreen'", true},
        CommandLineCase{"ToolkitOption", {"--display=:0"}, 2,
                        "glimmerfall: unknown option '--display=:0'", true},
        CommandLineCase{"PlainArgument", {"show.gif"}, 2, "glimmerfall: unknown option", true},
        CommandLineCase{"UnknownAfterHelp", {"--help", "-x"}, 2,
                        "glimmerfall: unknown option '-x'", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, HelpSaysHowToLaunchAndHowToQuit) {
  Process program({GLIMMERFALL_PATH, "--help"}, {"DISPLAY"});
  ASSERT_EQ(program.Wait(20s), 0);
  const std::string help = program.Output();
  for (const char* words : {"--version", "left or middle press", "right press", "終了 quits"}) {
    EXPECT_NE(help.find(words), std::string::npos) << words << " missing from:\n" << help;
  }
}

// A Wayland compositor with neither the layer shell nor Xwayland (Weston, headless, as an
// unprivileged user: it refuses root's runtime directory): the refusal names the cause, in
// one line, and no other output.
TEST(CommandLine, RefusesAWaylandCompositorWithNeitherLayerShellNorXwaylandSayingSo) {
  const display_probe::SessionUser user("weston-session");
  const auto run = [&](const std::vector<std::string>& argv) {
    return std::make_unique<Process>(
        user.AsUser(argv),
        std::vector<std::string>{"XDG_RUNTIME_DIR=" + user.Directory(), "HOME=" + user.Directory(),
                                 "WAYLAND_DISPLAY=glimmerfall-test", "DISPLAY"});
  };
  auto weston = run({"weston", "--backend=headless-backend.so", "--socket=glimmerfall-test"});
  ASSERT_TRUE(WaitUntil(
      [&] { return std::filesystem::exists(user.Directory() + "/glimmerfall-test"); }, 20s))
      << weston->Output();
  const std::string program = user.Install(GLIMMERFALL_PATH);

  auto refused = run({program});
  EXPECT_EQ(refused->Wait(20s), 1);
  EXPECT_EQ(refused->Output(),
            "glimmerfall: this Wayland compositor offers neither the layer shell nor Xwayland, "
            "and Glimmerfall needs one of them\n");
  // Asked to end, Weston ends the helper clients it started too.
  weston->Signal(SIGTERM);
  EXPECT_TRUE(weston->Wait(10s).has_value());
}

// ---------------------------------------------------------------------------------------
// One show per X display.

TEST(OneShowPerDisplay, ASecondStartSaysSoAndEndsWhileTheFirstShowGoesOn) {
  Xvfb server;
  XClient x(server.Name());
  auto first = Start(server);
  ASSERT_TRUE(WaitUntil([&] { return OnePad(x); }, 20s)) << first->Output();

  auto second = Start(server);
  EXPECT_EQ(second->Wait(20s), 0);
  EXPECT_EQ(second->Output(), kAlreadyRunning);
  EXPECT_EQ(x.Named(kPadName).size(), 1u) << "the second start made a pad";
  EXPECT_TRUE(first->Running());
  EXPECT_EQ(first->Output(), "");
}

TEST(OneShowPerDisplay, AShowOnAnotherDisplayIsNoObstacle) {
  Xvfb one;
  Xvfb other;
  XClient xOne(one.Name());
  XClient xOther(other.Name());
  auto first = Start(one);
  ASSERT_TRUE(WaitUntil([&] { return OnePad(xOne); }, 20s)) << first->Output();
  auto second = Start(other);
  EXPECT_TRUE(WaitUntil([&] { return OnePad(xOther); }, 20s)) << second->Output();
  EXPECT_TRUE(second->Running());
}

// Killed, a show cannot clean up; the next start must not take it for a running one. Ended
// through the menu, the same.
TEST(OneShowPerDisplay, TheNextStartAfterACrashOrAnExitRunsTheShow) {
  Xvfb server;
  XClient x(server.Name());
  auto crashed = Start(server);
  ASSERT_TRUE(WaitUntil([&] { return OnePad(x); }, 20s)) << crashed->Output();
  crashed->Kill();
  ASSERT_TRUE(WaitUntil([&] { return MappedPads(x).empty(); }, 10s));

  auto next = Start(server);
  ASSERT_TRUE(WaitUntil([&] { return OnePad(x); }, 20s)) << next->Output();
  const WindowInfo pad = MappedPads(x).front();
  x.Click(pad.x - mound::Extent().left + 150, pad.y - mound::Extent().top + 9, 3);
  ASSERT_TRUE(WaitUntil([&] { return GtkMenu(x.TopLevels()).has_value(); }, 10s));
  x.PressKey("Up");
  x.PressKey("Return");
  ASSERT_EQ(next->Wait(10s), 0) << next->Output();

  auto afterExit = Start(server);
  EXPECT_TRUE(WaitUntil([&] { return OnePad(x); }, 20s)) << afterExit->Output();
  EXPECT_TRUE(afterExit->Running());
}

// Several starts at once: exactly one of them runs the show.
TEST(OneShowPerDisplay, OfStartsAtTheSameMomentOneRunsTheShow) {
  Xvfb server;
  XClient x(server.Name());
  std::vector<std::unique_ptr<Process>> starts;
  for (int i = 0; i < 4; ++i) starts.push_back(Start(server));
  ASSERT_TRUE(WaitUntil(
      [&] {
        return std::count_if(starts.begin(), starts.end(),
                             [](const auto& start) { return start->Running(); }) == 1;
      },
      30s));
  EXPECT_TRUE(WaitUntil([&] { return OnePad(x); }, 20s));
  for (const auto& start : starts) {
    if (!start->Running()) {
      EXPECT_EQ(start->Wait(0ms), 0);
      EXPECT_EQ(start->Output(), kAlreadyRunning);
    }
  }
}

// ---------------------------------------------------------------------------------------
// The version box under a window manager: a dialog of the program's that cannot be lost,
// kept above the pad, with no taskbar entry and the program's icon.

std::vector<unsigned long> LongsProperty(XClient& x, Window window, const char* name,
                                         Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> values;
  if (XGetWindowProperty(x.Raw(), window, XInternAtom(x.Raw(), name, False), 0, 1024, False, type,
                         &actualType, &format, &count, &after, &data) == Success &&
      data && format == 32) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    values.assign(longs, longs + count);
  }
  if (data) XFree(data);
  return values;
}

std::vector<std::string> AtomNames(XClient& x, const std::vector<unsigned long>& atoms) {
  std::vector<std::string> names;
  for (const unsigned long atom : atoms) {
    char* name = XGetAtomName(x.Raw(), atom);
    names.emplace_back(name ? name : "");
    if (name) XFree(name);
  }
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The top-level window (a frame of the window manager's, or the window itself) that holds it.
Window TopLevelOf(XClient& x, Window window) {
  for (;;) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x.Raw(), window, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root) return window;
    window = parent;
  }
}

struct WindowManager {
  const char* name;
  std::vector<std::string> command;
  // KWin needs a session bus of its own.
  bool needsABus;
  // Whether the box's frame stays stacked above the pad. KWin restacks its frames below
  // the unmanaged pad again; the box opens at the centre, clear of the pad.
  bool boxStaysAboveThePad;
  // KWin starts compositing a moment after it manages: the program starts after that, so
  // that no window of its is made again for the new visual while the test presses keys.
  bool composites;
};

void PrintTo(const WindowManager& manager, std::ostream* out) { *out << manager.name; }

class VersionBoxUnderAWindowManager : public ::testing::TestWithParam<WindowManager> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<Xvfb>();
    x_ = std::make_unique<XClient>(server_->Name());
    std::vector<std::string> environment = On(*server_);
    // KWin keeps its settings and caches there; nothing of the user's is touched.
    environment.push_back("HOME=" + home_.Path());
    environment.push_back("XDG_RUNTIME_DIR=" + home_.Path());
    if (GetParam().needsABus) {
      const std::string address = "unix:path=" + home_.Path() + "/bus";
      bus_ = std::make_unique<Process>(
          std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                   "--address=" + address},
          environment);
      ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(home_.Path() + "/bus"); }, 10s))
          << bus_->Output();
      environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + address);
    }
    // Killed before its X server goes: KWin restarts itself when that goes first.
    manager_ = std::make_unique<Process>(GetParam().command, environment);
    ASSERT_TRUE(WaitUntil(
        [&] {
          return !LongsProperty(*x_, DefaultRootWindow(x_->Raw()), "_NET_SUPPORTING_WM_CHECK",
                                XA_WINDOW)
                      .empty();
        },
        20s))
        << manager_->Output();
    if (GetParam().composites) {
      ASSERT_TRUE(WaitUntil([&] { return x_->CompositorRunning(); }, 20s)) << manager_->Output();
    }
    program_ = Start(*server_);
    ASSERT_TRUE(WaitUntil([&] { return OnePad(*x_); }, 20s)) << program_->Output();
    pad_ = MappedPads(*x_).front();
  }

  // A window manager still settling in (KWin) may hold the keyboard for a moment, and the
  // menu's keys are lost: then the menu is closed and opened again.
  void OpenVersionBox() {
    for (int attempt = 0; attempt < 5 && !VersionBox(); ++attempt) {
      x_->Click(pad_.x - mound::Extent().left + 150, pad_.y - mound::Extent().top + 9, 3);
      ASSERT_TRUE(WaitUntil([&] { return GtkMenu(x_->TopLevels()).has_value(); }, 10s));
      x_->PressKey("Down");
      x_->PressKey("Return");
      if (WaitUntil([&] { return VersionBox().has_value(); }, 5s)) return;
      x_->PressKey("Escape");
      WaitUntil([&] { return !GtkMenu(x_->TopLevels()).has_value(); }, 3s);
    }
    ASSERT_TRUE(VersionBox().has_value());
  }

  // The managed window of the box's caption, among the window manager's clients.
  std::optional<Window> VersionBox() { return x_->ManagedNamed(kVersionBoxCaption); }

  bool Viewable(Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(x_->Raw(), window, &attributes) &&
           attributes.map_state == IsViewable;
  }

  bool HasFocus(Window window) { return x_->HasFocus(window); }

  std::vector<unsigned long> StackOrder() {
    std::vector<unsigned long> ids;
    for (const WindowInfo& window : x_->TopLevels()) ids.push_back(window.id);
    return ids;
  }

  // Where the window's top level stands among the root's children, bottom first.
  long StackingPlace(Window window) {
    const Window top = TopLevelOf(*x_, window);
    const std::vector<WindowInfo> stack = x_->TopLevels();
    return std::find_if(stack.begin(), stack.end(),
                        [&](const WindowInfo& info) { return info.id == top; }) -
           stack.begin();
  }

  PrivateHome home_;
  std::unique_ptr<Xvfb> server_;
  std::unique_ptr<XClient> x_;
  std::unique_ptr<Process> bus_;
  std::unique_ptr<Process> manager_;
  std::unique_ptr<Process> program_;
  WindowInfo pad_;
};

TEST_P(VersionBoxUnderAWindowManager, IsADialogOfTheProgramOfferingNeitherMaximiseNorResize) {
  const std::vector<unsigned long> stackBefore = StackOrder();
  ASSERT_NO_FATAL_FAILURE(OpenVersionBox());
  const Window box = *VersionBox();

  // Its parent is a window of the program's that is never shown and that a window manager
  // may manage: not the pad, which none manages (some crash on such a parent).
  Window owner = 0;
  ASSERT_TRUE(XGetTransientForHint(x_->Raw(), box, &owner));
  EXPECT_NE(owner, pad_.id);
  XWindowAttributes parent{};
  ASSERT_TRUE(XGetWindowAttributes(x_->Raw(), owner, &parent));
  EXPECT_FALSE(parent.override_redirect);
  EXPECT_EQ(parent.map_state, IsUnmapped);
  // The program's icon, the picture the box shows.
  const std::vector<unsigned long> icon = LongsProperty(*x_, box, "_NET_WM_ICON", XA_CARDINAL);
  ASSERT_GE(icon.size(), 2u);
  EXPECT_EQ(icon[0], 32u);
  EXPECT_EQ(icon[1], 32u);
  EXPECT_EQ(AtomNames(*x_, LongsProperty(*x_, box, "_NET_WM_WINDOW_TYPE", XA_ATOM)),
            std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});

  // What it asks of every window manager (Motif hints: flags, functions, decorations):
  // moving and closing, a title bar with a close box.
  const Atom motif = XInternAtom(x_->Raw(), "_MOTIF_WM_HINTS", False);
  const auto hints = LongsProperty(*x_, box, "_MOTIF_WM_HINTS", motif);
  ASSERT_GE(hints.size(), 3u);
  constexpr unsigned long kFunctions = 1, kDecorations = 2, kMove = 4, kClose = 32;
  constexpr unsigned long kBorder = 2, kTitle = 8, kMenu = 16;
  EXPECT_EQ(hints[0] & (kFunctions | kDecorations), kFunctions | kDecorations);
  EXPECT_EQ(hints[1], kMove | kClose);
  EXPECT_EQ(hints[2], kBorder | kTitle | kMenu);

  // What the manager offers, as it announces it to taskbars and pagers. (Both offer
  // minimising whatever the hints say; the next test shows that the box is not lost so.)
  const auto allowed = AtomNames(*x_, LongsProperty(*x_, box, "_NET_WM_ALLOWED_ACTIONS", XA_ATOM));
  EXPECT_TRUE(Has(allowed, "_NET_WM_ACTION_MOVE"));
  EXPECT_TRUE(Has(allowed, "_NET_WM_ACTION_CLOSE"));
  for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
                             "_NET_WM_ACTION_RESIZE"}) {
    EXPECT_FALSE(Has(allowed, action)) << action;
  }
  const auto state = AtomNames(*x_, LongsProperty(*x_, box, "_NET_WM_STATE", XA_ATOM));
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_MODAL"));
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_ABOVE"));
  if (GetParam().boxStaysAboveThePad) {
    EXPECT_TRUE(WaitUntil([&] { return StackingPlace(box) > StackingPlace(pad_.id); }, 10s));
  }

  // Closed, the box leaves the pad where it stood among the windows there before.
  x_->PressKey("Return");
  ASSERT_TRUE(WaitUntil([&] { return !VersionBox(); }, 10s));
  if (!GetParam().boxStaysAboveThePad) return;
  std::vector<unsigned long> stackAfter;
  EXPECT_TRUE(WaitUntil(
      [&] {
        stackAfter = StackOrder();
        std::erase_if(stackAfter, [&](unsigned long id) {
          return std::find(stackBefore.begin(), stackBefore.end(), id) == stackBefore.end();
        });
        return stackAfter == stackBefore;
      },
      2s));
}

// Opened while a firework bursts, the box stands above every window of the program's, the
// burst's as well as the pad's, as a window shown last does.
TEST_P(VersionBoxUnderAWindowManager, StandsAboveABurstInFlight) {
  if (!GetParam().boxStaysAboveThePad) GTEST_SKIP() << "the manager restacks the box's frame";
  x_->Click(pad_.x - mound::Extent().left + 150, pad_.y - mound::Extent().top + 9, 1);
  ASSERT_TRUE(WaitUntil([&] { return x_->MappedNamed(kBurstName).has_value(); }, 10s));
  ASSERT_NO_FATAL_FAILURE(OpenVersionBox());
  const Window box = *VersionBox();
  EXPECT_TRUE(WaitUntil(
      [&] {
        const std::optional<WindowInfo> burst = x_->MappedNamed(kBurstName);
        return burst && StackingPlace(box) > StackingPlace(burst->id) &&
               StackingPlace(box) > StackingPlace(pad_.id);
      },
      10s));
  x_->PressKey("Return");
  EXPECT_TRUE(WaitUntil([&] { return !VersionBox(); }, 10s));
}

// A taskbar's or a key binding's request to minimise it is refused.
TEST_P(VersionBoxUnderAWindowManager, CannotBeMinimised) {
  ASSERT_NO_FATAL_FAILURE(OpenVersionBox());
  const Window box = *VersionBox();
  ASSERT_TRUE(WaitUntil([&] { return Viewable(box); }, 10s));

  // Minimised, the box is unmapped (openbox) or marked hidden (KWin); the events say so
  // however soon it comes back.
  XSelectInput(x_->Raw(), box, StructureNotifyMask | PropertyChangeMask);
  XIconifyWindow(x_->Raw(), box, DefaultScreen(x_->Raw()));
  x_->Sync();
  XEvent event{};
  ASSERT_TRUE(WaitUntil(
      [&] {
        while (XCheckWindowEvent(x_->Raw(), box, StructureNotifyMask | PropertyChangeMask,
                                 &event)) {
          if (event.type == UnmapNotify) return true;
          if (event.type == PropertyNotify && event.xproperty.state == PropertyNewValue &&
              Has(AtomNames(*x_, LongsProperty(*x_, box, "_NET_WM_STATE", XA_ATOM)),
                  "_NET_WM_STATE_HIDDEN")) {
            return true;
          }
        }
        return false;
      },
      10s))
      << "the window manager did not minimise the box";
  EXPECT_TRUE(WaitUntil(
      [&] { return !Has(AtomNames(*x_, LongsProperty(*x_, box, "_NET_WM_STATE", XA_ATOM)),
                        "_NET_WM_STATE_HIDDEN"); },
      10s))
      << "the box stayed minimised";
  // It must come back, above the pad, with the keyboard, and still answer Enter.
  EXPECT_TRUE(WaitUntil([&] { return Viewable(box); }, 10s)) << "the box stayed minimised";
  if (GetParam().boxStaysAboveThePad) {
    EXPECT_TRUE(WaitUntil([&] { return StackingPlace(box) > StackingPlace(pad_.id); }, 10s));
  }
  EXPECT_TRUE(WaitUntil([&] { return HasFocus(box); }, 10s)) << "the box lost the keyboard";

  x_->PressKey("Return");
  EXPECT_TRUE(WaitUntil([&] { return !VersionBox(); }, 10s));
  EXPECT_TRUE(program_->Running());
}

// With the box open, a press on the pad brings the box back to the front with the keyboard,
// and the exit afterwards leaves no window of the program's behind.
TEST_P(VersionBoxUnderAWindowManager, ComesToTheFrontOnAPressOnThePadAndTheExitLeavesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenVersionBox());
  const Window box = *VersionBox();
  ASSERT_TRUE(WaitUntil([&] { return Viewable(box) && HasFocus(box); }, 10s));
  // Another program's window, managed, takes the keyboard.
  const Window other = XCreateSimpleWindow(x_->Raw(), DefaultRootWindow(x_->Raw()), 100, 100,
                                           300, 200, 0, 0, 0x406080);
  XMapWindow(x_->Raw(), other);
  x_->Sync();
  ASSERT_TRUE(WaitUntil(
      [&] {
        if (Viewable(other)) XSetInputFocus(x_->Raw(), other, RevertToPointerRoot, CurrentTime);
        x_->Sync();
        return HasFocus(other);
      },
      10s));

  x_->Click(pad_.x - mound::Extent().left + 150, pad_.y - mound::Extent().top + 9, 1);
  EXPECT_TRUE(WaitUntil([&] { return HasFocus(box); }, 10s)) << "the box stayed behind";
  XDestroyWindow(x_->Raw(), other);
  x_->PressKey("Return");
  ASSERT_TRUE(WaitUntil([&] { return !VersionBox(); }, 10s));
  EXPECT_TRUE(manager_->Running()) << manager_->Output();

  x_->Click(pad_.x - mound::Extent().left + 150, pad_.y - mound::Extent().top + 9, 3);
  ASSERT_TRUE(WaitUntil([&] { return GtkMenu(x_->TopLevels()).has_value(); }, 10s));
  x_->PressKey("Up");
  x_->PressKey("Return");
  EXPECT_EQ(program_->Wait(10s), 0) << program_->Output();
  EXPECT_EQ(program_->Output(), "");
  EXPECT_TRUE(x_->Named(kPadName).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Managers, VersionBoxUnderAWindowManager,
    ::testing::Values(WindowManager{"Openbox", {"openbox", "--sm-disable"}, false, true, false},
                      WindowManager{"KWin", {"kwin_x11"}, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
