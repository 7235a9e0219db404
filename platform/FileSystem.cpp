/*
 * Carries out Win32-style file calls with POSIX ones, turning wide paths into UTF-8 on the way.
 * Two kinds of handle come out of it: CreateFileW encodes a descriptor in the pointer value, for
 * ReadFile, WriteFile and CloseHandle, while FindFirstFileW returns a heap object that only
 * FindClose may take. Failures mostly leave a Win32 code through SetLastError, often translated
 * from errno.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cwchar>
#include <string>

#include "platform/Kernel.h"

namespace {

// File handles carry the descriptor plus one, so that descriptor 0 is not a null handle.
HANDLE ToHandle(int fd) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd) + 1); }
// Undoes ToHandle: descriptor 3 travels as handle 4 and comes back as 3. Callers rule out null and
// INVALID_HANDLE_VALUE first, since those would give -1 and -2.
int ToDescriptor(HANDLE handle) { return static_cast<int>(reinterpret_cast<intptr_t>(handle) - 1); }

// Its address serves as the find handle. CloseHandle would misread that address as a descriptor
// number.
struct FindHandle {
  bool consumed = false;
};

// Call it straight after the failing call, before anything else can overwrite errno. Codes without
// a case of their own, such as EMFILE, come out as ERROR_INVALID_PARAMETER.
void SetErrorFromErrno() {
  switch (errno) {
    case ENOENT: SetLastError(ERROR_FILE_NOT_FOUND); break;
    case ENOTDIR: SetLastError(ERROR_PATH_NOT_FOUND); break;
    case EACCES: case EPERM: case EROFS: SetLastError(ERROR_ACCESS_DENIED); break;
    case EEXIST: SetLastError(80); break;  // ERROR_FILE_EXISTS
    default: SetLastError(ERROR_INVALID_PARAMETER); break;
  }
}

}  // namespace

HANDLE CreateFileW(LPCWSTR path, DWORD access, DWORD, void*, DWORD creation, DWORD, HANDLE) {
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // Read and write together need O_RDWR, as the POSIX access modes are not bits to be combined.
  // With neither bit set the file is opened for reading.
  int flags = (access & GENERIC_READ) && (access & GENERIC_WRITE) ? O_RDWR : (access & GENERIC_WRITE) ? O_WRONLY : O_RDONLY;
  switch (creation) {
    // O_EXCL makes an existing file fail with EEXIST, which is reported as 80; testing and
    // creating are one atomic step.
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  // O_CLOEXEC keeps the descriptor from programs started with exec. The mode matters only for a
  // newly created file, and the umask still trims it.
  int fd = ::open(platform::NarrowUtf8(path).c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetErrorFromErrno();
    return INVALID_HANDLE_VALUE;
  }
  return ToHandle(fd);
}

BOOL ReadFile(HANDLE file, void* buffer, DWORD size, DWORD* read, void*) {
  if (read) *read = 0;
  if (file == INVALID_HANDLE_VALUE || !file || (!buffer && size)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A single read, so fewer bytes than asked may arrive. End of file is a success with a count of
  // 0.
  ssize_t n = ::read(ToDescriptor(file), buffer, size);
  if (n < 0) {
    SetErrorFromErrno();
    return FALSE;
  }
  if (read) *read = static_cast<DWORD>(n);
  return TRUE;
}

BOOL WriteFile(HANDLE file, const void* buffer, DWORD size, DWORD* written, void*) {
  if (written) *written = 0;
  if (file == INVALID_HANDLE_VALUE || !file || (!buffer && size)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  size_t done = 0;
  // write may accept only a part: if 4096 of 10000 bytes go out, the next round offers the other
  // 5904. An interrupted call is repeated, and on an error `written` tells how much got through.
  while (done < size) {
    ssize_t n = ::write(ToDescriptor(file), static_cast<const char*>(buffer) + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastError(ERROR_WRITE_FAULT);
      if (written) *written = static_cast<DWORD>(done);
      return FALSE;
    }
    done += static_cast<size_t>(n);
  }
  if (written) *written = size;
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE || !handle) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return ::close(ToDescriptor(handle)) == 0 ? TRUE : FALSE;
}

BOOL DeleteFileW(LPCWSTR path) {
  if (!path || ::unlink(platform::NarrowUtf8(path).c_str()) != 0) {
    SetErrorFromErrno();
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR path) {
  struct stat st {};
  if (!path || ::stat(platform::NarrowUtf8(path).c_str(), &st) != 0) {
    SetErrorFromErrno();
    return INVALID_FILE_ATTRIBUTES;
  }
  return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

HANDLE FindFirstFileW(LPCWSTR path, WIN32_FIND_DATAW* data) {
  struct stat st {};
  if (!path || !data || ::stat(platform::NarrowUtf8(path).c_str(), &st) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *data = WIN32_FIND_DATAW{};
  data->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  // The 64-bit size is split in two: 5368709120 bytes (5 GiB) give high 1 and low 1073741824.
  data->nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
  data->nFileSizeLow = static_cast<DWORD>(st.st_size);
  // Whole seconds since the Unix epoch, as stat gives them.
  data->ftLastWriteTime = static_cast<int64_t>(st.st_mtime);
  std::wstring name(path);
  size_t slash = name.find_last_of(L'/');
  name = slash == std::wstring::npos ? name : name.substr(slash + 1);
  // A longer name is cut to 259 characters; the zeroed structure supplies the terminator.
  std::wcsncpy(data->cFileName, name.c_str(), MAX_PATH - 1);
  return new FindHandle;
}

BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW*) {
  // An exact path has one match at most, already returned by FindFirstFileW, so a valid handle
  // always ends the search here.
  SetLastError(find && find != INVALID_HANDLE_VALUE ? ERROR_NO_MORE_ITEMS : ERROR_INVALID_HANDLE);
  return FALSE;
}

BOOL FindClose(HANDLE find) {
  if (!find || find == INVALID_HANDLE_VALUE) return FALSE;
  delete static_cast<FindHandle*>(find);
  return TRUE;
}

FILE* _wfopen(const wchar_t* path, const wchar_t* mode) {
  if (!path || !mode) return nullptr;
  return std::fopen(platform::NarrowUtf8(path).c_str(), platform::NarrowUtf8(mode).c_str());
}
