// The temporary files that a run's outputs are written under before they replace their files (named
// "<output>.tmp<process id>"): removed when SIGINT or SIGTERM ends the run, so that an interrupted write
// leaves the output folder as it was, and those that runs now gone left beside the same outputs removed
// before the outputs are written. A temporary of a process still running is left to it.
#pragma once

#include <string>
#include <vector>

namespace quolmap {

class OutputTemporaries {
 public:
  OutputTemporaries() = default;
  ~OutputTemporaries();
  OutputTemporaries(const OutputTemporaries&) = delete;
  OutputTemporaries& operator=(const OutputTemporaries&) = delete;

  // The output file `target` (as named): the stale temporaries beside it are removed and this run's is
  // removed on a signal while this object lives.
  void AddOutput(const std::string& target);
  // A file that is itself temporary, removed on a signal while this object lives.
  void AddFile(const std::string& path);

 private:
  std::vector<int> m_slots;  // of the files removed on a signal
};

}  // namespace quolmap
