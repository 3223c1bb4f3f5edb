// Runs glimmerfall-record in a scratch folder and reads back what it wrote.
#pragma once

#include <png.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/image.h"

namespace testing_support {

struct RecorderRun {
  int status = -1;
  std::string err;
};

class RecorderFolder {
 public:
  RecorderFolder() {
    char pattern[] = "/tmp/glimmerfall-record-test-XXXXXX";
    folder_ = mkdtemp(pattern);
  }
  ~RecorderFolder() { std::filesystem::remove_all(folder_); }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  // Arguments are the test's own constants: no quoting beyond single quotes is needed.
  RecorderRun Run(const std::vector<std::string>& arguments) const {
    std::string command = "cd '" + folder_.string() + "' && '" GLIMMERFALL_RECORD "'";
    for (const auto& argument : arguments) command += " '" + argument + "'";
    command += " 2> '" + Path("stderr.txt") + "' > /dev/null";
    const int raw = std::system(command.c_str());
    RecorderRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.err = Read("stderr.txt");
    std::filesystem::remove(Path("stderr.txt"));
    return run;
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  headless::Image ReadPng(const std::string& name) const {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, Path(name).c_str())) return {};
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) return {};
    headless::Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
      image.pixels[i] = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
    }
    return image;
  }

 private:
  std::filesystem::path folder_;
};

}  // namespace testing_support
