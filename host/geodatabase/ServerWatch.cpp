#include "host/geodatabase/ServerWatch.h"

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace hostgeodatabase {

struct ServerWait::State {
  ServerConnections connections;
  bool opening = false;
  std::chrono::steady_clock::time_point start;
  std::atomic<bool> cut{false};
  // The thread that waits, the times it had gone to sleep when last seen asleep (-1 when seen awake) and since
  // when it is seen so.
  pid_t thread = 0;
  long sleeps = -1;
  std::chrono::steady_clock::time_point asleepSince;
};

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds an open waits beyond the bound.
constexpr long kOpeningGrace = 1000;

// A socket of the process to a server: its descriptor, inode, the port it reaches and whether it reaches it
// through the local server's socket file.
struct Socket {
  int fd;
  ino_t inode;
  int port;
  bool local;
};

// The port in the name of a local server's socket file ("DIR/.s.PGSQL.PORT"); 0 for another name.
int LocalServerPort(const sockaddr_un& peer, socklen_t length) {
  const size_t size = length > offsetof(sockaddr_un, sun_path) ? length - offsetof(sockaddr_un, sun_path) : 0;
  std::string_view path(peer.sun_path, std::min(size, sizeof peer.sun_path));
  path = path.substr(0, path.find('\0', 1));
  constexpr std::string_view kName = "/.s.PGSQL.";
  const size_t at = path.rfind(kName);
  if (at == std::string_view::npos) return 0;
  int port = 0;
  const std::string_view digits = path.substr(at + kName.size());
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  return error == std::errc() && end == digits.data() + digits.size() ? port : 0;
}

std::vector<Socket> ServerSockets() {
  std::vector<Socket> sockets;
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return sockets;
  const int own = dirfd(folder);
  while (const dirent* entry = readdir(folder)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end || fd == own) continue;
    struct stat status {};
    if (fstat(static_cast<int>(fd), &status) != 0 || !S_ISSOCK(status.st_mode)) continue;
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &length) != 0) continue;
    int port = 0;
    if (peer.ss_family == AF_INET) port = ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
    else if (peer.ss_family == AF_INET6) port = ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
    else if (peer.ss_family == AF_UNIX) port = LocalServerPort(reinterpret_cast<const sockaddr_un&>(peer), length);
    if (port <= 0) continue;
    sockets.push_back({static_cast<int>(fd), status.st_ino, port, peer.ss_family == AF_UNIX});
  }
  closedir(folder);
  return sockets;
}

// Whether the thread sleeps and the times it has gone to sleep; none when the system does not tell.
struct Sleeps {
  bool asleep;
  long count;
};

std::optional<Sleeps> SleepsOf(pid_t thread) {
  std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
  std::optional<char> state;
  std::optional<long> count;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("State:")) {
      const size_t at = line.find_first_not_of(" \t", 6);
      if (at != std::string::npos) state = line[at];
    } else if (line.starts_with("voluntary_ctxt_switches:")) {
      count = std::strtol(line.c_str() + 24, nullptr, 10);
    }
  }
  if (!state || !count) return std::nullopt;
  return Sleeps{*state == 'S', *count};
}

// A socket file tells nothing of when it last received data, but the thread that waits on it sleeps without
// waking until data comes: asleep now and gone to sleep no more times than when last seen, it has slept since.
void NoteSleep(ServerWait::State& wait, Clock::time_point now) {
  const std::optional<Sleeps> seen = SleepsOf(wait.thread);
  const long sleeps = seen && seen->asleep ? seen->count : -1;
  if (sleeps < 0 || sleeps != wait.sleeps) wait.asleepSince = now;
  wait.sleeps = sleeps;
}

long AsleepMilliseconds(const ServerWait::State& wait, Clock::time_point now) {
  if (wait.sleeps < 0) return 0;
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(now - wait.asleepSince).count());
}

// The milliseconds since the socket last received data; none when the kernel does not tell.
long SilentMilliseconds(int fd) {
  tcp_info info{};
  socklen_t length = sizeof info;
  if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return -1;
  return static_cast<long>(info.tcpi_last_data_recv);
}

// The waits that live, checked every tenth of a second by one thread while there are any.
class Watcher {
 public:
  static Watcher& Instance() {
    static Watcher watcher;
    return watcher;
  }

  void Add(const std::shared_ptr<ServerWait::State>& wait) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waits.push_back(wait);
    if (!m_thread.joinable()) m_thread = std::thread([this] { Run(); });
    // The thread sleeps without end only while there is no wait: a wait a row is read under wakes it no more.
    if (m_waits.size() == 1) m_changed.notify_one();
  }

  void Remove(const ServerWait::State* wait) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_waits.erase(std::remove_if(m_waits.begin(), m_waits.end(), [&](const auto& w) { return w.get() == wait; }),
                  m_waits.end());
  }

  ~Watcher() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_stop = true;
      m_changed.notify_one();
    }
    if (m_thread.joinable()) m_thread.join();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
      if (m_waits.empty()) {
        m_changed.wait(lock);
        continue;
      }
      m_changed.wait_for(lock, std::chrono::milliseconds(100));
      CutSilentConnections();
    }
  }

  // Held under the lock: a wait's call ends only after the cut it caused.
  void CutSilentConnections() {
    const Clock::time_point now = Clock::now();
    std::vector<Socket> sockets;
    bool listed = false;
    for (const std::shared_ptr<ServerWait::State>& wait : m_waits) NoteSleep(*wait, now);
    for (const std::shared_ptr<ServerWait::State>& wait : m_waits) {
      // libpq's own bound of the connection's wait ends it first, in its own words.
      const long bound = wait->connections.seconds * 1000 + (wait->opening ? kOpeningGrace : 0);
      if (wait->cut || now - wait->start < std::chrono::milliseconds(bound)) continue;
      if (!listed) sockets = ServerSockets(), listed = true;
      for (const Socket& socket : sockets) {
        const bool known = wait->connections.sockets.count(socket.inode) > 0;
        if (socket.port != wait->connections.port || known == wait->opening) continue;
        const long silent = socket.local ? AsleepMilliseconds(*wait, now) : SilentMilliseconds(socket.fd);
        if (silent < bound) continue;
        // Told cut before the driver's call, which now reads the end of the connection, fails and asks.
        wait->cut = true;
        shutdown(socket.fd, SHUT_RDWR);
      }
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::shared_ptr<ServerWait::State>> m_waits;
  std::thread m_thread;
  bool m_stop = false;
};

}  // namespace

std::set<ino_t> OpenSockets() {
  std::set<ino_t> inodes;
  for (const Socket& socket : ServerSockets()) inodes.insert(socket.inode);
  return inodes;
}

ServerWait::ServerWait(const ServerConnections* connections, bool opening) {
  if (!connections || connections->seconds <= 0 || connections->port <= 0) return;
  m_state = std::make_shared<State>();
  m_state->connections = *connections;
  m_state->opening = opening;
  m_state->start = Clock::now();
  thread_local const pid_t thread = gettid();
  m_state->thread = thread;
  Watcher::Instance().Add(m_state);
}

ServerWait::~ServerWait() {
  if (m_state) Watcher::Instance().Remove(m_state.get());
}

bool ServerWait::Cut() const { return m_state && m_state->cut; }

}  // namespace hostgeodatabase
