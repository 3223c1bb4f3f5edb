// PNG and GIF files, read back with libpng and giflib.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/headless/atomic_file.h"
#include "platform/headless/gif_writer.h"
#include "platform/headless/output_file_error.h"
#include "platform/headless/png_writer.h"

namespace headless {
namespace {

namespace fs = std::filesystem;

// Writes images to a directory of the test's own, then decodes them with independent readers and
// compares pixels, frame boxes and delays with what went in. Writers put their data in an
// AtomicFile, whose target path gets the content on Commit; a GifWriter has to be opened, fed and
// closed before that. Counting the directory's entries afterwards shows whether temporary files
// stayed behind, in success as well as in failure.
class ImageOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time in separate processes
    // out of each other's directories, which matters because the tests count directory entries.
    directory = fs::temp_directory_path() /
                ("headless-images-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory);
  }
  void TearDown() override { fs::remove_all(directory); }

  std::string PathOf(const std::string& name) const { return (directory / name).string(); }

  static std::string Bytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string, so two missing files would compare
    // equal. Callers need some other check that the file exists.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path directory;
};

Image Pattern(int width, int height) {
  Image image(width, height);
  for (int y = 0; y < height; ++y) {
    // Gives each pixel its own colour, so swapped rows, columns or channels show up; (2, 1)
    // becomes 0x501E7F. Channels stay within a byte only for x up to 6 and y up to 8, since 7 * 40
    // = 280 would spill out of red.
    for (int x = 0; x < width; ++x) image.At(x, y) = (x * 40) << 16 | (y * 30) << 8 | 0x7F;
  }
  return image;
}

Image ReadPng(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  // libpng's simplified reader needs a zeroed structure with the version set before the first
  // call.
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
  // The format must be chosen before PNG_IMAGE_SIZE, which computes the buffer size from it: three
  // bytes a pixel here. A failed read gives an empty image, which then fails the caller's
  // comparison.
  png.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return {};
  Image image(static_cast<int>(png.width), static_cast<int>(png.height));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2];
  }
  return image;
}

TEST_F(ImageOutputTest, APngReadsBackPixelForPixel) {
  Image image = Pattern(7, 5);
  WritePng(PathOf("shot.png"), image);
  EXPECT_EQ(ReadPng(PathOf("shot.png")), image);
  WritePng(PathOf("again.png"), image);
  EXPECT_EQ(Bytes(PathOf("shot.png")), Bytes(PathOf("again.png")));
  // Two entries for two images: neither write left a temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 2);
}

TEST_F(ImageOutputTest, TwoWritersOfOnePathHaveTheirOwnTemporaryFilesBesideIt) {
  {
    AtomicFile first(PathOf("shot.png"));
    AtomicFile second(PathOf("shot.png"));
    EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
    for (const auto* file : {&first, &second}) {
      EXPECT_EQ(fs::path(file->TemporaryPath()).parent_path(), directory);
      EXPECT_TRUE(fs::exists(file->TemporaryPath()));
    }
    WritePng(first, Pattern(3, 3));
    WritePng(second, Pattern(4, 4));
    // Only the second writer commits. The first is destroyed uncommitted at the end of the scope,
    // which must remove its temporary file and leave the 4 x 4 image at the shared path alone.
    second.Commit();
  }
  EXPECT_EQ(ReadPng(PathOf("shot.png")).width, 4);
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}

TEST_F(ImageOutputTest, AnUnwritablePngFailsWithTheReasonAndLeavesNothing) {
  const std::string path = PathOf("missing/shot.png");
  try {
    // The parent directory does not exist, so no file can be made there; the error text has to
    // contain the full target path.
    WritePng(path, Pattern(3, 3));
    FAIL() << "no error";
  } catch (const OutputFileError& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
  }
  // An image without pixels is refused, and the check below shows that not even a temporary file
  // remains.
  EXPECT_THROW(WritePng(PathOf("empty.png"), Image()), OutputFileError);
  EXPECT_TRUE(fs::is_empty(directory));
}

// A GIF read back with giflib: its frames composed on a canvas, as a viewer shows them.
struct ReadGif {
  // If the file cannot be opened or decoded, the members keep their defaults, and the caller's
  // check of the frame count fails.
  explicit ReadGif(const std::string& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return;
    if (DGifSlurp(gif) == GIF_OK) {
      width = gif->SWidth;
      height = gif->SHeight;
      if (gif->SColorMap) paletteSize = gif->SColorMap->ColorCount;
      // The canvas lives outside the frame loop because a later frame may hold only a changed box;
      // pixels outside that box must carry over from the frame before.
      Image canvas(width, height);
      for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& frame = gif->SavedImages[i];
        const GifImageDesc& d = frame.ImageDesc;
        boxes.push_back({d.Left, d.Top, d.Width, d.Height});
        for (int y = 0; y < d.Height; ++y) {
          for (int x = 0; x < d.Width; ++x) {
            // Pixels are looked up in the global colour table.
            const GifColorType& c = gif->SColorMap->Colors[frame.RasterBits[y * d.Width + x]];
            canvas.At(d.Left + x, d.Top + y) = c.Red << 16 | c.Green << 8 | c.Blue;
          }
        }
        GraphicsControlBlock control;
        DGifSavedExtensionToGCB(gif, i, &control);
        delays.push_back(control.DelayTime);
        // Stores a copy of the canvas as it stands after this frame, since the next one draws over
        // it.
        frames.push_back(canvas);
        for (int e = 0; e < frame.ExtensionBlockCount; ++e) {
          const ExtensionBlock& block = frame.ExtensionBlocks[e];
          if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
              std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
            loops = true;
          }
        }
      }
    }
    // Closing frees the decoded frames and colour table, so everything needed has been copied out
    // by now.
    DGifCloseFile(gif, &error);
  }

  int width = 0, height = 0, paletteSize = 0;
  bool loops = false;
  std::vector<Image> frames;
  std::vector<PixelRect> boxes;
  std::vector<int> delays;
};

TEST_F(ImageOutputTest, AGifStoresChangedBoxesAndReadsBackFrameForFrame) {
  Image first(20, 10, 0x000000);
  Image second = first;
  second.At(3, 2) = 0xFF0000;
  second.At(7, 5) = 0x00FF00;
  Image third = second;
  third.At(19, 9) = 0x0000FF;

  AtomicFile file(PathOf("show.gif"));
  GifWriter writer;
  writer.Open(file, 20, 10);
  writer.AddFrame(first, 4);
  writer.AddFrame(second, 4);
  // Adds its 4 to the delay of the frame before, which becomes 8; four calls thus give three
  // stored frames.
  writer.AddFrame(second, 4);  // unchanged: lengthens the frame before
  writer.AddFrame(third, 8);
  writer.Close();
  file.Commit();

  ReadGif gif(PathOf("show.gif"));
  EXPECT_EQ(gif.width, 20);
  EXPECT_EQ(gif.height, 10);
  EXPECT_EQ(gif.paletteSize, 256);
  EXPECT_TRUE(gif.loops);
  ASSERT_EQ(gif.frames.size(), 3u);
  EXPECT_EQ(gif.frames[0], first);
  EXPECT_EQ(gif.frames[1], second);
  EXPECT_EQ(gif.frames[2], third);
  EXPECT_EQ(gif.delays, (std::vector<int>{4, 8, 8}));
  // The changed pixels (3, 2) and (7, 5) span 7 - 3 + 1 = 5 columns and 5 - 2 + 1 = 4 rows. The
  // third frame differs in one pixel only.
  EXPECT_EQ(gif.boxes[1].x, 3);
  EXPECT_EQ(gif.boxes[1].y, 2);
  EXPECT_EQ(gif.boxes[1].width, 5);
  EXPECT_EQ(gif.boxes[1].height, 4);
  EXPECT_EQ(gif.boxes[2].x, 19);
  EXPECT_EQ(gif.boxes[2].width, 1);
}

TEST_F(ImageOutputTest, ColoursBeyondTheTableMapToTheNearestOne) {
  Image many(300, 1);
  // The first 256 columns take 256 different reds and fill the colour table. 0xFF0001 is the 257th
  // colour; its nearest entry is 0xFF0000, one step of blue away.
  for (int x = 0; x < 300; ++x) many.At(x, 0) = x < 256 ? static_cast<std::uint32_t>(x) << 16 : 0xFF0001;
  AtomicFile file(PathOf("many.gif"));
  GifWriter writer;
  writer.Open(file, 300, 1);
  writer.AddFrame(many, 1);
  writer.Close();
  file.Commit();
  ReadGif gif(PathOf("many.gif"));
  ASSERT_EQ(gif.frames.size(), 1u);
  EXPECT_EQ(gif.frames[0].At(255, 0), 0xFF0000u);
  EXPECT_EQ(gif.frames[0].At(299, 0), 0xFF0000u);
}

TEST_F(ImageOutputTest, TheSameFramesGiveTheSameBytes) {
  for (const char* name : {"a.gif", "b.gif"}) {
    AtomicFile file(PathOf(name));
    GifWriter writer;
    writer.Open(file, 7, 5);
    writer.AddFrame(Pattern(7, 5), 4);
    Image changed = Pattern(7, 5);
    changed.At(2, 2) = 0xFFFFFF;
    writer.AddFrame(changed, 4);
    writer.Close();
    file.Commit();
  }
  std::string bytes = Bytes(PathOf("a.gif"));
  // Without this, two files that were never written would pass the comparison below.
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(bytes, Bytes(PathOf("b.gif")));
  EXPECT_EQ(ReadGif(PathOf("a.gif")).frames.size(), 2u);
}

TEST_F(ImageOutputTest, GifErrorsAreReportedAndLeaveNothing) {
  GifWriter writer;
  // A frame before Open is an error.
  EXPECT_THROW(writer.AddFrame(Image(4, 4), 1), OutputFileError);
  {
    AtomicFile zero(PathOf("zero.gif"));
    EXPECT_THROW(writer.Open(zero, 0, 4), OutputFileError);
  }
  {
    AtomicFile wrong(PathOf("wrong.gif"));
    // The same writer can be opened again after an Open that threw.
    writer.Open(wrong, 4, 4);
    EXPECT_THROW(writer.AddFrame(Image(5, 4), 1), OutputFileError);
    // The 5 x 4 frame was refused, so no frame has been stored, and closing is an error as well.
    EXPECT_THROW(writer.Close(), OutputFileError);
  }
  {
    AtomicFile abandonedFile(PathOf("abandoned.gif"));
    // Declared after its file, so the writer is destroyed first, while the file it was opened on
    // still exists. Neither Close nor Commit is called, and nothing may remain.
    GifWriter abandoned;
    abandoned.Open(abandonedFile, 4, 4);
    abandoned.AddFrame(Image(4, 4), 1);
  }
  EXPECT_TRUE(fs::is_empty(directory));
}

}  // namespace
}  // namespace headless
