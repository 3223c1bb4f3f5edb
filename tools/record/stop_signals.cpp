/*
 * Keeps the list of temporary files that a signal handler unlinks. The list is rewritten only
 * while the signals are blocked, and the handler uses just calls that are allowed in a signal
 * handler.
 */
#include "stop_signals.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace record {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kMostPaths = 2;

// Plain arrays: the handler may read nothing that could be changing under it.
char gPaths[kMostPaths][PATH_MAX];
volatile sig_atomic_t gPathCount = 0;

void OnStopSignal(int signal) {
  for (int i = 0; i < gPathCount; ++i) ::unlink(gPaths[i]);
  // SA_RESETHAND has restored the default action: the process ends as the signal says.
  ::raise(signal);
}

sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kStopSignals) sigaddset(&set, signal);
  return set;
}

}  // namespace

void RemoveOnStopSignal(const std::vector<std::string>& paths) {
  if (paths.size() > kMostPaths) throw std::logic_error("too many files to remove on a signal");
  HeldStopSignals held;
  // Stays 0 until every path is copied, so a path that is too long leaves an empty list, not a
  // partial one.
  gPathCount = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (paths[i].size() >= PATH_MAX) throw std::length_error("path too long: " + paths[i]);
    std::memcpy(gPaths[i], paths[i].c_str(), paths[i].size() + 1);
  }
  gPathCount = static_cast<sig_atomic_t>(paths.size());
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  // Blocks all four during the handler, so a second one cannot end the process before the files
  // are unlinked.
  action.sa_mask = StopSignalSet();
  action.sa_flags = SA_RESETHAND;
  for (int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

HeldStopSignals::HeldStopSignals() {
  const sigset_t set = StopSignalSet();
  sigprocmask(SIG_BLOCK, &set, &before_);
}

// Restores the earlier mask rather than unblocking, so holders can nest.
HeldStopSignals::~HeldStopSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace record
