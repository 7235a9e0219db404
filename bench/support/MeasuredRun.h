// A program run as a user of the build runs it (in the build's own registry, its output discarded): how it
// ended, its wall time and its peak resident memory.
#pragma once

#include <string>
#include <vector>

namespace benchsupport {

struct MeasuredRun {
  bool exited = false;  // ended by itself, with `status`
  int status = -1;
  double seconds = 0;
  double peakKilobytes = 0;
};

// What a run may take before it is ended (0: no bound): seconds of wall time, megabytes of address space.
struct RunLimits {
  unsigned seconds = 0;
  unsigned long megabytes = 0;
};

// Runs the program (the first argument, a path) with the other arguments and waits for it.
MeasuredRun RunMeasured(const std::vector<std::string>& arguments, RunLimits limits = {});

}  // namespace benchsupport
