// Whole-file reads and writes for the streams that load from and save to files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/HResult.h"

namespace hostdata {

// The file's bytes; a failure (with error information naming the file) leaves `bytes` untouched.
HRESULT ReadFileBytes(const std::wstring& path, std::vector<uint8_t>* bytes, const wchar_t* source);

// Writes a sibling temporary file and renames it over `path`, so that the file is replaced only once all
// bytes are written; on failure the old file stays as it was.
HRESULT WriteFileAtomically(const std::wstring& path, const uint8_t* data, size_t size, const wchar_t* source);

// A file written under a temporary name beside its target (TemporaryFilePath) and renamed over it by Commit,
// so that a failed or abandoned write leaves the target as it was; the temporary file goes when the object
// does.
class ReplacingFile {
 public:
  explicit ReplacingFile(const std::filesystem::path& target);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Where to write the bytes.
  const std::filesystem::path& Temporary() const { return m_temporary; }
  // Renames the temporary file over the target; false when that fails.
  bool Commit();

 private:
  std::filesystem::path m_target;
  std::filesystem::path m_temporary;
  bool m_committed = false;
};

}  // namespace hostdata
