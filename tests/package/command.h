// What the package tests run and read: a command's exit status and output, a file's bytes.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "process.h"

namespace package_test {

struct Ran {
  std::optional<int> status;  // nothing if it still ran after a minute
  std::string output;
};

inline Ran RunCommand(const std::vector<std::string>& argv) {
  display_probe::Process process(argv, {});
  Ran ran;
  ran.status = process.Wait(std::chrono::seconds(60));
  ran.output = process.Output();
  return ran;
}

inline std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace package_test
