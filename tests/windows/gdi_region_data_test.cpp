// ExtCreateRegion over the real GDI refuses exactly the RGNDATA the pixman layer refuses,
// so a bad stored shape fails the same way on Windows, and the stored shapes come out whole.
#include <cstring>
#include <memory>
#include <string>

#include "win_gdi_test_support.h"
#include "shared/mound.h"
#include "shared/malformed_region_data.h"

namespace win_test {
namespace {

// Header fields and rectangles laid out as RGNDATA in `size` bytes (truncated or zero padded).
std::vector<unsigned char> RegionData(std::uint32_t dwSize, std::uint32_t iType,
                                      std::uint32_t nCount, std::uint32_t nRgnSize,
                                      const std::vector<gdi::RECT>& rects, std::uint32_t size) {
  // The buffer is first built whole from the real rectangles and then brought to the wanted size,
  // so the header's fields may contradict both the rectangles and the byte count.
  std::vector<unsigned char> bytes(sizeof(gdi::RGNDATAHEADER) + rects.size() * sizeof(gdi::RECT));
  const gdi::RGNDATAHEADER header{dwSize, iType, nCount, nRgnSize, {0, 0, 0, 0}};
  std::memcpy(bytes.data(), &header, sizeof header);
  // An empty vector's data() may be null, which memcpy does not allow even for zero bytes.
  if (!rects.empty())
    std::memcpy(bytes.data() + sizeof header, rects.data(), rects.size() * sizeof(gdi::RECT));
  bytes.resize(size);
  return bytes;
}

// Well-formed data: a 32-byte header of type 1 followed by 16 bytes for each rectangle, so three
// rectangles take 32 + 48 = 80 bytes.
std::vector<unsigned char> RegionData(const std::vector<gdi::RECT>& rects) {
  const auto count = static_cast<std::uint32_t>(rects.size());
  return RegionData(32, 1, count, 16 * count, rects, 32 + 16 * count);
}

const std::vector<gdi::RECT> kMound = mound::Rectangles<gdi::RECT>();
using region_data_cases::kRocket;
constexpr gdi::XFORM kIdentity{1, 0, 0, 1, 0, 0};

class RegionDataTest : public GdiTest {};

TEST_F(RegionDataTest, StoredShapesGiveTheirRegions) {
  const auto mound = RegionData(kMound);
  // The mound goes in with the identity transform and the rocket below with a null one; both mean
  // no transform.
  const gdi::HRGN region = gdi::ExtCreateRegion(&kIdentity, mound.size(), mound.data());
  ASSERT_NE(region, gdi::kNoRegion);
  gdi::RECT box{};
  EXPECT_EQ(gdi::GetRgnBox(region, &box), COMPLEXREGION);
  EXPECT_EQ(AsBox(box), (Box{1, 3, 301, 10}));
  // The bounding box alone holds 300 x 7 = 2100 pixels, so this count shows that the gaps in the
  // shape were kept.
  EXPECT_EQ(PixelCount(gdi_win32::Native(region)), 1344);
  EXPECT_TRUE(Covers(region, kMound));
  gdi::DeleteObject(region);

  const auto rocket = RegionData(kRocket);
  const gdi::HRGN sprite = gdi::ExtCreateRegion(nullptr, rocket.size(), rocket.data());
  ASSERT_NE(sprite, gdi::kNoRegion);
  EXPECT_TRUE(Covers(sprite, kRocket));
  EXPECT_EQ(gdi::GetRgnBox(sprite, &box), COMPLEXREGION);
  // The box is one pixel wide and five high, yet the region is complex: the column has gaps in it.
  EXPECT_EQ(AsBox(box), (Box{1, 1, 2, 6}));
  gdi::DeleteObject(sprite);
}

// nRgnSize goes into the header as given, whether or not it fits the rectangles. extraBytes
// lengthens the data behind them, and covered lists the rectangles whose union the region must
// equal.
struct AcceptedCase {
  const char* name;
  std::uint32_t nRgnSize;
  std::uint32_t extraBytes;
  std::vector<gdi::RECT> rects;
  std::vector<gdi::RECT> covered;
};

TEST_F(RegionDataTest, AcceptsWhatWin32Accepts) {
  // In the degenerate case the first rectangle has no width, the second has its right edge left of
  // its left edge and the last ends above its top, so only {0, 0, 2, 2} remains.
  const AcceptedCase cases[] = {
      {"no rectangles", 0, 0, {}, {}},
      {"nRgnSize is not trusted nor required", 0, 0, kRocket, kRocket},
      {"bytes beyond the rectangles are ignored", 32, 40, kRocket, kRocket},
      {"degenerate rectangles are skipped",
       48,
       0,
       {{5, 5, 5, 10}, {10, 10, 5, 20}, {0, 0, 2, 2}, {3, 9, 4, 1}},
       {{0, 0, 2, 2}}},
      {"overlapping and unsorted rectangles", 32, 0, {{4, 4, 8, 8}, {0, 0, 6, 6}},
       {{4, 4, 8, 8}, {0, 0, 6, 6}}},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto count = static_cast<std::uint32_t>(c.rects.size());
    // The rectangle count is truthful in every case here; only nRgnSize and the length vary. One
    // rectangle with 40 extra bytes would make 32 + 16 + 40 = 88 bytes.
    const auto data = RegionData(32, 1, count, c.nRgnSize, c.rects, 32 + 16 * count + c.extraBytes);
    const gdi::HRGN region = gdi::ExtCreateRegion(&kIdentity, data.size(), data.data());
    ASSERT_NE(region, gdi::kNoRegion);
    EXPECT_TRUE(Covers(region, c.covered));
    gdi::DeleteObject(region);
  }
}

TEST_F(RegionDataTest, ReadsUnalignedData) {
  const auto rocket = RegionData(kRocket);
  // One spare byte in front puts the header and the rectangles at an odd address, where reading
  // them through a cast pointer would be misaligned. The size passed on is still that of the data
  // alone.
  std::vector<unsigned char> shifted(rocket.size() + 1);
  std::memcpy(shifted.data() + 1, rocket.data(), rocket.size());
  const gdi::HRGN region = gdi::ExtCreateRegion(&kIdentity, rocket.size(), shifted.data() + 1);
  ASSERT_NE(region, gdi::kNoRegion);
  EXPECT_TRUE(Covers(region, kRocket));
  gdi::DeleteObject(region);
}

using region_data_cases::kMalformed;
using region_data_cases::MalformedCase;

class MalformedRegionDataTest : public GdiTest,
                                public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedRegionDataTest, GivesNoRegion) {
  const MalformedCase& c = GetParam();
  // Data of exactly the byte count on the heap, so a read beyond it can fault.
  const auto data = RegionData(c.dwSize, c.iType, c.nCount, c.nRgnSize, c.rects, c.count);
  std::unique_ptr<unsigned char[]> exact(new unsigned char[data.size() + 1]);
  std::memcpy(exact.get(), data.data(), data.size());
  // Refused with the identity and with a null transform alike, so the refusal comes from the data.
  EXPECT_EQ(gdi::ExtCreateRegion(&kIdentity, data.size(), exact.get()), gdi::kNoRegion);
  EXPECT_EQ(gdi::ExtCreateRegion(nullptr, data.size(), exact.get()), gdi::kNoRegion);
  // A refusal must not leave behind a region that was already begun.
  EXPECT_EQ(LiveRegions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedRegionDataTest, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) {
                           // GoogleTest does not accept spaces or punctuation in these names, so
                           // only letters and digits are kept. Names must still differ after that,
                           // since duplicates are rejected.
                           std::string name;
                           for (char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

TEST_F(RegionDataTest, NoDataOrATransformGivesNoRegion) {
  const auto rocket = RegionData(kRocket);
  // First a true size without data, then good data with a size of zero.
  EXPECT_EQ(gdi::ExtCreateRegion(&kIdentity, rocket.size(), nullptr), gdi::kNoRegion);
  EXPECT_EQ(gdi::ExtCreateRegion(&kIdentity, 0, rocket.data()), gdi::kNoRegion);
  // Win32 itself can apply a transform; this layer refuses both a shift by 5 and a doubling, even
  // with good data.
  const gdi::XFORM shifted{1, 0, 0, 1, 5, 0};
  const gdi::XFORM scaled{2, 0, 0, 2, 0, 0};
  EXPECT_EQ(gdi::ExtCreateRegion(&shifted, rocket.size(), rocket.data()), gdi::kNoRegion);
  EXPECT_EQ(gdi::ExtCreateRegion(&scaled, rocket.size(), rocket.data()), gdi::kNoRegion);
  EXPECT_EQ(LiveRegions(), 0);
}

}  // namespace
}  // namespace win_test
