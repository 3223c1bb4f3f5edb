// A menu's and a dialog's own loops keep the program's timers running, close on the key
// the user presses and return what was chosen.
#include <functional>
#include <string>

#include "platform_contract.h"

namespace platform_contract {
namespace {

class ModalLoopContract : public ContractTest {
 protected:
  // Opens the loop as the program does, from the press that asks for it, with a timer
  // ticking that from its third tick on presses the key until the loop has returned, as a
  // user waiting for it to appear would. Returns what the loop returned.
  int RunWhileTicking(const std::string& key, const std::function<int(gdi::HWND)>& runLoop) {
    const gdi::HWND owner = Window({"owner", 100, 100, 100, 100, 0x0000FF});
    Show("owner");
    StartTimer(20, [this, key] {
      if (++ticks_ >= 3 && open_) Screen().PressKey(key);
    });
    int result = -2;
    WhenPressed([&] {
      open_ = true;
      result = runLoop(owner);
      open_ = false;
    });
    EXPECT_EQ(PressAt(150, 150), "owner 50 50");
    EXPECT_FALSE(open_) << "the loop did not return";
    return result;
  }
  int ticks() const { return ticks_; }

 private:
  int ticks_ = 0;
  bool open_ = false;
};

TEST_F(ModalLoopContract, AMenuRunsTimersAndReturnsNothingOnEscape) {
  EXPECT_EQ(RunWhileTicking("Escape",
                            [&](gdi::HWND owner) {
                              return Platform().PopupMenu(owner, {{"First"}, {"-"}, {"Second"}});
                            }),
            -1);
  EXPECT_GE(ticks(), 3);
}

TEST_F(ModalLoopContract, ADialogRunsTimersAndReturnsTheDefaultButtonOnReturn) {
  platform::DialogLayout dialog;
  dialog.caption = "Contract";
  dialog.clientWidth = 240;
  dialog.clientHeight = 100;
  dialog.labels = {{"A dialog of the contract", 10, 10, 220, 20, {}}};
  dialog.buttons = {{"Cancel", 20, 60, 90, 28, false}, {"OK", 130, 60, 90, 28, true}};
  EXPECT_EQ(RunWhileTicking("Return", [&](gdi::HWND) { return Platform().RunModalDialog(dialog); }),
            1);
  EXPECT_GE(ticks(), 3);
}

}  // namespace
}  // namespace platform_contract
