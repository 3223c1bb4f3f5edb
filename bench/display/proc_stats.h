// What the kernel counts for a process: CPU time, peak memory, how often it slept.
#pragma once

#include <sys/types.h>

namespace display_bench {

// User plus system time of every thread of the process so far, in clock ticks.
long CpuTicks(pid_t pid);
long TicksPerSecond();

// The high-water mark of the resident set (VmHWM), in kB.
long PeakResidentKb(pid_t pid);

struct ContextSwitches {
  long mainThreadVoluntary = 0;
  long mainThreadInvoluntary = 0;
  long allThreadsVoluntary = 0;
  int threads = 0;
};
ContextSwitches Switches(pid_t pid);

}  // namespace display_bench
