// Region and drawing calls with their Win32 names, argument orders, results and
// ownership rules. On Windows they are the real GDI; elsewhere gdi_pixman/ provides them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gdi {

// Handles are opaque integers. 0 is "none". Values always fit a signed 32-bit integer,
// so they survive a round trip through decimal text.
enum class HRGN : std::intptr_t {};
enum class HBRUSH : std::intptr_t {};
enum class HDC : std::intptr_t {};
enum class HWND : std::intptr_t {};

using BOOL = int;
using COLORREF = std::uint32_t;  // red in the low byte, blue in the high byte

// Not a Win32 call: a COLORREF as a surface pixel, 0x00RRGGBB.
constexpr std::uint32_t RgbFromColorref(COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

constexpr HRGN kNoRegion{0};
constexpr HDC kNoDC{0};

struct RECT {
  std::int32_t left, top, right, bottom;
};

struct RGNDATAHEADER {
  std::uint32_t dwSize;
  std::uint32_t iType;
  std::uint32_t nCount;
  std::uint32_t nRgnSize;
  RECT rcBound;
};
static_assert(sizeof(RGNDATAHEADER) == 32);

constexpr std::uint32_t RDH_RECTANGLES = 1;

struct XFORM {
  float eM11, eM12, eM21, eM22, eDx, eDy;
};

struct LOGBRUSH {
  std::uint32_t lbStyle;
  COLORREF lbColor;
  std::uintptr_t lbHatch;
};

constexpr std::uint32_t BS_SOLID = 0;

// CombineRgn modes and results.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr std::uint32_t SRCCOPY = 0x00CC0020;

HRGN ExtCreateRegion(const XFORM* xform, std::uint32_t count, const void* data);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// Not a Win32 call: the region that creating each rectangle with CreateRectRgnIndirect and
// joining them with CombineRgn would give, built in one go. Each rectangle counts as one
// creation; one whose region cannot be created is left out on its own. No region when
// there are no rectangles or none could be created.
HRGN CreateRectsRgn(const RECT* rects, std::size_t count);
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, RECT* box);
int GetWindowRgn(HWND window, HRGN region);
// On success the window owns the region; on failure the caller still does.
int SetWindowRgn(HWND window, HRGN region, BOOL redraw);
int SelectClipRgn(HDC dc, HRGN region);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL BitBlt(HDC destination, int x, int y, int width, int height, HDC source, int sourceX,
            int sourceY, std::uint32_t rop);
BOOL DeleteObject(HRGN region);
BOOL DeleteObject(HBRUSH brush);

// Drawing surfaces: an off-screen 24-bit bitmap with a device context (a memory DC with a
// DIB section on Windows). Pixels are 0x00RRGGBB, rows top to bottom.
HDC CreateSurface(int width, int height);
void DeleteSurface(HDC dc);
// Fills the whole surface, ignoring the clip region.
void FillSurface(HDC dc, COLORREF colour);
void WriteSurfacePixels(HDC dc, int width, int height, const std::uint32_t* pixels);
// The surface's pixel rows, or null for an invalid handle.
const std::uint32_t* SurfacePixels(HDC dc, int* width, int* height);

// Counts of what is alive, to prove that nothing leaks.
struct LiveObjects {
  int regions = 0;  // including those owned by windows
  int brushes = 0;
  int surfaces = 0;
};
LiveObjects CountLiveObjects();

}  // namespace gdi
