// The program's start on a private Xvfb: from its start to its launch pad on screen, five
// times after one start that warms the file caches, each figure and their median.
//
//   start_bench [path/to/glimmerfall]
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "figures.h"
#include "start_time.h"
#include "xvfb.h"

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : GLIMMERFALL_PATH;
  try {
    display_probe::Xvfb server(1920, 1080);
    display_bench::MillisecondsToMappedPad({program}, server.Name());
    std::vector<double> runs;
    std::printf("start to the mapped pad:");
    for (int i = 0; i < 5; ++i) {
      runs.push_back(display_bench::MillisecondsToMappedPad({program}, server.Name()));
      std::printf(" %.1f", runs.back());
    }
    std::printf(" ms, median %.1f ms\n", bench_figures::Median(runs));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "start_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
