// ExtCreateRegion: well-formed RGNDATA gives its region; anything malformed gives no region
// and leaves nothing alive. Buffers are allocated at exactly the byte count handed over, so
// a read past it shows up under ASan or valgrind.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "gdi_contract/gdi_contract.h"
#include "shared/mound.h"
#include "shared/malformed_region_data.h"

namespace gdi_contract {
namespace {

using namespace gdi;

// Header fields and rectangles laid out as RGNDATA, in `size` bytes (truncated or zero padded).
class RegionData {
 public:
  // The header fields are taken as given and not checked against `rects` or `size`, so a test can
  // build a header that lies about what follows it.
  RegionData(std::uint32_t dwSize, std::uint32_t iType, std::uint32_t nCount,
             std::uint32_t nRgnSize, const std::vector<RECT>& rects, std::uint32_t size)
      : size_(size), bytes_(new unsigned char[size]) {
    std::vector<unsigned char> full(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    // The bounding rectangle stays zero even in well-formed data, so a right box can only come
    // from the rectangles themselves.
    const RGNDATAHEADER header{dwSize, iType, nCount, nRgnSize, {0, 0, 0, 0}};
    std::memcpy(full.data(), &header, sizeof header);
    // An empty vector may return a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!rects.empty())
      std::memcpy(full.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    // Only ever grows the image, with zeros; truncation comes from copying just `size` bytes
    // below. Two rectangles make 64 bytes: a size of 40 keeps the header and half of the first
    // rectangle, while 104 adds 40 zeros.
    full.resize(std::max<std::size_t>(full.size(), size));
    std::memcpy(bytes_.get(), full.data(), size);
  }
  // Well formed: the header says exactly what follows.
  explicit RegionData(const std::vector<RECT>& rects)
      : RegionData(32, RDH_RECTANGLES, Count(rects), 16 * Count(rects), rects,
                   32 + 16 * Count(rects)) {}

  std::uint32_t size() const { return size_; }
  // The buffer belongs to this object, so the pointer is good only while the object lives.
  const void* data() const { return bytes_.get(); }

 private:
  static std::uint32_t Count(const std::vector<RECT>& rects) {
    return static_cast<std::uint32_t>(rects.size());
  }
  std::uint32_t size_;
  std::unique_ptr<unsigned char[]> bytes_;
};

const std::vector<RECT> kMound = mound::Rectangles<RECT>();
using region_data_cases::kRocket;
// Scale 1 and no shift, which must be treated like passing no transform at all.
constexpr XFORM kIdentity{1, 0, 0, 1, 0, 0};

class RegionDataContract : public ContractTest {};

TEST_F(RegionDataContract, StoredShapesGiveTheirRegions) {
  const RegionData mound(kMound);
  const HRGN region = ExtCreateRegion(&kIdentity, mound.size(), mound.data());
  ASSERT_NE(region, kNoRegion);
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), COMPLEXREGION);
  EXPECT_EQ(AsBox(box), (Box{1, 3, 301, 10}));
  EXPECT_TRUE(Covers(region, kMound));
  DeleteObject(region);

  const RegionData rocket(kRocket);
  const HRGN sprite = ExtCreateRegion(nullptr, rocket.size(), rocket.data());
  ASSERT_NE(sprite, kNoRegion);
  EXPECT_TRUE(Covers(sprite, kRocket));
  EXPECT_EQ(GetRgnBox(sprite, &box), COMPLEXREGION);
  // One pixel wide and five high, yet complex, so the shape must have gaps that a plain bounding
  // rectangle would fill.
  EXPECT_EQ(AsBox(box), (Box{1, 1, 2, 6}));
  DeleteObject(sprite);
}

// `nRgnSize` goes into the header as it stands, `extraBytes` of zeros follow the rectangles, and
// `covered` is the area the region must have.
struct AcceptedCase {
  const char* name;
  std::uint32_t nRgnSize;
  std::uint32_t extraBytes;
  std::vector<RECT> rects;
  std::vector<RECT> covered;
};

TEST_F(RegionDataContract, AcceptsWhatWin32Accepts) {
  // Reversed corners count as degenerate here: {10, 10, 5, 20} is dropped, whereas CreateRectRgn
  // would put its corners in order.
  const AcceptedCase cases[] = {
      {"no rectangles", 0, 0, {}, {}},
      {"nRgnSize is not trusted nor required", 0, 0, kRocket, kRocket},
      {"bytes beyond the rectangles are ignored", 32, 40, kRocket, kRocket},
      {"degenerate rectangles are skipped",
       48,
       0,
       {{5, 5, 5, 10}, {10, 10, 5, 20}, {0, 0, 2, 2}, {3, 9, 4, 1}},
       {{0, 0, 2, 2}}},
      {"overlapping and unsorted rectangles",
       32,
       0,
       {{4, 4, 8, 8}, {0, 0, 6, 6}},
       {{4, 4, 8, 8}, {0, 0, 6, 6}}},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto count = static_cast<std::uint32_t>(c.rects.size());
    // The rectangle count and the byte count are kept honest, so only nRgnSize and the trailing
    // bytes vary. The degenerate case has four rectangles in 32 + 64 = 96 bytes but claims 48.
    const RegionData data(32, RDH_RECTANGLES, count, c.nRgnSize, c.rects,
                          32 + 16 * count + c.extraBytes);
    const HRGN region = ExtCreateRegion(&kIdentity, data.size(), data.data());
    // Holds for a count of zero too: that gives an empty region, not the absence of one.
    ASSERT_NE(region, kNoRegion);
    EXPECT_TRUE(Covers(region, c.covered));
    DeleteObject(region);
  }
}

TEST_F(RegionDataContract, ReadsUnalignedData) {
  const RegionData rocket(kRocket);
  std::unique_ptr<unsigned char[]> shifted(new unsigned char[rocket.size() + 1]);
  // Starting one byte into the allocation puts the header and every RECT at an odd address. The
  // extra byte is at the front, so the data still ends exactly where the buffer does.
  std::memcpy(shifted.get() + 1, rocket.data(), rocket.size());
  const HRGN region = ExtCreateRegion(&kIdentity, rocket.size(), shifted.get() + 1);
  ASSERT_NE(region, kNoRegion);
  EXPECT_TRUE(Covers(region, kRocket));
  DeleteObject(region);
}

using region_data_cases::kMalformed;
using region_data_cases::MalformedCase;

class MalformedRegionDataContract : public ContractTest,
                                public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedRegionDataContract, GivesNoRegion) {
  const MalformedCase& c = GetParam();
  // `nCount` is the number of rectangles the header claims; `count` is the number of bytes really
  // handed over.
  const RegionData data(c.dwSize, c.iType, c.nCount, c.nRgnSize, c.rects, c.count);
  // Tried with and without a transform, so that the data alone must cause the refusal on both
  // paths.
  EXPECT_EQ(ExtCreateRegion(&kIdentity, data.size(), data.data()), kNoRegion);
  EXPECT_EQ(ExtCreateRegion(nullptr, data.size(), data.data()), kNoRegion);
  EXPECT_EQ(LiveRegions(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, MalformedRegionDataContract, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so the rest
                           // is dropped; names must still differ afterwards. The cast matters
                           // because isalnum is undefined for negative char values.
                           for (char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

TEST_F(RegionDataContract, NoDataOrATransformGivesNoRegion) {
  const RegionData rocket(kRocket);
  // Each call here spoils a single argument of one that succeeds elsewhere: the pointer, the byte
  // count, then the transform.
  EXPECT_EQ(ExtCreateRegion(&kIdentity, rocket.size(), nullptr), kNoRegion);
  EXPECT_EQ(ExtCreateRegion(&kIdentity, 0, rocket.data()), kNoRegion);
  // One transform only shifts, by 5 in x, and the other only scales, so both parts of the matrix
  // have to be looked at.
  const XFORM shifted{1, 0, 0, 1, 5, 0};
  const XFORM scaled{2, 0, 0, 2, 0, 0};
  EXPECT_EQ(ExtCreateRegion(&shifted, rocket.size(), rocket.data()), kNoRegion);
  EXPECT_EQ(ExtCreateRegion(&scaled, rocket.size(), rocket.data()), kNoRegion);
  EXPECT_EQ(LiveRegions(), 0);
}

}  // namespace
}  // namespace gdi_contract
