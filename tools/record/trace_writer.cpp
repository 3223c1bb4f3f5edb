/*
 * Writes the state of the fireworks and the desktop's windows as JSON text, one line per tick.
 * WriteTick builds a whole line in memory from small functions that each return one JSON value,
 * then passes it to a buffered stream. That stream has its own duplicate of the file's descriptor,
 * so the file stays open for its owner to commit. Write errors are not reported tick by tick but
 * by Close, which has to come before the commit.
 */
#include "trace_writer.h"

#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "platform/headless/atomic_file.h"
#include "program/program_state.h"
#include "platform/headless/headless_desktop.h"

namespace record {
namespace {

// Shortest text that reads back as the same double.
std::string Number(double value) {
  char text[32];
  // 15 digits are enough for 0.1, which prints as "0.1". The sum 0.1 + 0.2 reads back differently
  // at 15 and 16 digits and needs 17: "0.30000000000000004". 17 digits are enough for every finite
  // double.
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string Colour(std::uint32_t colorref) {
  char text[16];
  std::snprintf(text, sizeof text, "\"#%06X\"", gdi::RgbFromColorref(colorref));
  return text;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Spark(const fireworks::SparkRecord& s) {
  return "{\"OriginX\":" + Number(s.originX) + ",\"OriginY\":" + Number(s.originY) +
         ",\"PosX\":" + Number(s.posX) + ",\"PosY\":" + Number(s.posY) +
         ",\"Time\":" + Number(s.time) + ",\"Speed\":" + Number(s.speed) +
         ",\"Alive\":" + Bool(s.alive) + ",\"Angle\":" + std::to_string(s.angle) +
         ",\"Red\":" + std::to_string(s.red) + ",\"Green\":" + std::to_string(s.green) +
         ",\"Blue\":" + std::to_string(s.blue) + ",\"FadeStep\":" + std::to_string(s.fadeStep) +
         ",\"Size\":" + std::to_string(s.size) + "}";
}

std::string Firework(const fireworks::Firework& f) {
  std::string sparks;
  for (const auto& spark : f.sparks) sparks += (sparks.empty() ? "" : ",") + Spark(spark);
  // The same number that Window writes as "hwnd", so a reader can match a firework to its window
  // within the line. It is null while there is no loaded window.
  const std::string window =
      f.burstWindow && f.burstWindow->IsLoaded()
          ? std::to_string(static_cast<std::intptr_t>(f.burstWindow->hwnd()))
          : "null";
  return "{\"SparkCount\":" + std::to_string(f.sparkCount) + ",\"Sparks\":[" + sparks +
         "],\"BarnWindow\":" + window + ",\"AscentDone\":" + Bool(f.ascentDone) +
         ",\"LaunchX\":" + Number(f.launchX) + ",\"BurstY\":" + Number(f.burstY) +
         ",\"RocketY\":" + Number(f.rocketY) + ",\"RocketSpeed\":" + Number(f.rocketSpeed) +
         ",\"Gravity\":" + Number(f.gravity) + ",\"MoveTick\":" + std::to_string(f.moveTick) +
         ",\"BurstLead\":" + Number(f.burstLead) + ",\"ColorTick\":" +
         std::to_string(f.colourTick) + ",\"BarnColor\":" + Colour(f.burstColour) + "}";
}

// Whatever is neither a menu nor a dialog, including a kind added later, is reported as "window".
const char* KindName(headless::WindowKind kind) {
  switch (kind) {
    case headless::WindowKind::kMenu:
      return "menu";
    case headless::WindowKind::kDialog:
      return "dialog";
    default:
      return "window";
  }
}

std::string Window(const headless::WindowInfo& w) {
  // null means the window has no region, while a region without rectangles comes out as []. Each
  // rectangle is written as left, top, right, bottom, unlike bounds, which are x, y, width,
  // height.
  std::string region = "null";
  if (w.region) {
    region = "[";
    for (const auto& r : *w.region) {
      // The text starts as "[", of size 1, so only the rectangles after the first get a comma.
      region += (region.size() > 1 ? ",[" : "[") + std::to_string(r.left) + "," +
                std::to_string(r.top) + "," + std::to_string(r.right) + "," +
                std::to_string(r.bottom) + "]";
    }
    region += "]";
  }
  return "{\"hwnd\":" + std::to_string(static_cast<std::intptr_t>(w.hwnd)) +
         ",\"name\":" + Quoted(w.name) + ",\"kind\":\"" + KindName(w.kind) +
         "\",\"visible\":" + Bool(w.visible) + ",\"bounds\":[" + std::to_string(w.bounds.x) +
         "," + std::to_string(w.bounds.y) + "," + std::to_string(w.bounds.width) + "," +
         std::to_string(w.bounds.height) + "],\"background\":" + Colour(w.background) +
         ",\"region\":" + region + "}";
}

}  // namespace

TraceWriter::TraceWriter(headless::AtomicFile& file) : file_(file) {
  // Its own descriptor, so closing the stream leaves the file's own open.
  const int descriptor = ::dup(file.Descriptor());
  stream_ = descriptor < 0 ? nullptr : ::fdopen(descriptor, "wb");
  if (stream_ == nullptr) {
    // Saved first, because close may change errno. A failed fdopen does not take over the
    // descriptor, so it has to be closed here.
    const int reason = errno;
    if (descriptor >= 0) ::close(descriptor);
    file.Fail(std::strerror(reason));
  }
}

// The stream is still open here only if Close was not reached, for instance when an exception
// ended the show; the result of fclose is then dropped.
TraceWriter::~TraceWriter() {
  if (stream_ != nullptr) std::fclose(stream_);
}

void TraceWriter::WriteTick(program::ProgramState& program, const headless::HeadlessDesktop& desktop) {
  std::string fireworks;
  for (const auto& firework : program.launchPad.Fireworks()) {
    fireworks += (fireworks.empty() ? "" : ",") + Firework(*firework);
  }
  std::string windows;
  for (const auto& window : desktop.Windows()) {
    windows += (windows.empty() ? "" : ",") + Window(window);
  }
  const std::string line = "{\"ms\":" + std::to_string(desktop.NowMs()) +
                           ",\"RocketShown\":" + Bool(program.rocketShown) + ",\"fireworks\":[" +
                           fireworks + "],\"windows\":[" + windows + "]}\n";
  // The result is not checked here: a failed write sets the stream's error flag, which stays set
  // until Close looks at it.
  std::fwrite(line.data(), 1, line.size(), stream_);
}

void TraceWriter::Close() {
  bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
  int reason = errno;
  // An error from fclose counts only when nothing failed before it, so the first reason is the one
  // reported.
  if (std::fclose(stream_) != 0 && written) {
    written = false;
    reason = errno;
  }
  // fclose gives up the stream even when it fails. Clearing the pointer before FailWriting keeps
  // the destructor from closing it twice, and it means no tick may be written after Close.
  stream_ = nullptr;
  if (!written) file_.FailWriting(reason);
}

}  // namespace record
