// Tells cheaply whether a file may have changed: the kernel watches the file, the folder that holds it (for a
// file created, written, renamed over or deleted there) and every folder above it (for one moved or removed),
// and a change shows as an event pending on a non-blocking descriptor. While nothing is pending the file at
// the path is the one last looked at, so its status need not be read again.
//
// A path the watch cannot vouch for is never called unchanged: a relative one, one through a symbolic link,
// with "." or "..", one whose folder is missing, and any path where the kernel refuses the watch (no inotify,
// out of watches or descriptors). The owner then reads the file's status each time, as without a watch, and
// tells `Changed` when it finds a change; the watch is tried again then. Not thread-safe: the owner locks.
#pragma once

#include <string>

namespace platform {

class FileChangeWatch {
 public:
  FileChangeWatch() = default;
  ~FileChangeWatch();
  FileChangeWatch(const FileChangeWatch&) = delete;
  FileChangeWatch& operator=(const FileChangeWatch&) = delete;

  // True when the file at `path` is known to be as it was at the last call for the same path. Otherwise the
  // watch is set up afresh (before the owner reads the file, so that nothing after the read goes unseen) and
  // the answer is false.
  bool Unchanged(const std::string& path);
  // The owner saw the file change while the watch could not be set up for its path: try again at the next call.
  void Changed();

 private:
  bool Watch(const std::string& path);
  void Close();
  // Reads the pending events: whether one may concern the file (or events were lost, or too many are queued).
  bool ChangePending();

  int m_descriptor = -1;
  std::string m_path;     // the path watched, when m_descriptor is open
  std::string m_name;     // its last component
  int m_fileWatch = -1;   // the file's watch (-1 while there is no file)
  int m_folderWatch = -1; // the watch of the folder that holds it
  unsigned m_forks = 0;   // the process's fork count when the descriptor was opened
  std::string m_refused;  // the path the watch could not be set up for, until `Changed`
};

}  // namespace platform
