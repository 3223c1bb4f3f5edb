// glimmerfall.exe carries its version and, as its icon, the version box's picture made from
// the same pixel art at build time. The exe's path comes in GLIMMERFALL_EXE.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win32/gdi_win32.h"
#include "platform/win32/win32_platform.h"
#include "ui/version_icon.h"
#include "win_gdi_test_support.h"

namespace win_test {
namespace {

// Looks up one named string in a loaded version block. The key fixes a single language and code
// page, so a string stored under another pair counts as missing and comes back empty, which then
// fails the caller's comparison.
std::wstring VersionString(const std::vector<BYTE>& info, const std::wstring& name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring key = L"\\StringFileInfo\\040904B0\\" + name;
  if (!::VerQueryValueW(info.data(), key.c_str(), &value, &length)) return L"";
  // The value points into info's buffer; returning a wstring copies the text up to its terminator.
  return static_cast<const wchar_t*>(value);
}

TEST(ExeResourcesTest, VersionIsGlimmerfall100) {
  const std::wstring path = ExePath();
  if (path.empty()) GTEST_SKIP() << "GLIMMERFALL_EXE names no exe";
  const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), nullptr);
  ASSERT_GT(size, 0u) << "no version resource";
  std::vector<BYTE> info(size);
  ASSERT_TRUE(::GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The root block is the fixed binary version, apart from the strings below. The pointer it
  // yields lies inside info, which must outlive it.
  ASSERT_TRUE(::VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // The major number sits in the high word: MAKELONG(0, 1) is 0x00010000.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));  // 1.0
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);              // .0.0
  EXPECT_EQ(VersionString(info, L"ProductName"), L"Glimmerfall");
  EXPECT_EQ(VersionString(info, L"FileVersion"), L"1.0.0");
  EXPECT_EQ(VersionString(info, L"ProductVersion"), L"1.0.0");
  EXPECT_EQ(VersionString(info, L"LegalCopyright"),
            L"Copyright (c) 2026-2027 The Glimmerfall authors");
}

TEST(ExeResourcesTest, IconIsTheVersionBoxPicture) {
  const std::wstring path = ExePath();
  if (path.empty()) GTEST_SKIP() << "GLIMMERFALL_EXE names no exe";
  // Mapped as data, the exe gives up its resources without its code being run.
  const ::HMODULE exe = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, nullptr);
  // Loaded without LR_SHARED, the icon is the test's own to destroy.
  const auto icon =
      static_cast<::HICON>(::LoadImageW(exe, MAKEINTRESOURCEW(1), IMAGE_ICON, 32, 32, 0));
  ASSERT_NE(icon, nullptr) << "no 32 x 32 icon";

  win32::Win32Platform platform;  // whose surface the icon is drawn on
  const gdi::HDC surface = gdi::CreateSurface(32, 32);
  gdi::FillSurface(surface, 0x00FF00FF);  // a colour the picture lacks: shows transparency
  ::DrawIconEx(gdi_win32::Native(surface), 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
  int width = 0, height = 0;
  const std::uint32_t* drawn = gdi::SurfacePixels(surface, &width, &height);
  const toolkit::Icon expected = ui::VersionIcon();
  // The loop below indexes 1024 entries, so the size must hold first.
  ASSERT_EQ(expected.pixels.size(), 32u * 32u);
  int different = 0;
  // The mask drops the top byte, which is no part of the colour. A transparent pixel keeps the
  // magenta fill and counts as different.
  for (int i = 0; i < 32 * 32; ++i) different += (drawn[i] & 0xFFFFFF) != expected.pixels[i];
  EXPECT_EQ(different, 0) << "pixels differ from the version box's picture";

  gdi::DeleteSurface(surface);
  ::DestroyIcon(icon);
  ::FreeLibrary(exe);
}

}  // namespace
}  // namespace win_test
