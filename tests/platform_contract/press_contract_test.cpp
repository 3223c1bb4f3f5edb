// A window is only its shape: a press on the shape reaches the window at its client pixel,
// and a press in a hole of the shape, beside it or between two windows' shapes reaches
// whatever is below, a window or the desktop.
#include <string>

#include "platform_contract.h"

namespace platform_contract {
namespace {

class PressContract : public ContractTest {};

struct Sample {
  const char* what;
  int x, y;
  const char* seen;
  const char* press;
};

TEST_F(PressContract, PressesThroughAHoleAndBesideAShapeReachWhatIsBelow) {
  Window({"below", 100, 100, 300, 200, 0x00FFFF});
  // A square ring in the corner of a window that reaches beyond "below".
  Window({"ring", 150, 120, 200, 230, 0xFF00FF, false, {{0, 0, 120, 120}}, {{40, 40, 80, 80}}});
  Show("below");
  Show("ring");
  for (const auto& [what, x, y, seen, press] : {
           Sample{"on the ring", 170, 140, "ring", "ring 20 20"},
           Sample{"on the ring's far side", 265, 235, "ring", "ring 115 115"},
           Sample{"in the hole", 210, 180, "below", "below 110 80"},
           Sample{"beside the ring", 310, 180, "below", "below 210 80"},
           Sample{"beside the ring, beyond the window below", 310, 320, "desktop", "desktop"},
       }) {
    SCOPED_TRACE(what);
    EXPECT_EQ(SeenAt(x, y), seen);
    EXPECT_EQ(PressAt(x, y), press);
  }
}

TEST_F(PressContract, PressesBetweenTwoWindowsShapesReachTheDesktop) {
  // Two windows of one colour each, whose rectangles overlap and whose shapes do not.
  Window({"first", 100, 100, 200, 200, 0x0000FF, false, {{0, 0, 40, 40}}});
  Window({"second", 120, 120, 200, 200, 0xFF0000, false, {{60, 60, 100, 100}}});
  Show("first");
  Show("second");
  for (const auto& [what, x, y, seen, press] : {
           Sample{"on the first, inside the second's rectangle", 130, 130, "first",
                  "first 30 30"},
           Sample{"on the second, inside the first's rectangle", 200, 200, "second",
                  "second 80 80"},
           Sample{"between them", 160, 160, "desktop", "desktop"},
           Sample{"beyond the second's shape", 250, 250, "desktop", "desktop"},
       }) {
    SCOPED_TRACE(what);
    EXPECT_EQ(SeenAt(x, y), seen);
    EXPECT_EQ(PressAt(x, y), press);
  }
}

}  // namespace
}  // namespace platform_contract
