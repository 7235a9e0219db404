#include "apps/quolmap/OutputTemporaries.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "host/data/TemporaryFileName.h"

namespace quolmap {
namespace {

// The files a signal removes, kept where a signal handler may read them: a slot's path is written before
// the slot is marked in use. More files than slots, or a longer path, are not removed on a signal.
constexpr int kSlots = 64;
constexpr size_t kLongestPath = 4096;
char g_paths[kSlots][kLongestPath];
volatile std::sig_atomic_t g_inUse[kSlots];
constexpr int kSignals[] = {SIGINT, SIGTERM};

extern "C" void RemoveTemporariesAndEnd(int signal) {
  for (int i = 0; i < kSlots; ++i)
    if (g_inUse[i]) unlink(g_paths[i]);
  // The handler was reset on entry: the signal now ends the process as it would have.
  raise(signal);
}

// Installed once, for the signals that are not ignored (a job started in the background ignores SIGINT).
void InstallHandler() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int signal : kSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    for (int other : kSignals) sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESETHAND;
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

void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return;
  for (const std::filesystem::directory_entry& entry : entries) {
    const std::optional<long> process = hostdata::TemporaryFileProcess(entry.path(), target);
    if (process && *process != static_cast<long>(getpid()) && IsGone(*process)) {
      std::error_code ignored;
      std::filesystem::remove(entry.path(), ignored);
    }
  }
}

}  // namespace

OutputTemporaries::~OutputTemporaries() {
  for (int slot : m_slots) g_inUse[slot] = 0;
}

void OutputTemporaries::AddOutput(const std::string& target) {
  RemoveStaleTemporaries(target);
  AddFile(hostdata::TemporaryFilePath(target, static_cast<long>(getpid())).string());
}

void OutputTemporaries::AddFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  if (const int slot = Watch(error ? path : whole.string()); slot >= 0) m_slots.push_back(slot);
}

}  // namespace quolmap
