/*
 * Turns the exception being handled into report text, and ends the program after showing such a
 * text; RunEventHandler chains the two.
 */
#include "toolkit/errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>

#include "toolkit/app.h"

namespace toolkit {
namespace {

std::string Demangled(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence the free deleter; if it fails, the raw type name
  // is used.
  const std::unique_ptr<char, void (*)(void*)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? name.get() : type.name();
}

std::string RuntimeErrorText(int number, const std::string& text) {
  return "Run-time error '" + std::to_string(number) + "':\n\n" + text;
}

}  // namespace

// Call it only inside a catch block, since a bare rethrow with no active exception terminates the
// program. RuntimeError and bad_alloc derive from std::exception, so their handlers must come
// first.
std::string DescribeCurrentException() {
  try {
    throw;
  } catch (const RuntimeError& error) {
    return RuntimeErrorText(error.Number(), error.what());
  } catch (const std::bad_alloc&) {
    return RuntimeErrorText(kOutOfMemory, "Out of memory (std::bad_alloc)");
  } catch (const std::exception& error) {
    return "Run-time error:\n\n" + Demangled(typeid(error)) + ": " + error.what();
  } catch (...) {
    // A thrown int, say, has no what() to ask, so the ABI supplies the type.
    const std::type_info* type = abi::__cxa_current_exception_type();
    return "Run-time error:\n\nan exception of type " + (type ? Demangled(*type) : "unknown");
  }
}

void ReportAndEnd(App& app, const std::string& message) {
  try {
    app.ShowMessage(message);
  } catch (const platform::RunStopped&) {
    // The one exception let through: the process is then not ended from here.
    throw;
  } catch (...) {
    // Nothing more can be told; the end comes all the same.
  }
  app.End();
}

}  // namespace toolkit
