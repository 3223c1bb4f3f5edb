#include "stop_signals.h"

#include <signal.h>
#include <unistd.h>

namespace record {
namespace {

// Every signal whose default action ends the process, but SIGXFSZ (see below) and those
// that cannot be caught; the real-time signals are added from SIGRTMIN on.
constexpr int kStopSignals[] = {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT,
                                SIGBUS,  SIGFPE,    SIGUSR1, SIGSEGV, SIGUSR2,   SIGPIPE,
                                SIGALRM, SIGTERM,   SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF,
                                SIGIO,   SIGPWR,    SIGSYS};

// Changed only while the stop signals are held, so the handler never sees it change.
std::vector<std::string>& Paths() {
  static std::vector<std::string> paths;
  return paths;
}

void OnStopSignal(int signal) {
  for (const auto& path : Paths()) ::unlink(path.c_str());
  // SA_RESETHAND has restored the default action: the process ends as the signal says.
  ::raise(signal);
}

template <typename Each>
void ForEachStopSignal(Each each) {
  for (int signal : kStopSignals) each(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) each(signal);
}

sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  ForEachStopSignal([&](int signal) { sigaddset(&set, signal); });
  return set;
}

}  // namespace

void RemoveOnStopSignal(const std::vector<std::string>& paths) {
  HeldStopSignals held;
  Paths() = paths;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  action.sa_mask = StopSignalSet();
  action.sa_flags = SA_RESETHAND;
  ForEachStopSignal([&](int signal) {
    struct sigaction before {};
    // A signal ignored when the recorder was started (nohup's SIGHUP) stays ignored.
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) return;
    sigaction(signal, &action, nullptr);
  });
}

void FailWritesBeyondTheFileSizeLimit() { ::signal(SIGXFSZ, SIG_IGN); }

HeldStopSignals::HeldStopSignals() {
  const sigset_t set = StopSignalSet();
  sigprocmask(SIG_BLOCK, &set, &before_);
}

// Restores the earlier mask rather than unblocking, so holders can nest.
HeldStopSignals::~HeldStopSignals() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace record
