#include "host/geodatabase/ConnectionFile.h"

#include "host/data/FileBytes.h"
#include "host/geodatabase/Report.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/Kernel.h"

namespace hostgeodatabase {

namespace {

constexpr const wchar_t* kSource = L"KvxWorkspaceFactory";

std::wstring Trim(const std::wstring& text) {
  size_t begin = text.find_first_not_of(L" \t\r");
  if (begin == std::wstring::npos) return {};
  size_t end = text.find_last_not_of(L" \t\r");
  return text.substr(begin, end - begin + 1);
}

std::wstring Upper(std::wstring text) {
  for (wchar_t& c : text) c = platform::ToUpper(c);
  return text;
}

// A libpq keyword value: in single quotes, with backslashes and quotes escaped.
std::string Literal(const std::wstring& value) {
  std::string quoted = "'";
  for (char c : platform::NarrowUtf8(value)) {
    if (c == '\\' || c == '\'') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

}  // namespace

std::wstring PropertyValue(const ConnectionProperties& properties, const wchar_t* name) {
  for (const auto& [key, value] : properties)
    if (key == name) return value;
  return {};
}

HRESULT ReadConnectionFile(const std::wstring& path, ConnectionProperties* properties) {
  std::vector<uint8_t> bytes;
  HRESULT hr = hostdata::ReadFileBytes(path, &bytes, kSource);
  if (FAILED(hr)) return hr;
  std::wstring text = platform::WidenUtf8(std::string(bytes.begin(), bytes.end()));
  ConnectionProperties read;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(L'\n', start);
    if (end == std::wstring::npos) end = text.size();
    std::wstring line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line[0] == L'#') continue;
    size_t equals = line.find(L'=');
    if (equals == std::wstring::npos || equals == 0)
      return Report(kSource, IID_IWorkspaceFactory, E_FAIL, L"The connection file \"" + path + L"\" holds a line that is not NAME=value.");
    read.emplace_back(Upper(Trim(line.substr(0, equals))), Trim(line.substr(equals + 1)));
  }
  if (PropertyValue(read, L"DATABASE").empty())
    return Report(kSource, IID_IWorkspaceFactory, E_FAIL, L"The connection file \"" + path + L"\" names no DATABASE.");
  *properties = std::move(read);
  return S_OK;
}

HRESULT ConnectionFileText(const ConnectionProperties& properties, std::string* text) {
  text->clear();
  for (const auto& [key, value] : properties) {
    if (key.empty() || key.find_first_of(L"=\r\n#") != std::wstring::npos || value.find_first_of(L"\r\n") != std::wstring::npos)
      return Report(kSource, IID_IWorkspaceFactory, E_INVALIDARG, L"A connection property cannot be written as one line.");
    *text += platform::NarrowUtf8(key) + "=" + platform::NarrowUtf8(value) + "\n";
  }
  return S_OK;
}

std::string PostgresConnectionText(const ConnectionProperties& properties) {
  const std::pair<const wchar_t*, const char*> keywords[] = {
      {L"SERVER", "host"}, {L"INSTANCE", "port"}, {L"DATABASE", "dbname"}, {L"USER", "user"}, {L"PASSWORD", "password"}};
  std::string text = "PG:";
  for (const auto& [property, keyword] : keywords) {
    std::wstring value = PropertyValue(properties, property);
    if (value.empty()) continue;
    if (text.size() > 3) text += ' ';
    text += std::string(keyword) + "=" + Literal(value);
  }
  return text;
}

}  // namespace hostgeodatabase
