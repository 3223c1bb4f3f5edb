// Writing an answer to the command line (--help, --version, an unknown option) in full.
#pragma once

#include <cstdio>
#include <string>

namespace startup {

// Writes the text to the stream and flushes it. Help or version text that cannot be written
// (a full disk, say) is a failure: `program` says so on standard error, and the status is 1
// instead of `status`.
int WriteAnswer(const char* program, const std::string& text, std::FILE* stream, int status);

}  // namespace startup
