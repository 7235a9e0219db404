// The temporary files that a run's outputs are written under before they replace their files (named
// "<output>.tmp<process id>", and "<output>.tmp<id>.tmp<id>" for a file written under its temporary name):
// removed when SIGINT, SIGTERM, SIGHUP (a terminal closed) or SIGPIPE (its reader gone) ends the run, so that
// an interrupted write leaves the output folder as it was, and the run's line saying so is told; and those
// that runs now gone left beside the same outputs (a run killed outright) removed before the outputs are
// written. Each output folder is read once a run for them, whatever it holds beside. A temporary of a process
// still running is left to it.
#pragma once

#include <signal.h>

#include <string>
#include <vector>

namespace quolmap {

// The signals that end a run: its temporaries are removed on them, and a run of worker processes ends its
// workers on them first.
inline constexpr int kRunEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Holds off the signals that end a run on this thread while it lives, keeping the mask the thread had.
class RunSignalsHeld {
 public:
  RunSignalsHeld();
  ~RunSignalsHeld();
  RunSignalsHeld(const RunSignalsHeld&) = delete;
  RunSignalsHeld& operator=(const RunSignalsHeld&) = delete;

 private:
  sigset_t m_before;
};

class OutputTemporaries {
 public:
  OutputTemporaries() = default;
  ~OutputTemporaries();
  OutputTemporaries(const OutputTemporaries&) = delete;
  OutputTemporaries& operator=(const OutputTemporaries&) = delete;

  // The output file `target` (as named): this run's temporary of it is removed on a signal while this
  // object lives.
  void AddOutput(const std::string& target);
  // A file that is itself temporary, removed on a signal while this object lives.
  void AddFile(const std::string& path);
  // Removes the temporaries of the outputs added that runs now gone left; called before the outputs are
  // written.
  void RemoveStale();
  // The line standard error gets when a signal ends the run while this object lives, the outputs not yet
  // whole ("quolmap: interrupted: nothing is written to map.png"); Written() takes it back once they are,
  // for `told` in its place when one is given (what the outputs written are). Called where Replacing holds
  // the signals off, a signal that comes as the outputs take their places is told by what is there.
  void TellOnSignal(const std::string& line);
  void Written(const std::string& told = std::string());

  // Held by a thread while it writes outputs under their temporary names: a signal removes them once they
  // are made (waiting half a second at most), and a thread that would start once a signal is ending the run
  // waits for its end instead.
  class Writing {
   public:
    Writing();
    ~Writing();
    Writing(const Writing&) = delete;
    Writing& operator=(const Writing&) = delete;
  };

  // Held by a thread while it puts outputs written whole in their places (renames of their temporaries), so
  // that a signal ends the run before the first or after the last: the signals are held off on this thread,
  // and one that another thread takes waits as for a Writing.
  class Replacing {
   public:
    Replacing();
    ~Replacing();
    Replacing(const Replacing&) = delete;
    Replacing& operator=(const Replacing&) = delete;

   private:
    RunSignalsHeld m_held;  // first made, last undone
    Writing m_writing;
  };

 private:
  std::vector<int> m_slots;            // of the files removed on a signal
  std::vector<std::string> m_targets;  // the outputs whose stale temporaries are not removed yet
  bool m_tells = false;                // the line told on a signal is this object's
};

}  // namespace quolmap
