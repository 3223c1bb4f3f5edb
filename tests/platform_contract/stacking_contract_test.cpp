// A shown window goes above every other, a hidden one leaves the screen to what is below
// it, and one shown again goes on top again: what shows at a pixel and the window a press
// there reaches agree. Windows of one colour and a picture are mixed, since backends may
// show them on different native surfaces.
#include <string>
#include <vector>

#include "platform_contract.h"

namespace platform_contract {
namespace {

struct Sample {
  int x, y;
  std::string seen;   // the window whose colour shows there, or "desktop"
  std::string press;  // where a press there lands; none is made when empty
};

struct Step {
  std::string what;
  std::vector<std::string> hide, show;
  std::vector<Sample> samples;
};

class StackingContract : public ContractTest {
 protected:
  // Overlapping 150 x 150 squares: "lower" alone at (125, 125), all three at (225, 225),
  // "picture" and "upper" at (275, 275), "upper" alone at (325, 325).
  void MakeThree() {
    Window({"lower", 100, 100, 150, 150, 0x0000FF});
    Window({"picture", 150, 150, 150, 150, 0x00FF00, true});
    Window({"upper", 200, 200, 150, 150, 0xFF0000});
  }

  void RunSteps(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      for (const std::string& name : step.hide) Hide(name);
      for (const std::string& name : step.show) Show(name);
      for (const Sample& sample : step.samples) {
        SCOPED_TRACE("at " + std::to_string(sample.x) + "," + std::to_string(sample.y));
        EXPECT_EQ(SeenAt(sample.x, sample.y), sample.seen);
        if (!sample.press.empty()) {
          EXPECT_EQ(PressAt(sample.x, sample.y), sample.press);
        }
      }
    }
  }
};

TEST_F(StackingContract, AShownWindowGoesAboveEveryOther) {
  MakeThree();
  RunSteps({
      {"shown in turn", {}, {"lower", "picture", "upper"},
       {{125, 125, "lower", "lower 25 25"},
        {175, 175, "picture", "picture 25 25"},
        {225, 225, "upper", "upper 25 25"},
        {275, 275, "upper", "upper 75 75"},
        {90, 90, "desktop", "desktop"},
        {360, 360, "desktop", "desktop"}}},
      {"upper hidden", {"upper"}, {},
       {{225, 225, "picture", "picture 75 75"},
        {325, 325, "desktop", "desktop"}}},
      {"upper shown again", {}, {"upper"},
       {{225, 225, "upper", "upper 25 25"},
        {325, 325, "upper", "upper 125 125"}}},
      {"lower hidden and shown again", {"lower"}, {"lower"},
       {{175, 175, "lower", "lower 75 75"},
        {225, 225, "lower", "lower 125 125"},
        {275, 275, "upper", "upper 75 75"}}},
      {"all hidden", {"lower", "picture", "upper"}, {},
       {{125, 125, "desktop", "desktop"},
        {225, 225, "desktop", "desktop"}}},
  });
}

// Pressed, the windows stay where they were stacked: the picture shown again goes above
// the others, and they stay above the desktop.
TEST_F(StackingContract, AfterPressesAWindowShownAgainGoesOnTopAndTheOthersStay) {
  MakeThree();
  RunSteps({
      {"shown in turn", {}, {"lower", "picture", "upper"}, {}},
      {"lower hidden, shown again and pressed", {"lower"}, {"lower"},
       {{175, 175, "lower", "lower 75 75"}}},
      {"picture hidden, shown again and pressed", {"picture"}, {"picture"},
       {{225, 225, "picture", "picture 75 75"}}},
      {"after the press", {}, {},
       {{125, 125, "lower", "lower 25 25"},
        {325, 325, "upper", "upper 125 125"}}},
  });
}

}  // namespace
}  // namespace platform_contract
