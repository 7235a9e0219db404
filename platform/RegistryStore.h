// The registry's key tree and its text file. Key and value names compare without regard to case and keep
// the case they were created with.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/FileChangeWatch.h"
#include "platform/HResult.h"

namespace platform {

struct RegistryValue {
  std::wstring name;
  DWORD type = 0;
  std::vector<uint8_t> data;
};

struct RegistryKey {
  std::wstring name;
  std::map<std::wstring, std::unique_ptr<RegistryKey>> children;  // by upper-cased name
  std::map<std::wstring, RegistryValue> values;                    // by upper-cased name
};

class RegistryStore {
 public:
  static RegistryStore& Instance();

  // Runs `action` on the current tree under the store's lock, reloading the file first when it changed.
  // The action returns a Win32 error; when it reports a change (sets *changed) the file is written back.
  template <class Action>
  LONG Run(Action&& action) {
    std::lock_guard<std::mutex> lock(m_mutex);
    LONG status = Refresh();
    if (status != ERROR_SUCCESS) return status;
    bool changed = false;
    status = action(m_root, &changed);
    if (changed) {
      ++m_generation;
      if (m_batchDepth > 0) {
        m_savePending = true;
      } else {
        LONG saved = Save();
        if (status == ERROR_SUCCESS) status = saved;
      }
    }
    return status;
  }

  // Counts the loads and changes of the tree (after checking the file as Run does): what was read at one
  // count is still current while the count stays the same.
  LONG Generation(uint64_t* generation);

  // Changes made between BeginBatch and the matching EndBatch are written to the file once, at the end.
  void BeginBatch();
  LONG EndBatch();
  // Between BeginLookups and the matching EndLookups this thread checks the file for changes once.
  static void BeginLookups();
  static void EndLookups();

  // The key at a path of backslash-separated names under the root ("HKEY_CLASSES_ROOT\CLSID"), or null.
  static RegistryKey* Find(RegistryKey& root, const std::wstring& path);
  // Creates the keys along the path; *created tells whether the last one is new.
  static RegistryKey* Create(RegistryKey& root, const std::wstring& path, bool* created);
  static std::wstring Upper(const std::wstring& text);

  // Handles of opened keys map to their full paths.
  HKEY OpenHandle(const std::wstring& path);
  bool PathOfHandle(HKEY key, std::wstring* path);
  bool CloseHandle(HKEY key);

 private:
  RegistryStore() = default;
  LONG Refresh();
  // Reloads the tree when the file (or the path of the file) changed since it was loaded.
  LONG RefreshFromFile();
  LONG Load(const std::string& path);
  LONG Save();

  std::mutex m_mutex;
  RegistryKey m_root;
  std::string m_loadedPath;
  bool m_corrupt = false;
  int m_batchDepth = 0;
  bool m_savePending = false;
  int64_t m_stamp[3] = {-1, -1, -1};  // modification time, size and inode of the file as loaded
  FileChangeWatch m_fileWatch;        // spares reading the file's status while nothing touched it
  uint64_t m_generation = 0;

  std::mutex m_handleMutex;
  std::map<uintptr_t, std::wstring> m_handles;
  uintptr_t m_nextHandle = 0x1000;
};

}  // namespace platform
