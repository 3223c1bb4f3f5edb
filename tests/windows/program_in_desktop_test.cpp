// glimmerfall.exe as a user runs it, driven through the system's input queue and read back
// through the window list: where the system manages the windows (Wine's own desktop window)
// a press activates the window it lands on, and activation may raise it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "win_gdi_test_support.h"

namespace win_test {
namespace {

using namespace std::chrono_literals;

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// The program's visible windows of that class and name, topmost first.
std::vector<::HWND> Visible(const wchar_t* windowClass, const wchar_t* name) {
  std::vector<::HWND> found;
  for (::HWND w = ::FindWindowExW(nullptr, nullptr, windowClass, name); w != nullptr;
       w = ::FindWindowExW(nullptr, w, windowClass, name)) {
    if (::IsWindowVisible(w)) found.push_back(w);
  }
  return found;
}

::HWND VisibleOne(const wchar_t* windowClass, const wchar_t* name) {
  const std::vector<::HWND> found = Visible(windowClass, name);
  return found.empty() ? nullptr : found.front();
}

class ProgramInAManagedDesktop : public ::testing::Test {
 protected:
  void SetUp() override {
    std::wstring path = ExePath();
    if (path.empty()) GTEST_SKIP() << "GLIMMERFALL_EXE names no exe";
    ::STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring command = L"\"" + path + L"\"";
    ASSERT_TRUE(::CreateProcessW(path.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, nullptr, &startup, &process_));
    ASSERT_TRUE(WaitUntil([&] { return (pad_ = VisibleOne(kOwn, L"Form1")) != nullptr; }, 30s));
    ::GetWindowRect(pad_, &padBox_);
  }
  void TearDown() override {
    if (process_.hProcess == nullptr) return;
    if (::WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      ::TerminateProcess(process_.hProcess, 1);
      ::WaitForSingleObject(process_.hProcess, 10000);
    }
    ::CloseHandle(process_.hThread);
    ::CloseHandle(process_.hProcess);
  }

  // A press on the mound's widest row, the lowest of its box.
  void PressMound(DWORD button) {
    PressAt((padBox_.left + padBox_.right) / 2, padBox_.bottom - 1, button);
  }

  static constexpr const wchar_t* kOwn = L"GlimmerfallWindow";
  static constexpr const wchar_t* kShared = L"GlimmerfallSharedWindow";
  ::PROCESS_INFORMATION process_{};
  ::HWND pad_ = nullptr;
  ::RECT padBox_{};
};

TEST_F(ProgramInAManagedDesktop, WhatFliesAfterThePadWasPressedAndRaisedShowsAboveIt) {
  PressMound(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(WaitUntil([&] { return !Visible(kShared, L"frmRGNCommon").empty(); }))
      << "no burst after a launch";
  // A burst in flight; the pad pressed, and raised as activation raises it on Windows.
  PressMound(MOUSEEVENTF_LEFTDOWN);
  ::SetWindowPos(pad_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  PressMound(MOUSEEVENTF_LEFTDOWN);
  // Every rocket and burst shown from now on, seen a while: each above the pad, and none
  // of their pixels over the mound is the pad's.
  int seen = 0;
  const auto end = std::chrono::steady_clock::now() + 2s;
  while (std::chrono::steady_clock::now() < end) {
    for (::HWND shared : Visible(kShared, nullptr)) {
      ++seen;
      EXPECT_TRUE(IsAbove(shared, pad_)) << "a firework in flight under the pad";
      const ::HRGN shape = ScreenShape(shared);
      for (const ::RECT& r : Rectangles(shape)) {
        ::RECT over{};
        if (!::IntersectRect(&over, &r, &padBox_)) continue;
        const ::HWND hit = ::WindowFromPoint({over.left, over.top});
        // The show goes on meanwhile: only a spark still there when the point was read.
        const ::HRGN now = ScreenShape(shared);
        const bool still = ::PtInRegion(now, over.left, over.top);
        ::DeleteObject(now);
        if (still) {
          EXPECT_NE(hit, pad_) << "a spark over the mound is the pad's";
        }
      }
      ::DeleteObject(shape);
    }
    if (::testing::Test::HasFailure()) break;
    std::this_thread::sleep_for(20ms);
  }
  EXPECT_GT(seen, 0);
}

// As a tool window's: a press on the pad launches but leaves the keyboard where it was.
TEST_F(ProgramInAManagedDesktop, APressOnThePadLaunchesWithoutTakingTheForeground) {
  const ::HWND before = ::GetForegroundWindow();
  PressMound(MOUSEEVENTF_LEFTDOWN);
  ASSERT_TRUE(WaitUntil([&] { return !Visible(kShared, L"frmRGNCommon").empty(); }))
      << "no burst after a launch";
  EXPECT_NE(::GetForegroundWindow(), pad_);
  EXPECT_EQ(::GetForegroundWindow(), before);
}

// The menu and the version box work with the keyboard, and the exit ends the program.
TEST_F(ProgramInAManagedDesktop, TheMenuAndTheVersionBoxTakeKeysAndTheExitEndsTheProgram) {
  // Keys go to the program once it has the foreground.
  const auto ready = [&](const wchar_t* windowClass) {
    return WaitUntil([&] {
      DWORD foreground = 0;
      ::GetWindowThreadProcessId(::GetForegroundWindow(), &foreground);
      return VisibleOne(windowClass, nullptr) != nullptr && foreground == process_.dwProcessId;
    });
  };
  const auto openMenu = [&] {
    PressMound(MOUSEEVENTF_RIGHTDOWN);
    return ready(L"#32768");
  };
  ASSERT_TRUE(openMenu()) << "no menu";
  PressKey(VK_DOWN);
  PressKey(VK_RETURN);
  ASSERT_TRUE(ready(L"#32770")) << "the first item did not open the version box";
  PressKey(VK_RETURN);
  ASSERT_TRUE(WaitUntil([&] { return VisibleOne(L"#32770", nullptr) == nullptr; }))
      << "Enter did not close the version box";

  ASSERT_TRUE(openMenu()) << "no menu after the version box";
  PressKey(VK_UP);
  PressKey(VK_RETURN);
  ASSERT_EQ(::WaitForSingleObject(process_.hProcess, 10000), WAIT_OBJECT_0) << "still running";
  DWORD status = 1;
  ::GetExitCodeProcess(process_.hProcess, &status);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(VisibleOne(kOwn, nullptr), nullptr) << "a window is left";
}

}  // namespace
}  // namespace win_test
