// Whatever else in the process made its GDI objects current last, the platform's own are
// current whenever it enters the program or paints: what the program shapes from a timer
// or a press, and the picture painted in that shape, show on screen.
#include <memory>
#include <vector>

#include "platform_contract.h"

namespace platform_contract {
namespace {

class EntryContract : public ContractTest {};

TEST_F(EntryContract, TimersPressesAndPaintsUseThePlatformsOwnObjects) {
  const gdi::HWND window =
      Window({"picture", 100, 100, 100, 100, 0x00FF00, true, {{0, 0, 50, 50}}});
  Show("picture");
  int entries = 0, refused = 0;
  // The program's answer: a wider shape each time.
  const auto reshape = [&] {
    ++entries;
    const gdi::HRGN shape = gdi::CreateRectRgn(0, 0, 50 + 10 * entries, 50);
    if (gdi::SetWindowRgn(window, shape, 1) == 0) {
      gdi::DeleteObject(shape);
      ++refused;
    }
  };
  std::vector<std::shared_ptr<void>> others;

  others.push_back(Screen().OtherObjectsMadeCurrent());
  int timer = 0;
  timer = StartTimer(10, [&] {
    Platform().StopTimer(timer);
    reshape();
  });
  ASSERT_TRUE(Screen().RunUntil([&] { return entries == 1; }));
  others.push_back(Screen().OtherObjectsMadeCurrent());
  WhenPressed(reshape);
  EXPECT_EQ(PressAt(120, 120), "picture 20 20");
  EXPECT_EQ(refused, 0) << "the program's gdi calls went to the other objects";

  others.push_back(Screen().OtherObjectsMadeCurrent());
  Platform().Invalidate(window);
  EXPECT_EQ(SeenAt(165, 120), "picture") << "the second shape, painted from the picture";
  EXPECT_EQ(SeenAt(175, 120), "desktop");
}

}  // namespace
}  // namespace platform_contract
