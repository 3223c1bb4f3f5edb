// Writes a looping animated GIF, frame by frame. One global palette of at most 256 colours
// is collected as colours first appear (colours beyond that map to the nearest one);
// each frame after the first stores only the box that changed, and a frame equal to the
// one before extends its delay instead. The same frames always give the same bytes.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/headless/image.h"
#include "platform/headless/pixel_canvas.h"

struct GifFileType;

namespace headless {

class AtomicFile;

class GifWriter {
 public:
  GifWriter();
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Writes into the file, which must outlive the writer; its owner commits it once Close
  // has returned. Each throws OutputFileError with the reason when the file cannot be
  // written; the writer is then closed.
  void Open(AtomicFile& file, int width, int height);
  void AddFrame(const Image& frame, int delayCentiseconds);
  void Close();

 private:
  struct PendingFrame {
    PixelRect box;
    std::vector<std::uint8_t> indices;  // the box's pixels, rows top to bottom
    int delayCentiseconds = 0;
  };

  std::uint8_t IndexOf(std::uint32_t rgb);
  void WritePending();
  void WritePalette();
  void Fail(const std::string& what, int gifError);
  void Abandon();

  AtomicFile* file_ = nullptr;
  GifFileType* gif_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> palette_;
  std::unordered_map<std::uint32_t, std::uint8_t> indexOfColour_;
  std::vector<std::uint8_t> previous_;  // the last frame's indices, whole screen
  bool hasPending_ = false;
  PendingFrame pending_;
};

}  // namespace headless
