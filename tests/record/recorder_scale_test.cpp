// At any monitor scale the recorder shows the same show: the picture is the 1x one with
// every logical pixel a block by the scale rule, and the trace, in logical pixels, is the
// same byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "recorder_run.h"
#include "shared/scaled_image.h"

namespace {

using testing_support::RecorderFolder;

// A burst in full bloom over the mound, on a small screen.
const std::vector<std::string> kShow = {"--screen", "560x300", "--work-area-height", "280",
                                        "--seed", "1", "--seconds", "7.6", "--press",
                                        "0.2:280:275"};

struct Recorded {
  headless::Image picture;
  std::string trace;
};

Recorded Record(const RecorderFolder& folder, const std::string& scale) {
  auto arguments = kShow;
  arguments.insert(arguments.end(), {"--scale", scale, "--out", "show.png", "--trace", "show.jsonl"});
  const auto run = folder.Run(arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  return {folder.ReadPng("show.png"), folder.Read("show.jsonl")};
}

class RecorderAtAScale : public testing::TestWithParam<const char*> {};

TEST_P(RecorderAtAScale, ShowsTheOneTimesPictureBlockForBlockAndTracesTheSame) {
  RecorderFolder folder;
  const Recorded once = Record(folder, "1");
  const Recorded scaled = Record(folder, GetParam());
  const double s = std::stod(GetParam());
  const platform::DeviceScale scale(std::llround(s * 960), 960);

  EXPECT_EQ(scaled.trace, once.trace);
  ASSERT_NE(once.trace.rfind("\"name\":\"frmRGNCommon\",\"kind\":\"window\",\"visible\":true"),
            std::string::npos)
      << "no burst in the show";
  EXPECT_NEAR(scaled.picture.width, 560 * s, 1);
  EXPECT_NEAR(scaled.picture.height, 300 * s, 1);
  EXPECT_TRUE(scaled.picture == testing_support::ScaledByTheRule(once.picture, scale))
      << "the picture at " << GetParam() << " is not the 1x one scaled by the rule";
}

INSTANTIATE_TEST_SUITE_P(Scales, RecorderAtAScale,
                         testing::Values("1.25", "1.5", "1.75", "2", "2.25", "3"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) c = c == '.' ? '_' : c;
                           return "x" + name;
                         });

}  // namespace
