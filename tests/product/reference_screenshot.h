// Compares a screen with a committed reference picture, pixel for pixel. On a difference it
// writes the actual screen and a picture of the differences into a folder of the build, and
// the failure says where those files are, where on the screen the screens differ, and in
// which of the windows shown.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_desktop.h"
#include "platform/headless/image.h"
#include "platform/headless/png_writer.h"
#include "shared/png_file.h"

namespace testing_support {

struct ReferenceFolders {
  std::filesystem::path references;  // NAME.png, committed
  std::filesystem::path mismatches;  // NAME.png and NAME.diff.png of the last failed run
};

inline std::string Hex(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
  return text;
}

// Red where the screens differ; elsewhere the reference, dimmed to grey so the red stands out.
inline headless::Image DifferencePicture(const headless::Image& reference,
                                         const headless::Image& actual) {
  headless::Image picture(actual.width, actual.height);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint32_t was = reference.pixels[i];
    if (was != actual.pixels[i]) {
      picture.pixels[i] = 0xFF0000;
      continue;
    }
    const std::uint32_t grey = (((was >> 16) & 0xFF) + ((was >> 8) & 0xFF) + (was & 0xFF)) / 9;
    picture.pixels[i] = grey << 16 | grey << 8 | grey;
  }
  return picture;
}

// The topmost visible window showing the screen pixel, or none: the desktop.
inline const headless::WindowInfo* WindowShowing(const std::vector<headless::WindowInfo>& windows,
                                                 int x, int y) {
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
    if (!window->visible || !window->bounds.Contains(x, y)) continue;
    if (!window->region) return &*window;
    const int cx = x - window->bounds.x, cy = y - window->bounds.y;
    for (const auto& r : *window->region) {
      if (cx >= r.left && cx < r.right && cy >= r.top && cy < r.bottom) return &*window;
    }
  }
  return nullptr;
}

inline std::string WindowName(const headless::WindowInfo* window) {
  if (!window) return "on the desktop, where no window is";
  return "in window \"" + window->name + "\" (hwnd " +
         std::to_string(static_cast<std::intptr_t>(window->hwnd)) + ")";
}

// The pixels that differ, the box holding them, and where the first one lies.
struct Differences {
  int count = 0;
  int left = 0, top = 0, right = -1, bottom = -1;
  int firstX = -1, firstY = -1;

  void Add(int x, int y) {
    if (count++ == 0) {
      firstX = left = right = x;
      firstY = top = bottom = y;
    }
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
  std::string Box() const {
    return "within x " + std::to_string(left) + ".." + std::to_string(right) + ", y " +
           std::to_string(top) + ".." + std::to_string(bottom);
  }
};

// In words: how many pixels differ and where, window by window, and the first of them.
inline std::string DescribeDifferences(const headless::Image& reference,
                                       const headless::Image& actual,
                                       const std::vector<headless::WindowInfo>& windows) {
  Differences all;
  std::vector<std::pair<const headless::WindowInfo*, Differences>> perWindow;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) {
      if (reference.At(x, y) == actual.At(x, y)) continue;
      all.Add(x, y);
      const headless::WindowInfo* window = WindowShowing(windows, x, y);
      auto entry = std::find_if(perWindow.begin(), perWindow.end(),
                                [&](const auto& e) { return e.first == window; });
      if (entry == perWindow.end()) entry = perWindow.insert(perWindow.end(), {window, {}});
      entry->second.Add(x, y);
    }
  }
  std::ostringstream text;
  text << all.count << " pixels differ, all " << all.Box();
  for (const auto& [window, differences] : perWindow) {
    text << "\n    " << differences.count << " " << WindowName(window) << ", "
         << differences.Box();
  }
  const headless::WindowInfo* first = WindowShowing(windows, all.firstX, all.firstY);
  text << "\n  the first at (" << all.firstX << ", " << all.firstY << "), " << WindowName(first);
  if (first) {
    text << " at its pixel (" << all.firstX - first->bounds.x << ", "
         << all.firstY - first->bounds.y << ")";
  }
  text << ", is " << Hex(actual.At(all.firstX, all.firstY)) << " where the reference has "
       << Hex(reference.At(all.firstX, all.firstY));
  return text.str();
}

// `windows` are those the actual screen shows, bottom to top, as the desktop lists them.
inline testing::AssertionResult MatchesReference(
    const std::string& name, const headless::Image& actual, const ReferenceFolders& folders,
    const std::vector<headless::WindowInfo>& windows = {}) {
  const std::filesystem::path referencePath = folders.references / (name + ".png");
  const std::filesystem::path actualPath = folders.mismatches / (name + ".png");
  const std::filesystem::path differencePath = folders.mismatches / (name + ".diff.png");
  std::filesystem::remove(actualPath);
  std::filesystem::remove(differencePath);
  const std::optional<headless::Image> reference = ReadPngFile(referencePath.string());
  if (reference == actual) return testing::AssertionSuccess();

  std::filesystem::create_directories(folders.mismatches);
  headless::WritePng(actualPath.string(), actual);
  testing::AssertionResult failure = testing::AssertionFailure();
  failure << "the screen \"" << name << "\" is not its reference " << referencePath.string()
          << "\n  ";
  if (!reference) {
    failure << "which is missing or not a PNG";
  } else if (reference->width != actual.width || reference->height != actual.height) {
    failure << "the screen is " << actual.width << "x" << actual.height << ", the reference "
            << reference->width << "x" << reference->height;
  } else {
    headless::WritePng(differencePath.string(), DifferencePicture(*reference, actual));
    failure << DescribeDifferences(*reference, actual, windows)
            << "\n  the differences in red: " << differencePath.string();
  }
  failure << "\n  the actual screen: " << actualPath.string()
          << "\n  (if the change is intended, look at it, then copy it over the reference)";
  return failure;
}

}  // namespace testing_support
