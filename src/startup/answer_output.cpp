/*
 * Writes a text and flushes it at once, so that an error held back by buffering still reaches the
 * exit status.
 */
#include "startup/answer_output.h"

#include <cerrno>
#include <cstring>

namespace startup {

int WriteAnswer(const char* program, const std::string& text, std::FILE* stream, int status) {
  errno = 0;
  const bool written = std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0;
  // A failure on stderr itself leaves nowhere to report it.
  if (written || stream == stderr) return status;
  const int error = errno;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", program,
               error != 0 ? std::strerror(error) : "write error");
  return 1;
}

}  // namespace startup
