/*
 * Forks a child that silences itself, takes on its limits and becomes the program, while the
 * parent waits and fills in the result from the exit status and resource usage.
 */
#include "bench/support/MeasuredRun.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace benchsupport {

MeasuredRun RunMeasured(const std::vector<std::string>& arguments, RunLimits limits) {
  MeasuredRun run;
  if (arguments.empty()) return run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    unsetenv("QUOL_REGISTRY");
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    if (limits.megabytes > 0) {
      // Megabytes to bytes: 512 << 20 is 536,870,912. Set after the fork, so it binds the child
      // alone.
      const rlimit space{static_cast<rlim_t>(limits.megabytes) << 20, static_cast<rlim_t>(limits.megabytes) << 20};
      setrlimit(RLIMIT_AS, &space);
    }
    // The timer stays set across exec: the program is ended by its signal.
    if (limits.seconds > 0) alarm(limits.seconds);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit leaves the parent's copied stdio buffers and exit
    // handlers alone.
    _exit(127);
  }
  if (child < 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.peakKilobytes = static_cast<double>(usage.ru_maxrss);
  run.exited = WIFEXITED(status);
  // A run ended by a signal, such as the timer's, keeps its time and memory but has status -1.
  run.status = run.exited ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace benchsupport
