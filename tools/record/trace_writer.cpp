#include "trace_writer.h"

#include <cinttypes>
#include <cstdio>
#include <stdexcept>

#include "app/program_state.h"
#include "platform/headless/headless_desktop.h"

namespace record {
namespace {

// Shortest text that reads back as the same double.
std::string Number(double value) {
  char text[32];
  for (int precision = 15; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  return text;
}

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string Colour(std::uint32_t colorref) {
  char text[16];
  std::snprintf(text, sizeof text, "\"#%02X%02X%02X\"", colorref & 0xFF, (colorref >> 8) & 0xFF,
                (colorref >> 16) & 0xFF);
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
  return "{\"OriginX\":" + Number(s.OriginX) + ",\"OriginY\":" + Number(s.OriginY) +
         ",\"PosX\":" + Number(s.PosX) + ",\"PosY\":" + Number(s.PosY) +
         ",\"Time\":" + Number(s.Time) + ",\"Speed\":" + Number(s.Speed) +
         ",\"Alive\":" + Bool(s.Alive) + ",\"Angle\":" + std::to_string(s.Angle) +
         ",\"Red\":" + std::to_string(s.Red) + ",\"Green\":" + std::to_string(s.Green) +
         ",\"Blue\":" + std::to_string(s.Blue) + ",\"FadeStep\":" + std::to_string(s.FadeStep) +
         ",\"Size\":" + std::to_string(s.Size) + "}";
}

std::string Firework(const fireworks::cRGNBarn& f) {
  std::string sparks;
  for (const auto& spark : f.Sparks) sparks += (sparks.empty() ? "" : ",") + Spark(spark);
  const std::string window =
      f.BarnWindow && f.BarnWindow->IsLoaded()
          ? std::to_string(static_cast<std::intptr_t>(f.BarnWindow->hwnd()))
          : "null";
  return "{\"SparkCount\":" + std::to_string(f.SparkCount) + ",\"Sparks\":[" + sparks +
         "],\"BarnWindow\":" + window + ",\"AscentDone\":" + Bool(f.AscentDone) +
         ",\"LaunchX\":" + Number(f.LaunchX) + ",\"BurstY\":" + Number(f.BurstY) +
         ",\"RocketY\":" + Number(f.RocketY) + ",\"RocketSpeed\":" + Number(f.RocketSpeed) +
         ",\"Gravity\":" + Number(f.Gravity) + ",\"MoveTick\":" + std::to_string(f.MoveTick) +
         ",\"BurstLead\":" + Number(f.BurstLead) + ",\"ColorTick\":" +
         std::to_string(f.ColorTick) + ",\"BarnColor\":" + Colour(f.BarnColor) + "}";
}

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
  std::string region = "null";
  if (w.region) {
    region = "[";
    for (const auto& r : *w.region) {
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

TraceWriter::TraceWriter(const std::string& path) : path_(path), partPath_(path + ".part") {
  file_ = std::fopen(partPath_.c_str(), "wb");
  if (file_ == nullptr) throw std::runtime_error("cannot write the trace " + path);
}

TraceWriter::~TraceWriter() {
  if (file_ != nullptr) {
    std::fclose(file_);
    std::remove(partPath_.c_str());
  }
}

void TraceWriter::WriteTick(app::ProgramState& program, const headless::HeadlessDesktop& desktop) {
  std::string fireworks;
  for (const auto& firework : program.form1.Barn) {
    fireworks += (fireworks.empty() ? "" : ",") + Firework(*firework);
  }
  std::string windows;
  for (const auto& window : desktop.Windows()) {
    windows += (windows.empty() ? "" : ",") + Window(window);
  }
  const std::string line = "{\"ms\":" + std::to_string(desktop.NowMs()) +
                           ",\"RocketShown\":" + Bool(program.rocketShown) + ",\"fireworks\":[" +
                           fireworks + "],\"windows\":[" + windows + "]}\n";
  std::fwrite(line.data(), 1, line.size(), file_);
}

void TraceWriter::Close() {
  const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
  std::fclose(file_);
  file_ = nullptr;
  if (!written || std::rename(partPath_.c_str(), path_.c_str()) != 0) {
    std::remove(partPath_.c_str());
    throw std::runtime_error("cannot write the trace " + path_);
  }
}

}  // namespace record
