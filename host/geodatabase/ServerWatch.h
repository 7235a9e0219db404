// Bounds each wait for a server's answer. libpq bounds only the wait for the connection: a server that took it
// and then stops answering (its processes stopped, a link that holds the connection) would keep a query waiting
// without end. While a ServerWait lives, a watcher cuts the server's connections that have received nothing for
// the wait's seconds (by the server's address, as TCP tells it; through the local server's socket file, while
// the waiting thread has slept as long), so that the driver's call fails, and the wait tells that it was cut.
#pragma once

#include <sys/types.h>

#include <memory>
#include <set>
#include <string>

#include "platform/HResult.h"

namespace hostgeodatabase {

// The first failure of a server's connections (one lost, or cut for want of an answer), which tells every later
// failure of the same connections: they are lost for good.
struct ServerTrouble {
  HRESULT hr = S_OK;
  std::wstring message;
};

// The sockets (by inode) of a server's connections, and the port they reach.
struct ServerConnections {
  int port = 0;
  long seconds = 0;  // the longest a connection waits for an answer
  std::set<ino_t> sockets;
  std::shared_ptr<ServerTrouble> trouble = std::make_shared<ServerTrouble>();
};

// The inodes of the process's sockets to servers now (TCP, and local servers' socket files).
std::set<ino_t> OpenSockets();

class ServerWait {
 public:
  // A wait for the answers of the connections; none when `connections` is null or bounds nothing. `opening`
  // watches the sockets to the port that are not among `connections->sockets` instead (those opened during it).
  ServerWait(const ServerConnections* connections, bool opening = false);
  ~ServerWait();
  ServerWait(const ServerWait&) = delete;
  ServerWait& operator=(const ServerWait&) = delete;

  // Whether the watcher cut a connection that gave no answer in time while this wait lived.
  bool Cut() const;

  struct State;

 private:
  std::shared_ptr<State> m_state;
};

}  // namespace hostgeodatabase
