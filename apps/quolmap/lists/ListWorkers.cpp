#include "apps/quolmap/lists/ListWorkers.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <set>
#include <system_error>
#include <unordered_map>

#include "apps/common/PrintableText.h"
#include "apps/quolmap/run/CommandSupport.h"
#include "apps/quolmap/output/OutputTemporaries.h"
#include "apps/quolmap/output/Progress.h"
#include "host/data/TemporaryFileName.h"

namespace quolmap {

const char kWorkerArgument[] = "--draw-handed-part";

// File-local, named apart from the other units' (the program is built in unity batches).
namespace listworkers {

constexpr size_t kMostWorkers = 4;
constexpr size_t kLeastPerWorker = 100;
constexpr size_t kSignalCount = std::size(kRunEndingSignals);
// How long the workers have to remove their temporaries and end once signalled, before they are killed.
constexpr long kGraceMilliseconds = 2000;
// How long a worker stopped on its own (SIGSTOP to it alone) is waited for before it is killed, and how often
// the workers are looked at while none writes.
constexpr long kStoppedMilliseconds = 5000;
constexpr int kLookMilliseconds = 250;

// The workers running and the sockets they write their lines to, where a signal handler may read them.
constexpr size_t kMostSlots = 64;
volatile std::sig_atomic_t g_workers[kMostSlots];
volatile std::sig_atomic_t g_sockets[kMostSlots];
struct sigaction g_previous[kSignalCount];

long MillisecondsNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Whether the slot's worker has ended (and is reaped).
bool Reaped(size_t slot) {
  const pid_t process = static_cast<pid_t>(g_workers[slot]);
  if (process <= 0) return true;
  if (waitpid(process, nullptr, WNOHANG) == 0) return false;
  g_workers[slot] = 0;
  return true;
}

std::atomic_flag g_workersEnding = ATOMIC_FLAG_INIT;

// Ends the workers with the signal, a stopped one too; each removes its temporaries as it ends. None is
// waited for with its line unread (its socket is closed), nor longer than the grace: one still running then
// is killed.
extern "C" void EndWorkersAndEnd(int signal) {
  // A second signal waits for the first to end the workers and this process.
  if (g_workersEnding.test_and_set()) {
    for (;;) pause();
  }
  for (size_t i = 0; i < kMostSlots; ++i) {
    if (g_workers[i] <= 0) continue;
    kill(static_cast<pid_t>(g_workers[i]), signal);
    kill(static_cast<pid_t>(g_workers[i]), SIGCONT);
    if (g_sockets[i] >= 0) close(g_sockets[i]);
    g_sockets[i] = -1;
  }
  const long until = MillisecondsNow() + kGraceMilliseconds;
  for (;;) {
    bool running = false;
    for (size_t i = 0; i < kMostSlots; ++i) running = !Reaped(i) || running;
    if (!running || MillisecondsNow() >= until) break;
    const timespec step{0, 5'000'000};
    nanosleep(&step, nullptr);
  }
  for (size_t i = 0; i < kMostSlots; ++i) {
    if (g_workers[i] <= 0) continue;
    kill(static_cast<pid_t>(g_workers[i]), SIGKILL);
    waitpid(static_cast<pid_t>(g_workers[i]), nullptr, 0);
  }
  // The signal, held off until the handler returns, now ends the process as it would have.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

// SIGINT, SIGTERM, SIGHUP and SIGPIPE end the workers while this object lives (those that are not ignored).
class WorkerSignals {
 public:
  WorkerSignals() {
    for (size_t i = 0; i < kSignalCount; ++i) {
      m_installed[i] =
          sigaction(kRunEndingSignals[i], nullptr, &g_previous[i]) == 0 && g_previous[i].sa_handler != SIG_IGN;
      if (!m_installed[i]) continue;
      struct sigaction action {};
      action.sa_handler = EndWorkersAndEnd;
      sigemptyset(&action.sa_mask);
      for (int other : kRunEndingSignals) sigaddset(&action.sa_mask, other);
      sigaction(kRunEndingSignals[i], &action, nullptr);
    }
  }
  ~WorkerSignals() {
    for (size_t i = 0; i < kSignalCount; ++i)
      if (m_installed[i]) sigaction(kRunEndingSignals[i], &g_previous[i], nullptr);
  }
  WorkerSignals(const WorkerSignals&) = delete;
  WorkerSignals& operator=(const WorkerSignals&) = delete;

 private:
  bool m_installed[kSignalCount] = {};
};

// A worker: the list's identifiers it draws (by their place in the list), and what it told so far.
struct Worker {
  std::vector<size_t> part;
  pid_t process = -1;
  int socket = -1;  // its standard input and output
  int errors = -1;  // its standard error
  std::string pending;
  std::string errorText;  // told once it ends
  size_t told = 0;
  std::string why;  // why it could not be started
  bool unstarted = false;  // it ended before it could draw (its reasons on standard error)
  long stoppedFor = 0;  // milliseconds it has been seen stopped, while this process ran
  int stoppedBy = 0;    // the signal that stopped it, once it is killed for being stopped too long
};

// Counts the milliseconds since the worker was last looked at (at most a look's, so that this process stopped
// with it counts none of its own stop) while it is stopped, and kills it once it has been stopped for
// kStoppedMilliseconds: its lines will not come. True when it was killed.
bool KilledWhenStoppedTooLong(Worker& worker, long elapsed) {
  siginfo_t state{};
  const bool stopped = worker.process > 0 &&
                       waitid(P_PID, static_cast<id_t>(worker.process), &state, WSTOPPED | WNOHANG | WNOWAIT) == 0 &&
                       state.si_pid == worker.process && state.si_code == CLD_STOPPED;
  worker.stoppedFor = stopped ? worker.stoppedFor + std::min<long>(elapsed, kLookMilliseconds) : 0;
  if (worker.stoppedFor < kStoppedMilliseconds || worker.stoppedBy != 0) return false;
  worker.stoppedBy = state.si_status;
  kill(worker.process, SIGKILL);
  return true;
}

// The list's identifiers split into `count` runs of consecutive ones, an identifier listed again going with
// its first (two processes must not replace the same file at once).
std::vector<Worker> Split(const std::vector<ListedIdentifier>& identifiers, const std::filesystem::path& outdir,
                          size_t count) {
  std::vector<Worker> workers(count);
  std::unordered_map<std::string, size_t> first;  // the worker of each image
  for (size_t i = 0; i < identifiers.size(); ++i) {
    const std::string image = (outdir / (identifiers[i].identifier + ".png")).lexically_normal().string();
    const size_t worker = first.emplace(image, i * count / identifiers.size()).first->second;
    workers[worker].part.push_back(i);
  }
  // Those left without a part of their own.
  workers.erase(std::remove_if(workers.begin(), workers.end(), [](const Worker& w) { return w.part.empty(); }),
                workers.end());
  return workers;
}

bool Start(Worker& worker, const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
           size_t slot) {
  int sockets[2], errors[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
    worker.why = std::string("a process to draw it cannot be started (") + std::strerror(errno) + ")";
    return false;
  }
  if (pipe2(errors, O_CLOEXEC) != 0) {
    worker.why = std::string("a process to draw it cannot be started (") + std::strerror(errno) + ")";
    close(sockets[0]);
    close(sockets[1]);
    return false;
  }
  std::vector<std::string> texts = {arguments[0], arguments[1], kWorkerArgument, std::to_string(getpid())};
  texts.insert(texts.end(), arguments.begin() + 2, arguments.end());
  std::vector<char*> argv, envp;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> environmentCopy = environment;
  for (std::string& text : environmentCopy) envp.push_back(text.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
  // No signal held off in the worker (else the signals that end it, its death signal among them, would wait
  // for ever), and SIGTERM, its death signal, not ignored.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGTERM);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // A process group of its own, which this process ending orphans: stopped, it is then sent SIGHUP and SIGCONT
  // and ends with its death signal, as a running one does (a stopped process holds every signal but SIGKILL).
  // This process passes on the signals a terminal sends its group.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  int failed = 0;
  {
    // Held off while the worker is started and noted, so that none is started unseen by the handler.
    const RunSignalsHeld held;
    failed = posix_spawn(&worker.process, "/proc/self/exe", &actions, &attributes, argv.data(), envp.data());
    if (!failed) {
      g_workers[slot] = worker.process;
      g_sockets[slot] = sockets[0];
    }
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(sockets[1]);
  close(errors[1]);
  if (failed) {
    close(sockets[0]);
    close(errors[0]);
    worker.process = -1;
    worker.why = std::string("a process to draw it cannot be started (") + std::strerror(failed) + ")";
    return false;
  }
  worker.socket = sockets[0];
  worker.errors = errors[0];
  return true;
}

// Hands the worker its identifiers; it reads them all before it draws.
void Hand(Worker& worker, const std::vector<ListedIdentifier>& identifiers) {
  std::string text;
  for (size_t index : worker.part) text += identifiers[index].identifier + "\n";
  for (size_t sent = 0; sent < text.size();) {
    const ssize_t wrote = send(worker.socket, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) break;  // it ended: told when its output ends
    sent += static_cast<size_t>(wrote);
  }
  shutdown(worker.socket, SHUT_WR);
}

std::string Ending(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return "ended by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
  }
  return "ended with status " + std::to_string(WEXITSTATUS(status));
}

// The temporaries the worker may have left of the images it did not tell.
void RemoveTemporaries(const Worker& worker, const std::vector<ListedIdentifier>& identifiers,
                       const std::filesystem::path& outdir) {
  std::error_code error;
  for (size_t i = worker.told; i < worker.part.size(); ++i) {
    const std::filesystem::path image = outdir / (identifiers[worker.part[i]].identifier + ".png");
    const std::filesystem::path temporary = hostdata::TemporaryFilePath(image, worker.process);
    std::filesystem::remove(hostdata::TemporaryFilePath(temporary, worker.process), error);
    std::filesystem::remove(temporary, error);
  }
}

}  // namespace listworkers

using namespace listworkers;

size_t WorkersFor(size_t count, std::optional<long> asked) {
  if (asked) return std::max<size_t>(1, std::min(count, static_cast<size_t>(*asked)));
  cpu_set_t processors;
  size_t available = 1;
  if (sched_getaffinity(0, sizeof processors, &processors) == 0)
    available = static_cast<size_t>(std::max(1, CPU_COUNT(&processors)));
  return std::max<size_t>(1, std::min({available, kMostWorkers, count / kLeastPerWorker}));
}

std::optional<size_t> DrawListInWorkers(const std::vector<std::string>& arguments,
                                        const std::vector<std::string>& environment,
                                        const std::vector<ListedIdentifier>& identifiers,
                                        const std::filesystem::path& outdir, size_t workerCount) {
  std::vector<Worker> workers = Split(identifiers, outdir, std::min(workerCount, kMostSlots));
  // Each line once told by its worker: whether it was drawn, and the line.
  std::vector<std::optional<std::pair<bool, std::string>>> lines(identifiers.size());
  Progress progress(stderr, identifiers.size(), "identifiers");
  size_t printed = 0, drawn = 0;
  auto told = [&](size_t index, bool ok, std::string line) {
    lines[index].emplace(ok, std::move(line));
    progress.Step();
    for (; printed < lines.size() && lines[printed]; ++printed) {
      std::printf("%s\n", lines[printed]->second.c_str());
      drawn += lines[printed]->first ? 1 : 0;
      lines[printed].reset();
    }
    std::fflush(stdout);
  };
  // The images a worker writes replace those of earlier runs in one step (a temporary renamed): one written
  // since the run began is whole.
  const auto began = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(1);
  auto writtenWhole = [&](size_t index) {
    std::error_code error;
    const std::filesystem::path image = outdir / (identifiers[index].identifier + ".png");
    const auto written = std::filesystem::last_write_time(image, error);
    return !error && written >= began && std::filesystem::is_regular_file(image, error);
  };
  // The rest of a worker's part, once it ended or could not start; of one that ended, those whose images it
  // wrote whole before it could tell them are drawn.
  auto notDrawn = [&](Worker& worker, const std::string& why, bool ended = false) {
    for (; worker.told < worker.part.size(); ++worker.told) {
      const size_t index = worker.part[worker.told];
      const std::string identifier = quolapp::Printable(identifiers[index].identifier);
      if (ended && writtenWhole(index))
        told(index, true, identifier + "\twarning: " +
                              quolapp::Printable("drawn, its image whole, but " + why + " before it told it") + "\t-");
      else
        told(index, false, identifier + "\terror: " +
                               quolapp::Printable("not drawn: " + why + (ended ? " before it was drawn" : "")) + "\t-");
    }
  };
  // What the workers wrote on standard error, each text once (those that cannot start all say the same).
  std::set<std::string> errorTexts;
  auto tellErrors = [&](Worker& worker) {
    if (!worker.errorText.empty() && errorTexts.insert(worker.errorText).second)
      std::fputs(worker.errorText.c_str(), stderr);
    worker.errorText.clear();
  };
  auto finish = [&](Worker& worker, size_t slot) {
    {
      const RunSignalsHeld held;
      close(worker.socket);
      worker.socket = -1;
      g_sockets[slot] = -1;
    }
    // The rest of what it wrote on standard error.
    for (char chunk[4096]; worker.errors >= 0;) {
      const ssize_t got = read(worker.errors, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        close(worker.errors);
        worker.errors = -1;
      } else {
        worker.errorText.append(chunk, static_cast<size_t>(got));
      }
    }
    // Waited for with the signals let through (a stopped worker is ended by one, or killed once stopped too
    // long), reaped with them held off, so that the handler signals no process of its number once it is gone.
    for (long last = MillisecondsNow();;) {
      siginfo_t ended{};
      const int got = waitid(P_PID, static_cast<id_t>(worker.process), &ended, WEXITED | WNOWAIT | WNOHANG);
      if ((got == 0 && ended.si_pid == worker.process) || (got < 0 && errno != EINTR)) break;
      const timespec step{0, 5'000'000};
      nanosleep(&step, nullptr);
      const long now = MillisecondsNow();
      KilledWhenStoppedTooLong(worker, now - last);
      last = now;
    }
    int status = 0;
    {
      const RunSignalsHeld held;
      while (waitpid(worker.process, &status, 0) < 0 && errno == EINTR) {
      }
      g_workers[slot] = 0;
    }
    tellErrors(worker);
    if (worker.told == 0 && WIFEXITED(status) && WEXITSTATUS(status) == kNoneDrawn) {
      worker.unstarted = true;  // told once all have ended, unless none could start
    } else if (worker.told < worker.part.size()) {
      RemoveTemporaries(worker, identifiers, outdir);
      notDrawn(worker, "the process drawing it " +
                           (worker.stoppedBy != 0 ? "was stopped (signal " + std::to_string(worker.stoppedBy) + ", " +
                                                        strsignal(worker.stoppedBy) + ") for " +
                                                        std::to_string(kStoppedMilliseconds / 1000) +
                                                        " seconds and was killed"
                                                  : Ending(status)),
               true);
    } else if (status != 0 && !(WIFEXITED(status) && WEXITSTATUS(status) <= 3)) {
      std::fprintf(stderr, "quolmap: a process drawing part of the list %s once it was drawn\n",
                   Ending(status).c_str());
    }
  };

  {
    WorkerSignals signals;
    for (size_t slot = 0; slot < workers.size(); ++slot)
      if (Start(workers[slot], arguments, environment, slot)) Hand(workers[slot], identifiers);
    for (Worker& worker : workers)
      if (worker.socket < 0) notDrawn(worker, worker.why);
    std::vector<pollfd> watched;
    std::vector<size_t> slots;
    char buffer[65536];
    for (long last = MillisecondsNow();;) {
      watched.clear();
      slots.clear();
      for (size_t slot = 0; slot < workers.size(); ++slot) {
        if (workers[slot].socket < 0) continue;
        watched.push_back({workers[slot].socket, POLLIN, 0});
        slots.push_back(slot);
        if (workers[slot].errors < 0) continue;
        watched.push_back({workers[slot].errors, POLLIN, 0});
        slots.push_back(slot);
      }
      if (watched.empty()) break;
      const int ready = poll(watched.data(), watched.size(), kLookMilliseconds);
      if (ready < 0 && errno != EINTR) break;
      // A worker stopped too long is killed: its socket then ends, and it is told as one that ended early.
      const long now = MillisecondsNow();
      for (Worker& worker : workers)
        if (worker.socket >= 0) KilledWhenStoppedTooLong(worker, now - last);
      last = now;
      if (ready <= 0) continue;
      for (size_t i = 0; i < watched.size(); ++i) {
        if (!watched[i].revents) continue;
        Worker& worker = workers[slots[i]];
        if (watched[i].fd == worker.errors) {
          const ssize_t got = read(worker.errors, buffer, sizeof buffer);
          if (got > 0) worker.errorText.append(buffer, static_cast<size_t>(got));
          if (got == 0 || (got < 0 && errno != EINTR)) {
            close(worker.errors);
            worker.errors = -1;
          }
          // A long text is told as it comes.
          if (worker.errorText.size() > sizeof buffer) tellErrors(worker);
          continue;
        }
        if (worker.socket < 0) continue;
        const ssize_t got = read(worker.socket, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
          finish(worker, slots[i]);
          continue;
        }
        worker.pending.append(buffer, static_cast<size_t>(got));
        size_t start = 0;
        for (size_t end; (end = worker.pending.find('\n', start)) != std::string::npos; start = end + 1) {
          const std::string line = worker.pending.substr(start, end - start);
          if (worker.told >= worker.part.size() || line.size() < 2 || line[1] != '\t') continue;
          told(worker.part[worker.told++], line[0] == '1', line.substr(2));
        }
        worker.pending.erase(0, start);
      }
    }
  }
  // Workers that could not start, when others could: their identifiers told, with the reason told above.
  const bool started = std::any_of(workers.begin(), workers.end(), [](const Worker& w) { return !w.unstarted; });
  if (!started) return std::nullopt;
  for (Worker& worker : workers)
    if (worker.unstarted)
      notDrawn(worker, "the process drawing it could not start (status 1, the reason on standard error)");
  progress.Finish();
  return drawn;
}

std::vector<ListedIdentifier> ReadHandedIdentifiers(std::istream& in) {
  std::vector<ListedIdentifier> identifiers;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) identifiers.push_back({text, line});
  return identifiers;
}

bool EndWithParent(const std::string& parent) {
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  return std::to_string(getppid()) == parent;
}

}  // namespace quolmap
