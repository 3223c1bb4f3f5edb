// glimmerfall-record: the program on the headless desktop, driven from the command line.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <optional>

#include "program/program.h"
#include "program/program_state.h"
#include "default_show.h"
#include "options.h"
#include "outputs.h"
#include "stop_signals.h"
#include "platform/headless/gif_writer.h"
#include "platform/headless/headless_desktop.h"
#include "platform/headless/output_file_error.h"
#include "platform/headless/png_writer.h"
#include "platform/headless/quoted_text.h"
#include "startup/answer_output.h"
#include "startup/command_line.h"
#include "trace_writer.h"

namespace {

constexpr std::uint32_t kDesktopColour = 0x1B2333;  // a dark evening blue
// GIF delays count hundredths of a second, so this should stay a multiple of ten: 40 / 10 gives a
// delay of 4, or 25 frames a second.
constexpr int kFrameMs = 40;
// Nine in the evening, 75600 seconds after midnight. Seeded runs start here instead of at the real
// time, so the clock does not vary between them.
constexpr double kSeededClockStart = 21 * 3600.0;

double SecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // to_time_t gives whole seconds, so the part of a second is worked out separately. At
  // 21:30:15.25 the result is 75600 + 1800 + 15 + 0.25 = 77415.25.
  const double fraction =
      std::chrono::duration<double>(now.time_since_epoch()).count() - static_cast<double>(t);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

// Runs the show and writes it into the outputs, which the caller commits.
void Record(const record::Options& options, const record::Outputs& outputs) {
  // A seed fixes both the starting clock and the random numbers; without one both come from the
  // machine's clocks.
  const bool seeded = options.seed.has_value();
  headless::HeadlessDesktop desktop({.screenWidth = options.screenWidth,
                                     .screenHeight = options.screenHeight,
                                     .workAreaHeight = options.workAreaHeight,
                                     .twipsPerPixel = 15,
                                     .scale = options.scale,
                                     .clockStartSeconds =
                                         seeded ? kSeededClockStart : SecondsSinceMidnight()});
  program::Program program(desktop);
  auto& state = program.State();
  // Done before Start, so that numbers drawn from there on follow the seed.
  state.random->Reseed(seeded ? static_cast<double>(*options.seed)
                              : static_cast<double>(std::chrono::steady_clock::now()
                                                        .time_since_epoch()
                                                        .count()));

  std::unique_ptr<headless::GifWriter> gif;
  if (outputs.Gif()) {
    gif = std::make_unique<headless::GifWriter>();
    // The GIF takes its size in device pixels, so the screen size goes through the scale first.
    gif->Open(*outputs.Gif(), options.scale.ToDevice(options.screenWidth),
              options.scale.ToDevice(options.screenHeight));
  }
  std::unique_ptr<record::TraceWriter> trace;
  if (outputs.Trace()) trace = std::make_unique<record::TraceWriter>(*outputs.Trace());

  // Adding 0.5 rounds to the nearest millisecond: 1.2346 s gives 1235.1, cut to 1235.
  const auto endMs = static_cast<std::int64_t>(options.seconds * 1000 + 0.5);
  // Progress rewrites one line with \r, so it is shown only on a terminal, and only for shows of
  // two seconds or more.
  const bool progress = isatty(STDERR_FILENO) && endMs >= 2000;
  // No frame has this time, so the first one, at 0, is not taken for a repeat.
  std::int64_t lastFrameMs = -1;
  headless::Image lastFrame;
  auto frame = [&](std::int64_t nowMs) {
    if (nowMs == lastFrameMs) return;
    // A PNG holds the last frame alone: only a frame that may be the last is composited.
    if (gif || nowMs + kFrameMs > endMs) {
      // With endMs at 1000 and no GIF, a call at 960 draws nothing, as 960 + 40 is not above 1000,
      // while a call at 1000 does.
      lastFrame = {};
      lastFrame = desktop.Composite(kDesktopColour);
      if (gif) gif->AddFrame(lastFrame, kFrameMs / 10);
    }
    lastFrameMs = nowMs;
    // Frames 40 ms apart fall on every whole second, since 1000 is 25 times 40.
    if (progress && nowMs % 1000 == 0) {
      std::fprintf(stderr, "\rrecording: %lld of %lld s", static_cast<long long>(nowMs / 1000),
                   static_cast<long long>(endMs / 1000));
    }
  };

  // The run can end early by either exception below. Both are caught here, so the outputs are
  // still finished and main still commits them.
  std::optional<int> exitStatus;
  bool menuLeftOpen = false;
  try {
    program.Start();
    state.launchPad.SetTickObserver([&] {
      if (trace) trace->WriteTick(state, desktop);
    });
    auto presses = options.presses;
    if (presses.empty()) {
      // The default presses are placed relative to the pad, so they can be made only after Start
      // has given it a window. If none is found, the show runs without presses.
      if (const auto pad = desktop.Window(state.launchPad.hwnd())) presses = record::DefaultShow(*pad);
    }
    // Presses and keys are queued with their times before RunUntil starts playing them.
    for (const auto& press : presses) desktop.SchedulePress(press.timeMs, press.x, press.y, press.button);
    for (const auto& key : options.keys) desktop.ScheduleKey(key.timeMs, key.name);
    // Records the opening state directly. Should the observer report time 0 as well, the check on
    // lastFrameMs drops the repeat.
    frame(0);
    desktop.SetFrameObserver(kFrameMs, frame);
    desktop.RunUntil(endMs);
  } catch (const headless::ProcessEnded& ended) {
    // The program's own status is only reported; it does not become the exit status of this tool.
    exitStatus = ended.status;
    std::fprintf(stderr, "%sThe program ended with status %d at %.2f s.\n", progress ? "\n" : "",
                 ended.status, static_cast<double>(desktop.NowMs()) / 1000);
  } catch (const headless::ScriptEnded& ended) {
    // The open menu or dialog went away as the run unwound: the last frame still shows it.
    menuLeftOpen = true;
    std::fprintf(stderr, "%sA menu or dialog was still open when the show ended at %.2f s.\n",
                 progress ? "\n" : "", static_cast<double>(ended.timeMs) / 1000);
  }
  if (progress && !exitStatus) std::fprintf(stderr, "\n");
  // Removes the observer, whose lambda refers to local variables of this function, now that the
  // run is over.
  desktop.SetFrameObserver(0, {});
  for (const auto& box : desktop.MessageBoxes()) {
    std::fprintf(stderr, "Message box %s: %s\n", headless::Quoted(box.caption).c_str(),
                 headless::Quoted(box.text).c_str());
  }

  // Compositing again would lose the menu or dialog, so in that case the frame saved during the
  // run is kept.
  if (!menuLeftOpen) {
    lastFrame = {};  // one screen-sized image at a time
    lastFrame = desktop.Composite(kDesktopColour);
  }
  const headless::Image& last = lastFrame;
  if (gif) {
    // If the last frame was at 2000 ms and the run stopped at 2010, the final picture is added. If
    // the times are equal, the GIF already holds it.
    if (lastFrameMs != desktop.NowMs()) gif->AddFrame(last, kFrameMs / 10);
    gif->Close();
  }
  if (outputs.Png()) headless::WritePng(*outputs.Png(), last);
  if (trace) trace->Close();
}

void PrintError(const std::string& message) {
  std::fprintf(stderr, "glimmerfall-record: %s\n", message.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  record::Options options;
  try {
    options = record::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const record::UsageError& error) {
    PrintError(error.message);
    return 2;
  }
  // Answered before Outputs is built, so asking for help or the version touches no output file.
  if (options.help || options.version) {
    const std::string text = options.help
                                 ? std::string(record::kHelpText)
                                 : std::string("glimmerfall-record ") + startup::kVersion + "\n";
    return startup::WriteAnswer("glimmerfall-record", text, stdout, 0);
  }
  record::FailWritesBeyondTheFileSizeLimit();
  std::unique_ptr<record::Outputs> outputs;
  try {
    // Outputs that cannot be set up end with status 2, like a usage error. Failures while
    // recording or committing end with 1.
    outputs = std::make_unique<record::Outputs>(options);
  } catch (const headless::OutputFileError& error) {
    PrintError(error.what());
    return 2;
  }
  try {
    Record(options, *outputs);
    // Reached only if Record returns normally. An exception from it skips the commit, which is why
    // the messages below can say that nothing was written.
    outputs->CommitAll();
    return 0;
  } catch (const std::bad_alloc&) {
    // Must come before the std::exception handler, which would otherwise catch it, as
    // std::bad_alloc derives from that class.
    PrintError("out of memory (std::bad_alloc); nothing was written");
  } catch (const std::exception& error) {
    PrintError(std::string(error.what()) + "; nothing was written");
  } catch (...) {
    PrintError("an unknown exception; nothing was written");
  }
  return 1;
}
