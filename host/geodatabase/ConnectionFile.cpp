#include "host/geodatabase/ConnectionFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "host/data/FileBytes.h"
#include "host/geodatabase/Report.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/CodePages.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "host/data/DataInterfaces.h"

namespace hostgeodatabase {

namespace {

constexpr const wchar_t* kSource = L"KvxWorkspaceFactory";
// A connection file holds a few lines; one larger is some other file.
constexpr uintmax_t kLargestConnectionFile = 64 * 1024;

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

// A value of a libpq connection URI: every byte outside the unreserved ones written as %XX, so that no value can
// end its parameter, add one or read as an option of the driver, whichever characters it holds.
std::string UriValue(const std::wstring& value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char c : platform::NarrowUtf8(value)) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || byte == '.' ||
        byte == '_' || byte == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0xF];
    }
  }
  return encoded;
}

// The keys a connection file may hold; INSTANCE is the server's port, TIMEOUT the seconds to wait for its answer.
constexpr const wchar_t* kKnownKeys[] = {L"SERVER",   L"INSTANCE", L"DATABASE", L"USER",
                                         L"PASSWORD", L"READONLY", L"TIMEOUT"};

bool KnownKey(const std::wstring& key) {
  for (const wchar_t* known : kKnownKeys)
    if (key == known) return true;
  return false;
}

// A whole number from `least` to `most` written in digits alone; none otherwise.
std::optional<long> NumberIn(const std::wstring& value, long least, long most) {
  if (value.empty() || value.size() > 9) return std::nullopt;
  long number = 0;
  for (wchar_t c : value) {
    if (c < L'0' || c > L'9') return std::nullopt;
    number = number * 10 + (c - L'0');
  }
  if (number < least || number > most) return std::nullopt;
  return number;
}

// What is wrong with the value of the key, "" when nothing is: a port, a time and READONLY have their forms; the
// other values are handed over percent-encoded whatever they hold. Names the value, which is never the password.
std::wstring ValueProblem(const std::wstring& key, const std::wstring& value) {
  // A line TIMEOUT= is a time meant and not given: taken as none, the run would wait as libpq says.
  if (key == L"TIMEOUT" && value.empty())
    return L"TIMEOUT with no value: it is a number of seconds from " + std::to_wstring(kLeastTimeoutSeconds) +
           L" to " + std::to_wstring(kMostTimeoutSeconds) + L", or the line is left out";
  if (value.empty()) return {};
  const std::wstring given = L" as \"" + value + L"\"";
  if (key == L"INSTANCE" && !NumberIn(value, 1, 65535))
    return L"INSTANCE (the port)" + given + L", which is no port: a port is a number from 1 to 65535";
  if (key == L"TIMEOUT" && !NumberIn(value, kLeastTimeoutSeconds, kMostTimeoutSeconds))
    return L"TIMEOUT" + given + L", which is no time to wait: it is a number of seconds from " +
           std::to_wstring(kLeastTimeoutSeconds) + L" to " + std::to_wstring(kMostTimeoutSeconds);
  if (key == L"READONLY" && !ReadOnlyValue(value)) return L"READONLY" + given + L", which is neither TRUE nor FALSE";
  return {};
}

}  // namespace

std::wstring PropertyValue(const ConnectionProperties& properties, const wchar_t* name) {
  for (const auto& [key, value] : properties)
    if (key == name) return value;
  return {};
}

std::optional<bool> ReadOnlyValue(const std::wstring& value) {
  if (value.empty() || value == L"0" || lstrcmpiW(value.c_str(), L"FALSE") == 0) return false;
  if (value == L"1" || lstrcmpiW(value.c_str(), L"TRUE") == 0) return true;
  return std::nullopt;
}

HRESULT CheckConnectionValues(const ConnectionProperties& properties) {
  for (const auto& [key, value] : properties)
    if (const std::wstring problem = ValueProblem(key, value); !problem.empty())
      return Report(kSource, IID_IWorkspaceFactory, E_INVALIDARG, L"The connection gives " + problem + L".");
  // libpq's own setting holds where the connection gives no TIMEOUT; libpq would refuse it in its own words.
  const EnvironmentTimeout environment = EnvironmentConnectTimeout();
  if (PropertyValue(properties, L"TIMEOUT").empty() && environment.given && !environment.seconds)
    return Report(kSource, IID_IWorkspaceFactory, E_INVALIDARG,
                  L"The environment's PGCONNECT_TIMEOUT is \"" + platform::WidenUtf8(environment.text) +
                      L"\", which is no time to wait for the server: it is a number of seconds.");
  return S_OK;
}

long ConnectTimeoutSeconds(const ConnectionProperties& properties) {
  if (const std::optional<long> given = NumberIn(PropertyValue(properties, L"TIMEOUT"), kLeastTimeoutSeconds,
                                                  kMostTimeoutSeconds))
    return *given;
  const EnvironmentTimeout environment = EnvironmentConnectTimeout();
  // libpq's 0 (or less) waits without end, which no run does; libpq waits at least 2 seconds.
  if (environment.given && environment.seconds && *environment.seconds > 0)
    return std::max(*environment.seconds, kLeastTimeoutSeconds);
  return kDefaultTimeoutSeconds;
}

EnvironmentTimeout EnvironmentConnectTimeout() {
  EnvironmentTimeout read;
  const char* text = std::getenv("PGCONNECT_TIMEOUT");
  if (!text || !*text) return read;
  read.given = true;
  read.text = text;
  // As libpq reads it: a whole number, blanks around it allowed.
  errno = 0;
  char* end = nullptr;
  const long seconds = std::strtol(text, &end, 10);
  while (end && *end && std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (end != text && end && !*end && errno == 0) read.seconds = std::max(0L, seconds);
  return read;
}

std::wstring WaitDescription(const ConnectionProperties& properties) {
  const long seconds = ConnectTimeoutSeconds(properties);
  std::wstring text = std::to_wstring(seconds) + L" seconds";
  const EnvironmentTimeout environment = EnvironmentConnectTimeout();
  if (!PropertyValue(properties, L"TIMEOUT").empty() || !environment.given || !environment.seconds) return text;
  const std::wstring given = L"PGCONNECT_TIMEOUT=" + Trim(platform::WidenUtf8(environment.text));
  if (*environment.seconds == 0)
    return text + L"; " + given + L", which libpq reads as no limit, waits " + text + L" here";
  if (*environment.seconds < seconds) return text + L"; " + given + L" waits libpq's least, " + text;
  return text;
}

int ServerPort(const ConnectionProperties& properties) {
  if (const std::optional<long> port = NumberIn(PropertyValue(properties, L"INSTANCE"), 1, 65535)) return *port;
  const char* environment = std::getenv("PGPORT");
  const std::optional<long> port = environment ? NumberIn(platform::WidenUtf8(environment), 1, 65535) : std::nullopt;
  return port ? static_cast<int>(*port) : 5432;
}

std::wstring ServerDescription(const ConnectionProperties& properties) {
  std::wstring server = PropertyValue(properties, L"SERVER");
  if (server.empty()) server = L"the local server";
  const std::wstring port = PropertyValue(properties, L"INSTANCE");
  std::wstring text = L"The server's database " + PropertyValue(properties, L"DATABASE") + L" on " + server;
  if (!port.empty()) text += L":" + port;
  const std::wstring user = PropertyValue(properties, L"USER");
  if (!user.empty()) text += L" as " + user;
  return text;
}

std::wstring WithoutPassword(std::wstring text, const ConnectionProperties& properties) {
  const std::wstring password = PropertyValue(properties, L"PASSWORD");
  if (password.empty()) return text;
  // Where the password stands as itself: the value of a connection text's password keyword, as the file gives
  // it, quoted, or encoded as the connection text carries it. Elsewhere the same letters are the server's words
  // (a password "e" or "127", or the user's name), and masks there would tell the password by where they stand.
  const std::wstring forms[] = {L"'" + password + L"'", password, platform::WidenUtf8(UriValue(password))};
  constexpr std::wstring_view kKeyword = L"password=";
  for (size_t at = 0; at + kKeyword.size() <= text.size(); ++at) {
    if (lstrcmpiW(text.substr(at, kKeyword.size()).c_str(), std::wstring(kKeyword).c_str()) != 0) continue;
    at += kKeyword.size();
    for (const std::wstring& form : forms)
      if (text.compare(at, form.size(), form) == 0) {
        text.replace(at, form.size(), L"***");
        break;
      }
  }
  return text;
}

HRESULT ServerFailureOf(const std::wstring& words) {
  auto holds = [&](const wchar_t* part) { return words.find(part) != std::wstring::npos; };
  // libpq's words for a server that answered and refused.
  for (const wchar_t* refusal : {L"password authentication failed", L"no password supplied", L"does not exist",
                                 L"pg_hba.conf", L"authentication failed"})
    if (holds(refusal)) return VEXO_E_SERVER_REFUSED;
  if (holds(L"timeout expired")) return VEXO_E_SERVER_SILENT;
  // A connection closed under the driver, by the server, by something between or by its stop.
  for (const wchar_t* lost : {L"server closed the connection unexpectedly", L"no connection to the server",
                              L"could not receive data from server", L"could not send data to server",
                              L"terminating connection", L"connection to server was lost", L"SSL SYSCALL error"})
    if (holds(lost)) return VEXO_E_SERVER_LOST;
  // Words of a listener that is no PostgreSQL server.
  for (const wchar_t* foreign : {L"expected authentication request from server", L"invalid response to SSL",
                                 L"received invalid response", L"unexpected message from server",
                                 L"lost synchronization with server", L"invalid message"})
    if (holds(foreign)) return VEXO_E_SERVER_FOREIGN;
  for (const wchar_t* unreached : {L"Connection refused", L"could not translate host name", L"No route to host",
                                   L"Network is unreachable", L"could not connect", L"Is the server running"})
    if (holds(unreached)) return VEXO_E_SERVER_UNREACHABLE;
  return E_FAIL;
}

HRESULT ToPropertySet(const ConnectionProperties& properties, IPropertySet** set) {
  CComPtr<IPropertySet> created;
  HRESULT hr = platform::CreateAndRun(CLSID_PropertySet, IID_IPropertySet, reinterpret_cast<void**>(&created));
  for (size_t i = 0; SUCCEEDED(hr) && i < properties.size(); ++i)
    hr = created->SetProperty(CComBSTR(properties[i].first.c_str()), CComVariant(properties[i].second.c_str()));
  if (SUCCEEDED(hr)) *set = created.Detach();
  return hr;
}

HRESULT FromPropertySet(IPropertySet* set, ConnectionProperties* properties) {
  properties->clear();
  if (!set) return S_OK;
  CComVariant names, values;
  HRESULT hr = set->GetAllProperties(&names, &values);
  if (FAILED(hr)) return hr;
  LONG upper = -1;
  SafeArrayGetUBound(names.parray, 1, &upper);
  for (LONG i = 0; i <= upper; ++i) {
    CComBSTR name;
    CComVariant value, text;
    SafeArrayGetElement(names.parray, &i, &name);
    SafeArrayGetElement(values.parray, &i, &value);
    std::wstring upperName(name.View());
    for (wchar_t& c : upperName) c = platform::ToUpper(c);
    if (SUCCEEDED(VariantChangeType(&text, &value, 0, VT_BSTR)))
      properties->emplace_back(upperName, text.bstrVal ? text.bstrVal : L"");
  }
  return S_OK;
}

namespace {

// A fault of the file, told as a sentence.
HRESULT RefuseFile(std::wstring fault) {
  fault[0] = platform::ToUpper(fault[0]);
  return Report(kSource, IID_IWorkspaceFactory, E_FAIL, fault + L".");
}

std::wstring FileNamed(const std::wstring& path) { return L"the connection file \"" + path + L"\""; }

HRESULT RefuseLarge(const std::wstring& path, uintmax_t size) {
  return RefuseFile(FileNamed(path) + L" is not a connection file: it holds " + std::to_wstring(size) +
                    L" bytes, where a connection file holds a few lines");
}

}  // namespace

HRESULT ReadConnectionFile(const std::wstring& path, ConnectionProperties* properties) {
  // Told before it is read.
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(platform::NarrowUtf8(path), error);
  if (!error && size > kLargestConnectionFile) return RefuseLarge(path, size);
  std::vector<uint8_t> bytes;
  HRESULT hr = hostdata::ReadFileBytes(path, &bytes, kSource);
  if (FAILED(hr)) return hr;
  return ReadConnectionText(std::string(bytes.begin(), bytes.end()), path, properties);
}

HRESULT ReadConnectionText(std::string raw, const std::wstring& path, ConnectionProperties* properties) {
  if (raw.size() > kLargestConnectionFile) return RefuseLarge(path, raw.size());
  const std::wstring file = FileNamed(path);
  // A file read up to a NUL byte would name another database than it holds; UTF-16 holds one in every letter.
  if (const size_t nul = raw.find('\0'); nul != std::string::npos)
    return RefuseFile(file + L" is not a text file: it holds a NUL byte (at byte " + std::to_wstring(nul + 1) +
                      L"), as a file saved as UTF-16 does");
  // As Windows editors save UTF-8.
  if (raw.starts_with("\xEF\xBB\xBF")) raw.erase(0, 3);
  // A line ends at a line feed, a carriage return and line feed, or a carriage return alone (as old editors end
  // it), which would else run two lines into one value.
  for (size_t at = raw.find('\r'); at != std::string::npos; at = raw.find('\r', at)) {
    if (at + 1 < raw.size() && raw[at + 1] == '\n') raw.erase(at, 1);
    else raw[at] = '\n';
  }
  ConnectionProperties read;
  std::vector<size_t> lineOf;  // the line of each property read
  size_t start = 0;
  for (size_t number = 1; start <= raw.size(); ++number) {
    size_t end = raw.find('\n', start);
    if (end == std::string::npos) end = raw.size();
    const std::string bytesOfLine = raw.substr(start, end - start);
    start = end + 1;
    const std::wstring line = Trim(platform::WidenUtf8(bytesOfLine));
    const std::wstring where = L"line " + std::to_wstring(number) + L" of " + file;
    if (!platform::IsUtf8(bytesOfLine)) return RefuseFile(where + L" holds bytes that are not UTF-8 text");
    if (line.empty() || line[0] == L'#') continue;
    const size_t equals = line.find(L'=');
    if (equals == std::wstring::npos || equals == 0) return RefuseFile(where + L" is not NAME=value");
    const std::wstring key = Upper(Trim(line.substr(0, equals)));
    const std::wstring value = Trim(line.substr(equals + 1));
    // A misspelt key would be passed over, and the connection made without what it was meant to give.
    if (!KnownKey(key))
      return RefuseFile(where + L" gives the key " + key +
                        L", which is none of SERVER, INSTANCE (the port), DATABASE, USER, PASSWORD, READONLY and "
                        L"TIMEOUT");
    // Either value could be the one meant: the file says two things.
    for (size_t i = 0; i < read.size(); ++i)
      if (read[i].first == key)
        return RefuseFile(L"lines " + std::to_wstring(lineOf[i]) + L" and " + std::to_wstring(number) + L" of " +
                          file + L" both give the key " + key);
    if (const std::wstring problem = ValueProblem(key, value); !problem.empty())
      return RefuseFile(where + L" gives " + problem);
    read.emplace_back(key, value);
    lineOf.push_back(number);
  }
  if (PropertyValue(read, L"DATABASE").empty()) return RefuseFile(file + L" names no DATABASE");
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
  std::string text = "PG:postgresql://";
  char separator = '?';
  for (const auto& [property, keyword] : keywords) {
    std::wstring value = PropertyValue(properties, property);
    if (value.empty()) continue;
    text += separator + std::string(keyword) + "=" + UriValue(value);
    separator = '&';
  }
  // Without it libpq waits for a server that took the connection and never answers without end; its own
  // PGCONNECT_TIMEOUT holds when the file gives no TIMEOUT, unless it is one of no limit.
  const EnvironmentTimeout environment = EnvironmentConnectTimeout();
  const bool libpqBounds = environment.given && environment.seconds && *environment.seconds > 0;
  if (!PropertyValue(properties, L"TIMEOUT").empty() || !libpqBounds)
    text += separator + std::string("connect_timeout=") + std::to_string(ConnectTimeoutSeconds(properties));
  return text;
}

}  // namespace hostgeodatabase
