// A region built from many rectangles at once: the same pixels as one built square by
// square, whatever the rectangles, and one region to free.
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "gdi_contract/gdi_contract.h"
#include "shared/rect_lists.h"

namespace gdi_contract {
namespace {

using namespace gdi;
using rect_list_cases::RectList;

// The rectangles as CreateRectRgnIndirect sees them: corners in order.
std::vector<RECT> Normalised(std::vector<RECT> rects) {
  for (RECT& r : rects) {
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
  }
  return rects;
}

class RectsRegionContract : public ContractTest, public ::testing::WithParamInterface<RectList> {};

TEST_P(RectsRegionContract, CoversWhatSquareBySquareCovers) {
  const std::vector<RECT>& rects = GetParam().rects;
  const HRGN region = CreateRectsRgn(rects.data(), rects.size());
  ASSERT_NE(region, kNoRegion);
  EXPECT_EQ(LiveRegions(), 1);
  EXPECT_TRUE(Covers(region, Normalised(rects)));
  EXPECT_TRUE(DeleteObject(region));
}

INSTANTIATE_TEST_SUITE_P(Table, RectsRegionContract,
                         ::testing::ValuesIn(rect_list_cases::kRectLists), [](const auto& info) {
                           std::string name;
                           for (char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

TEST_F(RectsRegionContract, NoRectanglesGiveNoRegion) {
  const RECT rect{0, 0, 1, 1};
  EXPECT_EQ(CreateRectsRgn(&rect, 0), kNoRegion);
  EXPECT_EQ(CreateRectsRgn(nullptr, 0), kNoRegion);
  EXPECT_EQ(LiveRegions(), 0);
}

}  // namespace
}  // namespace gdi_contract
