/*
 * Turns a sequence of images into a GIF through giflib, finding the global palette as it goes and
 * writing it last. Open lays down the header with a placeholder colour table and the loop
 * extension. AddFrame maps pixels to palette indices, compares them with the previous frame's and
 * holds the result back as the pending frame, which goes out when a different frame arrives or
 * Close runs. Close must come last: it writes the pending frame, lets giflib finish, then puts the
 * real colours over the placeholder. A failure goes through the output file's own reporting, after
 * the writer has let go of that file.
 */
#include "platform/headless/gif_writer.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/headless/atomic_file.h"
#include "platform/headless/output_file_error.h"

namespace headless {
namespace {

constexpr int kPaletteSize = 256;
// "GIF89a" and the logical screen descriptor come before the global colour table.
constexpr long kPaletteOffset = 6 + 7;

// Squared distance in RGB; the top byte is ignored. The largest result is 3 * 255 * 255 = 195075,
// so an int holds it.
int Distance(std::uint32_t a, std::uint32_t b) {
  int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// The smallest box holding every index that differs, or an empty box.
PixelRect ChangedBox(const std::vector<std::uint8_t>& before,
                     const std::vector<std::uint8_t>& after, int width, int height) {
  // The starting values lie outside the picture, so the first differing row replaces them all. If
  // row 2 differs in columns 3 to 4 and row 5 in columns 1 to 6, the box is {1, 2, 6, 4}.
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* a = &before[static_cast<std::size_t>(y) * width];
    const std::uint8_t* b = &after[static_cast<std::size_t>(y) * width];
    auto first = std::mismatch(a, a + width, b);
    if (first.first == a + width) continue;
    int x = static_cast<int>(first.first - a);
    // The row is known to hold a difference, so the scan from the right stops at column x at the
    // latest and needs no bounds check.
    int last = width - 1;
    while (a[last] == b[last]) --last;
    left = std::min(left, x);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

GifWriter::GifWriter() = default;

GifWriter::~GifWriter() { Abandon(); }

// Leaves the writer closed whatever state it was in. The result of the close is ignored, as this
// runs from the destructor and while another error is being reported.
void GifWriter::Abandon() {
  if (gif_) {
    int error = 0;
    EGifCloseFile(gif_, &error);
    gif_ = nullptr;
  }
  file_ = nullptr;
}

// Callers count on this not returning: Open, for one, would go on to use a null gif_. The file
// reference is taken before Abandon clears file_, and errno is read before closing can change it.
void GifWriter::Fail(const std::string& what, int gifError) {
  const int writeError = errno;  // giflib's own error guesses at the reason
  AtomicFile& file = *file_;
  Abandon();
  if ((gifError == E_GIF_ERR_WRITE_FAILED || gifError == E_GIF_ERR_DISK_IS_FULL) &&
      writeError != 0) {
    file.FailWriting(writeError);
  }
  file.Fail(what + (gifError ? std::string(" (") + GifErrorString(gifError) + ")" : ""));
}

void GifWriter::Open(AtomicFile& file, int width, int height) {
  // Opening again drops a GIF that was never closed. file_ is set before the size check because
  // Fail reports through it.
  Abandon();
  file_ = &file;
  // The GIF format stores width and height in 16 bits each.
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) {
    Fail("a GIF cannot be " + std::to_string(width) + " x " + std::to_string(height) + " pixels",
         0);
  }
  width_ = width;
  height_ = height;
  palette_.clear();
  indexOfColour_.clear();
  previous_.clear();
  hasPending_ = false;

  // giflib closes what it is given; the file keeps its own descriptor for the palette.
  const int fd = ::dup(file.Descriptor());
  if (fd < 0) Fail(std::string("cannot create the file: ") + std::strerror(errno), 0);
  int error = 0;
  gif_ = EGifOpenFileHandle(fd, &error);
  if (!gif_) {
    ::close(fd);
    Fail("cannot create the file", error);
  }
  EGifSetGifVersion(gif_, true);
  // The colours are known only at the end; the table is written then, over this one.
  ColorMapObject* placeholder = GifMakeMapObject(kPaletteSize, nullptr);
  int result = EGifPutScreenDesc(gif_, width, height, 8, 0, placeholder);
  GifFreeMapObject(placeholder);
  if (result == GIF_ERROR) Fail("cannot write the header", gif_->Error);

  // The extension block takes the 11 characters without the terminating zero. In the data block
  // after it, 1 is the sub-block's id and the two zero bytes are the repeat count, where 0 means
  // without end.
  static const char kNetscape[] = "NETSCAPE2.0";
  const GifByteType loopForever[3] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, 11, kNetscape) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_, 3, loopForever) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
    Fail("cannot write the loop extension", gif_->Error);
  }
}

// Gives a colour its palette index, adding it while there is room. Entries never move or change
// once added, so indices already written to the file stay right when the palette goes out at the
// end.
std::uint8_t GifWriter::IndexOf(std::uint32_t rgb) {
  auto found = indexOfColour_.find(rgb);
  if (found != indexOfColour_.end()) return found->second;
  std::uint8_t index;
  if (palette_.size() < kPaletteSize) {
    index = static_cast<std::uint8_t>(palette_.size());
    palette_.push_back(rgb);
  } else {
    // On a tie the earliest entry wins, which keeps the output repeatable. The answer is
    // remembered below, so the search runs once for each surplus colour.
    auto nearest = std::min_element(palette_.begin(), palette_.end(), [&](auto a, auto b) {
      return Distance(a, rgb) < Distance(b, rgb);
    });
    index = static_cast<std::uint8_t>(nearest - palette_.begin());
  }
  indexOfColour_.emplace(rgb, index);
  return index;
}

void GifWriter::AddFrame(const Image& frame, int delayCentiseconds) {
  // Thrown directly, since Fail needs a file and there is none when the writer is closed.
  if (!gif_) throw OutputFileError("cannot add a frame: the GIF is not open");
  if (frame.width != width_ || frame.height != height_ ||
      frame.pixels.size() != static_cast<std::size_t>(width_) * height_) {
    Fail("a frame of " + std::to_string(frame.width) + " x " + std::to_string(frame.height) +
             " pixels does not fit the " + std::to_string(width_) + " x " +
             std::to_string(height_) + " picture",
         0);
  }
  int delay = std::max(0, delayCentiseconds);
  std::vector<std::uint8_t> indices(frame.pixels.size());
  // The complement differs from the first pixel, so that pixel is sure to be looked up. After it,
  // runs of one colour skip the map.
  std::uint32_t lastRgb = frame.pixels.empty() ? 0 : ~frame.pixels[0];
  std::uint8_t lastIndex = 0;
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    if (frame.pixels[i] != lastRgb) {
      lastRgb = frame.pixels[i];
      lastIndex = IndexOf(lastRgb);
    }
    indices[i] = lastIndex;
  }

  PixelRect box = previous_.empty() ? PixelRect{0, 0, width_, height_}
                                    : ChangedBox(previous_, indices, width_, height_);
  // An unchanged picture only lengthens the pending frame: pictures A, A, B at 10 each store A
  // with a delay of 20, then B. The sum stops at 65535, the most the 16-bit delay field holds.
  if (box.width == 0) {
    pending_.delayCentiseconds = std::min(0xFFFF, pending_.delayCentiseconds + delay);
    return;
  }
  if (hasPending_) WritePending();
  pending_.box = box;
  pending_.delayCentiseconds = std::min(0xFFFF, delay);
  pending_.indices.resize(static_cast<std::size_t>(box.width) * box.height);
  // Source rows are a full screen width apart, while the pending rows are packed at the box's
  // width.
  for (int y = 0; y < box.height; ++y) {
    std::copy_n(&indices[static_cast<std::size_t>(box.y + y) * width_ + box.x], box.width,
                &pending_.indices[static_cast<std::size_t>(y) * box.width]);
  }
  hasPending_ = true;
  previous_ = std::move(indices);
}

void GifWriter::WritePending() {
  // Each frame is left in place when the next is drawn. That is what allows a later frame to store
  // just its changed box.
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, pending_.delayCentiseconds,
                               NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  const PixelRect& box = pending_.box;
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR ||
      EGifPutImageDesc(gif_, box.x, box.y, box.width, box.height, false, nullptr) == GIF_ERROR) {
    Fail("cannot write a frame", gif_->Error);
  }
  for (int y = 0; y < box.height; ++y) {
    if (EGifPutLine(gif_, &pending_.indices[static_cast<std::size_t>(y) * box.width], box.width) ==
        GIF_ERROR) {
      Fail("cannot write a frame", gif_->Error);
    }
  }
  hasPending_ = false;
}

void GifWriter::WritePalette() {
  // Entries beyond the collected colours stay black. A colour 0x123456 becomes the bytes 12, 34,
  // 56 in hexadecimal, the red, green, blue order of a GIF colour table.
  unsigned char table[kPaletteSize * 3] = {};
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    table[i * 3] = static_cast<unsigned char>(palette_[i] >> 16);
    table[i * 3 + 1] = static_cast<unsigned char>(palette_[i] >> 8);
    table[i * 3 + 2] = static_cast<unsigned char>(palette_[i]);
  }
  if (::pwrite(file_->Descriptor(), table, sizeof table, kPaletteOffset) !=
      static_cast<ssize_t>(sizeof table)) {
    AtomicFile& file = *file_;
    file_ = nullptr;
    file.FailWriting(errno);
  }
}

// The palette has to follow EGifCloseFile: giflib writes through a buffered stream, and a late
// flush could put the placeholder back over the real colours.
void GifWriter::Close() {
  if (!gif_) throw OutputFileError("cannot close the GIF: it is not open");
  if (hasPending_) WritePending();
  int error = 0;
  int result = EGifCloseFile(gif_, &error);
  gif_ = nullptr;
  if (result == GIF_ERROR) Fail("cannot finish the file", error);
  WritePalette();
  file_ = nullptr;
}

}  // namespace headless
