// A show with bursts in flight and a rocket rising, on real windows, frame by frame: each
// native surface is given a new region once when its shape changed and never when it did
// not, and a repaint asks for no more than the box of what the surface shows.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "fireworks/firework.h"
#include "program/program.h"
#include "program/program_state.h"
#include "platform/win32/win32_platform.h"
#include "win_gdi_test_support.h"

namespace win_test {
namespace {

// The region of every native surface of the program's classes, empty for none.
std::map<::HWND, std::vector<::RECT>> Regions() {
  std::map<::HWND, std::vector<::RECT>> regions;
  for (const wchar_t* windowClass : {L"GlimmerfallWindow", L"GlimmerfallSharedWindow"}) {
    for (::HWND w = ::FindWindowExW(nullptr, nullptr, windowClass, nullptr); w != nullptr;
         w = ::FindWindowExW(nullptr, w, windowClass, nullptr)) {
      const ::HRGN region = ::CreateRectRgn(0, 0, 0, 0);
      if (::GetWindowRgn(w, region) != ERROR) regions[w] = Rectangles(region);
      else regions[w];
      ::DeleteObject(region);
    }
  }
  return regions;
}

bool Same(const std::vector<::RECT>& a, const std::vector<::RECT>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ::RECT& p, const ::RECT& q) {
    return ::EqualRect(&p, &q);
  });
}

::RECT BoxOf(const std::vector<::RECT>& rects) {
  ::RECT box{};
  for (const ::RECT& r : rects) ::UnionRect(&box, &box, &r);
  return box;
}

TEST(FrameNativeCallsTest, AFrameReshapesEachChangedSurfaceOnceAndRepaintsOnlyWhatItShows) {
  win32::Win32Platform platform;
  {
    program::Program program(platform);
    program.Start();
    app::LaunchPad& pad = program.State().launchPad;
    const float width = program.State().app.Screen().Width();
    // Three bursts in flight, spread out, and a rocket on its way up.
    for (int i = 0; i < 4; ++i) {
      auto firework = std::make_unique<fireworks::Firework>(pad.FireworkServices());
      firework->Launch(width * (i + 1) / 5, 9000 - 1500.0 * i);
      firework->ascentDone = i < 3;
      pad.Fireworks().push_back(std::move(firework));
    }
    pad.Tick();  // starts the frame timer
    platform.ProcessPendingEvents();

    // Each tick ends before the frame's changes go out: what a tick sees is what the
    // frame before it asked.
    int frames = 0, changedSurfaces = 0;
    std::map<::HWND, std::vector<::RECT>> before = Regions();
    platform.ResetCalls();
    pad.SetTickObserver([&] {
      const win32::Win32Platform::NativeCalls& calls = platform.Calls();
      const std::map<::HWND, std::vector<::RECT>> after = Regions();
      for (const auto& [hwnd, region] : after) {
        const auto was = before.find(hwnd);
        const bool changed = was == before.end() ? !region.empty() : !Same(was->second, region);
        const auto asked = calls.reshapes.find(hwnd);
        const int reshapes = asked == calls.reshapes.end() ? 0 : asked->second;
        EXPECT_EQ(reshapes, changed ? 1 : 0) << "frame " << frames << ", window " << hwnd;
        changedSurfaces += changed;
        const auto repaint = calls.repaints.find(hwnd);
        if (repaint == calls.repaints.end() || region.empty()) continue;
        const ::RECT shown = BoxOf(region);
        ::RECT kept{};
        EXPECT_TRUE(::UnionRect(&kept, &repaint->second, &shown) && ::EqualRect(&kept, &shown))
            << "frame " << frames << ": a repaint beyond what window " << hwnd << " shows";
      }
      before = after;
      platform.ResetCalls();
      ++frames;
    });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (frames < 40 && !::testing::Test::HasFailure() && std::chrono::steady_clock::now() < end) {
      platform.ProcessPendingEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    pad.SetTickObserver(nullptr);
    EXPECT_GE(frames, 40);
    EXPECT_GE(changedSurfaces, frames / 2) << "the show barely moved";
  }
}

}  // namespace
}  // namespace win_test
