// The toolkit's runtime error and the three failure policies built on it.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/platform.h"

namespace toolkit {

class App;

enum ErrorNumber : int {
  kInvalidProcedureCall = 5,
  kOverflow = 6,
  kOutOfMemory = 7,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kObjectRequired = 424,
  kControlExists = 360,
  kControlNotFound = 730,
};

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const std::string& text) : std::runtime_error(text), number_(number) {}
  int Number() const { return number_; }

 private:
  int number_;
};

// Guard each action: a failing action is skipped and the caller goes on with the next.
template <typename Action>
void Guarded(Action&& action) {
  try {
    action();
  } catch (const RuntimeError&) {
  }
}

// A failure while testing a condition lets the guarded action run.
template <typename Test>
bool GuardedCondition(Test&& test) {
  try {
    return test();
  } catch (const RuntimeError&) {
    return true;
  }
}

// Report and end: a message box with OK, then the process ends at once, even when the
// message box itself fails.
[[noreturn]] void ReportAndEnd(App& app, const std::string& message);

// The report of an exception that reached a handler boundary, naming it.
std::string DescribeCurrentException();

// Runs an event handler. An error that no handler trapped is fatal: it is reported and
// the program ends. Any exception counts, so none unwinds into the platform's callbacks.
template <typename Handler>
void RunEventHandler(App& app, Handler&& handler) {
  try {
    handler();
  } catch (const platform::RunStopped&) {
    throw;
  } catch (...) {
    ReportAndEnd(app, DescribeCurrentException());
  }
}

}  // namespace toolkit
