// An output file could not be made or written.
#pragma once

#include <stdexcept>
#include <string>

namespace headless {

class OutputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace headless
