#include "sysdb/generator/ServerConnection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/Automation.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"

namespace sysdb {

namespace {

// The description of the calling thread's error information, or `fallback`.
std::string ErrorText(const char* fallback) {
  CComPtr<IErrorInfo> info;
  CComBSTR description;
  if (GetErrorInfo(0, &info) == S_OK && info) info->GetDescription(&description);
  return description.Length() ? platform::NarrowUtf8(std::wstring(description.View())) : fallback;
}

}  // namespace

ServerConnection::ServerConnection(const std::string& file) {
  if (FAILED(hostgeodatabase::ReadConnectionFile(platform::WidenUtf8(file), &m_properties)) ||
      FAILED(hostgeodatabase::CheckConnectionValues(m_properties)))
    throw std::runtime_error(ErrorText("the connection file cannot be read"));
  m_text = hostgeodatabase::PostgresConnectionText(m_properties);
}

std::string ServerConnection::Description() const {
  return platform::NarrowUtf8(hostgeodatabase::ServerDescription(m_properties));
}

std::string ServerConnection::WithoutPassword(const std::string& message) const {
  return platform::NarrowUtf8(hostgeodatabase::WithoutPassword(platform::WidenUtf8(message), m_properties));
}

void ServerConnection::WriteFile(const std::string& path) const {
  std::string text;
  if (FAILED(hostgeodatabase::ConnectionFileText(m_properties, &text)))
    throw std::runtime_error(ErrorText("the connection cannot be written as a file"));
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  // A file that existed keeps its mode through open: it is narrowed before the password goes in.
  bool written = ::fchmod(fd, 0600) == 0;
  for (size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  const int error = errno;
  written = ::close(fd) == 0 && written;
  if (!written) throw std::runtime_error("cannot write " + path + ": " + std::strerror(error));
}

}  // namespace sysdb
