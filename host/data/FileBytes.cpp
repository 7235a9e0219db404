/*
 * Reads and replaces whole files, turning each system failure into an HRESULT with a text that
 * names the file. A read collects the content in a local vector and hands it over at the end. A
 * write goes through a ReplacingFile: the bytes go to Temporary(), the file is closed, then
 * Commit() renames it. A return before a successful Commit() leaves the destructor to delete the
 * temporary file.
 */
#include "host/data/FileBytes.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "host/data/TemporaryFileName.h"
#include "platform/Kernel.h"
#include "platform/atl/ComError.h"

namespace hostdata {

namespace {

HRESULT FileError(const wchar_t* source, HRESULT hr, const wchar_t* what, const std::wstring& path) {
  std::wstring message = std::wstring(what) + L" \"" + path + L"\".";
  return platform::ReportErrorText(source, IID_NULL, hr, message.c_str());
}

// Whether the system's error of a failed write is that of a full disk (or of a full quota).
bool Full(int error) { return error == ENOSPC || error == EDQUOT; }

}  // namespace

HRESULT ReadFileBytes(const std::wstring& path, std::vector<uint8_t>* bytes, const wchar_t* source) {
  if (!bytes) return E_POINTER;
  if (path.empty()) return platform::ReportErrorText(source, IID_NULL, E_INVALIDARG, L"No file name was given.");
  std::string narrow = platform::NarrowUtf8(path);
  std::error_code ec;
  // The overload with an error code does not throw; a folder or an unreachable path is reported as
  // a missing file too.
  if (!std::filesystem::is_regular_file(narrow, ec)) return FileError(source, HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), L"There is no file", path);
  FILE* file = std::fopen(narrow.c_str(), "rb");
  if (!file) return FileError(source, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), L"Cannot open the file", path);
  std::vector<uint8_t> content;
  uint8_t buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.insert(content.end(), buffer, buffer + got);
  // fread gives 0 both at the end of the file and on an error, so ferror has to tell them apart
  // before the file is closed.
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return FileError(source, STG_E_READFAULT, L"Cannot read the file", path);
  *bytes = std::move(content);
  return S_OK;
}

HRESULT WriteFileAtomically(const std::wstring& path, const uint8_t* data, size_t size, const wchar_t* source) {
  if (path.empty()) return platform::ReportErrorText(source, IID_NULL, E_INVALIDARG, L"No file name was given.");
  ReplacingFile replacing(platform::NarrowUtf8(path));
  FILE* file = std::fopen(replacing.Temporary().c_str(), "wb");
  if (!file)
    return Full(errno) ? FileError(source, STG_E_MEDIUMFULL, L"The disk is full: cannot create the file", path)
                       : FileError(source, HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), L"Cannot create the file", path);
  // Cleared so that a value left by an earlier call cannot be taken for the cause of a failed
  // write.
  errno = 0;
  // With size 0 fwrite is skipped and an empty file results.
  bool failed = size > 0 && std::fwrite(data, 1, size, file) != size;
  int error = failed ? errno : 0;
  // Buffered bytes may reach the disk as late as fclose, so a full disk can first show here. An
  // error already noted from fwrite is kept.
  if (std::fclose(file) != 0) {
    failed = true;
    if (error == 0) error = errno;
  }
  if (Full(error)) return FileError(source, STG_E_MEDIUMFULL, L"The disk is full: cannot write the file", path);
  // The order matters: after a failed write Commit is not called, so a partial file never replaces
  // the target.
  if (failed || !replacing.Commit()) return FileError(source, STG_E_WRITEFAULT, L"Cannot write the file", path);
  return S_OK;
}

ReplacingFile::ReplacingFile(const std::filesystem::path& target)
    : m_target(target), m_temporary(TemporaryFilePath(target, static_cast<long>(getpid()))) {}

ReplacingFile::~ReplacingFile() {
  if (m_committed) return;
  std::error_code ec;
  std::filesystem::remove(m_temporary, ec);
}

bool ReplacingFile::Commit() {
  std::error_code ec;
  std::filesystem::rename(m_temporary, m_target, ec);
  // After a failed rename this stays false, and the destructor removes the temporary file.
  m_committed = !ec;
  return m_committed;
}

}  // namespace hostdata
