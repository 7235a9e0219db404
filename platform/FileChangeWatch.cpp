#include "platform/FileChangeWatch.h"

#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <vector>

namespace platform {

namespace {

constexpr uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF | IN_DONT_FOLLOW;
constexpr uint32_t kHolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_ATTRIB |
                                   IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
constexpr uint32_t kAncestorEvents = IN_MOVE_SELF | IN_DELETE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
// Reads of queued events about other files in one call before the queue counts as a change.
constexpr int kMostReads = 16;

// Forks of the process: a child shares its parent's descriptor and must not take the parent's events.
std::atomic<unsigned> g_forks{0};
void CountFork() { g_forks.fetch_add(1, std::memory_order_relaxed); }

unsigned Forks() {
  static std::once_flag counting;
  std::call_once(counting, [] { pthread_atfork(nullptr, nullptr, CountFork); });
  return g_forks.load(std::memory_order_relaxed);
}

// The names of an absolute path, none of them "." or ".."; empty when the path is not such a path.
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> names;
  if (path.empty() || path[0] != '/') return names;
  size_t start = 1;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  for (const std::string& name : names)
    if (name == "." || name == "..") return {};
  if (!path.empty() && path.back() == '/') return {};
  return names;
}

}  // namespace

FileChangeWatch::~FileChangeWatch() { Close(); }

bool FileChangeWatch::Unchanged(const std::string& path) {
  if (m_descriptor >= 0) {
    if (m_forks == Forks() && path == m_path && !ChangePending()) return true;
    Close();
  }
  if (path == m_refused) return false;
  if (!Watch(path)) m_refused = path;
  return false;
}

void FileChangeWatch::Changed() { m_refused.clear(); }

bool FileChangeWatch::Watch(const std::string& path) {
  const std::vector<std::string> names = Components(path);
  if (names.empty()) return false;
  m_forks = Forks();
  m_descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (m_descriptor < 0) return false;
  // Each folder from the top down, none a link (the kernel follows none), so that no change on the way goes unseen.
  std::string folder;
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    folder += "/" + names[i];
    const bool holder = i + 2 == names.size();
    const int watch = inotify_add_watch(m_descriptor, folder.c_str(), holder ? kHolderEvents : kAncestorEvents);
    if (watch < 0) {
      Close();
      return false;
    }
    if (holder) m_folderWatch = watch;
  }
  if (names.size() == 1) m_folderWatch = inotify_add_watch(m_descriptor, "/", kHolderEvents);
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0) {
    if (!S_ISLNK(status.st_mode)) m_fileWatch = inotify_add_watch(m_descriptor, path.c_str(), kFileEvents);
    if (m_fileWatch < 0) {
      Close();
      return false;
    }
  } else if (errno != ENOENT) {
    Close();
    return false;
  }
  if (m_folderWatch < 0) {
    Close();
    return false;
  }
  m_path = path;
  m_name = names.back();
  return true;
}

void FileChangeWatch::Close() {
  if (m_descriptor >= 0) ::close(m_descriptor);
  m_descriptor = -1;
  m_fileWatch = m_folderWatch = -1;
  m_path.clear();
  m_name.clear();
}

bool FileChangeWatch::ChangePending() {
  alignas(inotify_event) char buffer[4096];
  for (int reads = 0; reads < kMostReads; ++reads) {
    const ssize_t got = ::read(m_descriptor, buffer, sizeof buffer);
    if (got < 0) return errno != EAGAIN;
    if (got == 0) return true;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) return true;
      // The file's own events and a folder above moved or removed; in the holding folder, the folder itself
      // and any entry of the file's name.
      if (event->wd != m_folderWatch || event->len == 0 || m_name == event->name) return true;
    }
  }
  return true;
}

}  // namespace platform
