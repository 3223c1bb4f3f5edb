// Compares a screen with a committed reference picture, pixel for pixel. On a difference it
// writes the actual screen and a picture of the differences into a folder of the build, and
// the failure says where those files are and where on the screen the screens differ.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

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

inline testing::AssertionResult MatchesReference(const std::string& name,
                                                 const headless::Image& actual,
                                                 const ReferenceFolders& folders) {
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
    int count = 0, left = actual.width, top = actual.height, right = -1, bottom = -1;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < actual.height; ++y) {
      for (int x = 0; x < actual.width; ++x) {
        if (reference->At(x, y) == actual.At(x, y)) continue;
        if (count++ == 0) firstX = x, firstY = y;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    headless::WritePng(differencePath.string(), DifferencePicture(*reference, actual));
    failure << count << " pixels differ, all within x " << left << ".." << right << ", y "
            << top << ".." << bottom << "; the first at (" << firstX << ", " << firstY
            << ") is " << Hex(actual.At(firstX, firstY)) << " where the reference has "
            << Hex(reference->At(firstX, firstY)) << "\n  the differences in red: "
            << differencePath.string();
  }
  failure << "\n  the actual screen: " << actualPath.string()
          << "\n  (if the change is intended, look at it, then copy it over the reference)";
  return failure;
}

}  // namespace testing_support
