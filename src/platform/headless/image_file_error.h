// A picture file could not be written.
#pragma once

#include <stdexcept>
#include <string>

namespace headless {

class ImageFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace headless
