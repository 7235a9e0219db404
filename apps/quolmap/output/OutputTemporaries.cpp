#include "apps/quolmap/output/OutputTemporaries.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "host/data/TemporaryFileName.h"

namespace quolmap {
namespace {

// The files a signal removes, kept where a signal handler may read them: a slot's path is written before
// the slot is marked in use. More files than slots, or a longer path, are not removed on a signal.
constexpr int kSlots = 64;
constexpr size_t kLongestPath = 4096;
char g_paths[kSlots][kLongestPath];
volatile std::sig_atomic_t g_inUse[kSlots];
// The line told on a signal, written before its length is set; none while the length is 0.
char g_told[kLongestPath];
volatile std::sig_atomic_t g_toldLength;

// Whether a signal is ending the run, and the threads making temporaries (those of this thread among them).
std::atomic<bool> g_runEnding{false};
std::atomic<int> g_writers{0};
thread_local int t_writers = 0;
// How long the end waits for other threads to make the temporaries they are making.
constexpr long kMostWaitNanoseconds = 500'000'000;

extern "C" void RemoveTemporariesAndEnd(int signal) {
  // A second signal (on another thread, a terminal's and a parent's at once) waits for the first to end the
  // process: ended by its default, it would leave the files that the first has not yet removed.
  if (g_runEnding.exchange(true)) {
    for (;;) pause();
  }
  // A file another thread is making is made before it is removed (it would stay, made just after).
  for (long waited = 0; g_writers.load() > t_writers && waited < kMostWaitNanoseconds; waited += 1'000'000) {
    const timespec step{0, 1'000'000};
    nanosleep(&step, nullptr);
  }
  for (int i = 0; i < kSlots; ++i)
    if (g_inUse[i]) unlink(g_paths[i]);
  if (const std::sig_atomic_t length = g_toldLength; length > 0) {
    const ssize_t written = write(STDERR_FILENO, g_told, static_cast<size_t>(length));
    (void)written;  // nothing more can be done for a line lost now
  }
  // The signal, held off on this thread until the handler returns, now ends the process as it would have.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

// Installed once, for the signals that are not ignored (a job started in the background ignores SIGINT).
void InstallHandler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal : kRunEndingSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    for (int other : kRunEndingSignals) sigaddset(&action.sa_mask, other);
    sigaction(signal, &action, nullptr);
  }
}

int Watch(const std::string& path) {
  if (path.size() >= kLongestPath) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (g_inUse[i]) continue;
    std::memcpy(g_paths[i], path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_inUse[i] = 1;
    InstallHandler();
    return i;
  }
  return -1;
}

// A process that is no longer running (one that runs, under another user too, keeps its temporaries).
bool IsGone(long process) {
  return process > 0 && kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

// The process of a temporary's name ("<target>.tmp<id>" or "<target>.tmp<id>.tmp<id>") and the name of its
// target; none for a name of another form.
std::optional<long> TemporaryOf(const std::string& name, std::string* target) {
  const size_t infix = name.rfind(hostdata::kTemporaryInfix);
  if (infix == std::string::npos || infix == 0) return std::nullopt;
  const std::string candidate = name.substr(0, infix);
  const std::optional<long> process = hostdata::TemporaryFileProcess(name, candidate);
  if (!process) return std::nullopt;
  // The temporary of a file written under its own temporary name.
  const std::string twice = hostdata::TemporaryFilePath("", *process).string();
  const bool doubled = candidate.size() > twice.size() && candidate.ends_with(twice);
  *target = doubled ? candidate.substr(0, candidate.size() - twice.size()) : candidate;
  return process;
}

// The stale temporaries of each folder read in this run, by the name of their target; a folder is read once.
class StaleTemporaries {
 public:
  // Removes the stale temporaries of the target.
  void Remove(const std::filesystem::path& target) {
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::absolute(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."), error)
            .lexically_normal();
    auto read = m_folders.find(folder.string());
    if (read == m_folders.end()) read = m_folders.emplace(folder.string(), Read(folder)).first;
    const auto found = read->second.find(target.filename().string());
    if (found == read->second.end()) return;
    for (const std::filesystem::path& stale : found->second) std::filesystem::remove(stale, error);
    read->second.erase(found);
  }

 private:
  using ByTarget = std::unordered_map<std::string, std::vector<std::filesystem::path>>;

  static ByTarget Read(const std::filesystem::path& folder) {
    ByTarget stale;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return stale;
    const long self = static_cast<long>(getpid());
    for (const std::filesystem::directory_entry& entry : entries) {
      std::string target;
      const std::optional<long> process = TemporaryOf(entry.path().filename().string(), &target);
      if (process && *process != self && IsGone(*process)) stale[target].push_back(entry.path());
    }
    return stale;
  }

  std::unordered_map<std::string, ByTarget> m_folders;
};

StaleTemporaries& Stale() {
  static StaleTemporaries stale;
  return stale;
}

}  // namespace

OutputTemporaries::Writing::Writing() {
  g_writers.fetch_add(1);
  ++t_writers;
  if (!g_runEnding.load()) return;
  // The run is ending: nothing more is made.
  g_writers.fetch_sub(1);
  --t_writers;
  for (;;) pause();
}

OutputTemporaries::Writing::~Writing() {
  --t_writers;
  g_writers.fetch_sub(1);
}

RunSignalsHeld::RunSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int signal : kRunEndingSignals) sigaddset(&held, signal);
  pthread_sigmask(SIG_BLOCK, &held, &m_before);
}

RunSignalsHeld::~RunSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }

OutputTemporaries::Replacing::Replacing() = default;
OutputTemporaries::Replacing::~Replacing() = default;

OutputTemporaries::~OutputTemporaries() {
  for (int slot : m_slots) g_inUse[slot] = 0;
  Written();
}

void OutputTemporaries::TellOnSignal(const std::string& line) {
  const std::string text = line + "\n";
  if (text.size() >= kLongestPath) return;
  g_toldLength = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(g_told, text.c_str(), text.size());
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_toldLength = static_cast<std::sig_atomic_t>(text.size());
  m_tells = true;
  InstallHandler();
}

void OutputTemporaries::Written(const std::string& told) {
  if (!m_tells) return;
  if (!told.empty()) return TellOnSignal(told);
  g_toldLength = 0;
  m_tells = false;
}

void OutputTemporaries::AddOutput(const std::string& target) {
  m_targets.push_back(target);
  const std::filesystem::path temporary = hostdata::TemporaryFilePath(target, static_cast<long>(getpid()));
  AddFile(temporary.string());
}

void OutputTemporaries::RemoveStale() {
  for (const std::string& target : m_targets) Stale().Remove(target);
  m_targets.clear();
}

void OutputTemporaries::AddFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  if (const int slot = Watch(error ? path : whole.string()); slot >= 0) m_slots.push_back(slot);
}

}  // namespace quolmap
