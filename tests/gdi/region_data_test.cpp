// What pixman adds to the region-data contract: an injected failure refuses even
// well-formed data.
#include <cstring>
#include <vector>

#include "gdi_test_support.h"
#include "shared/malformed_region_data.h"

namespace gdi_test {
namespace {

using namespace gdi;
using region_data_cases::kRocket;

// Packs a header and the rocket's rectangles into one buffer and creates a region from it twice,
// with only the first creation set to fail.
class RegionDataTest : public GdiTest {};

TEST_F(RegionDataTest, InjectedFailureRefusesWellFormedData) {
  const auto count = static_cast<std::uint32_t>(kRocket.size());
  std::vector<unsigned char> rocket(sizeof(RGNDATAHEADER) + count * sizeof(RECT));
  // Each rectangle is four 32-bit integers, hence count * 16 bytes. The bounds stay zero, and the
  // second call accepts them so.
  const RGNDATAHEADER header{32, RDH_RECTANGLES, count, count * 16, {0, 0, 0, 0}};
  std::memcpy(rocket.data(), &header, sizeof header);
  std::memcpy(rocket.data() + sizeof header, kRocket.data(), count * sizeof(RECT));
  const XFORM identity{1, 0, 0, 1, 0, 0};
  context.FailRegionCreations(1);
  EXPECT_EQ(ExtCreateRegion(&identity, rocket.size(), rocket.data()), kNoRegion);
  // The same bytes now succeed, so the refusal came from the injected failure and not from the
  // data.
  const HRGN next = ExtCreateRegion(&identity, rocket.size(), rocket.data());
  EXPECT_NE(next, kNoRegion);
  DeleteObject(next);
}

}  // namespace
}  // namespace gdi_test
