#include "host/geodatabase/ConnectionFile.h"

#include "host/data/FileBytes.h"
#include "host/geodatabase/Report.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "host/data/DataInterfaces.h"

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

// The keys a connection file may hold; INSTANCE is the server's port.
constexpr const wchar_t* kKnownKeys[] = {L"SERVER", L"INSTANCE", L"DATABASE", L"USER", L"PASSWORD", L"READONLY"};

bool KnownKey(const std::wstring& key) {
  for (const wchar_t* known : kKnownKeys)
    if (key == known) return true;
  return false;
}

}  // namespace

std::wstring PropertyValue(const ConnectionProperties& properties, const wchar_t* name) {
  for (const auto& [key, value] : properties)
    if (key == name) return value;
  return {};
}

namespace {

bool PlainName(const std::wstring& value) {
  for (wchar_t c : value)
    if (!(iswalnum(c) || c == L'.' || c == L'_' || c == L'-' || c == L':' || c == L'@')) return false;
  return true;
}

}  // namespace

HRESULT CheckConnectionValues(const ConnectionProperties& properties) {
  auto refuse = [](const wchar_t* key) {
    return Report(kSource, IID_IWorkspaceFactory, E_INVALIDARG,
                  std::wstring(L"The connection property ") + key + L" holds characters a server connection cannot take.");
  };
  for (const wchar_t* key : {L"SERVER", L"DATABASE", L"USER"})
    if (!PlainName(PropertyValue(properties, key))) return refuse(key);
  for (wchar_t c : PropertyValue(properties, L"INSTANCE"))
    if (c < L'0' || c > L'9') return refuse(L"INSTANCE");
  // The password is handed over encoded (PostgresConnectionText), whatever it holds.
  return S_OK;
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
  // As the file gives it, and as the connection text carries it.
  for (const std::wstring& form : {password, platform::WidenUtf8(UriValue(password))})
    for (size_t at = text.find(form); at != std::wstring::npos; at = text.find(form, at + 3))
      text.replace(at, form.size(), L"***");
  return text;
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
    const std::wstring key = Upper(Trim(line.substr(0, equals)));
    // A misspelt key would be passed over, and the connection made without what it was meant to give.
    if (!KnownKey(key))
      return Report(kSource, IID_IWorkspaceFactory, E_FAIL,
                    L"The connection file \"" + path + L"\" holds the key " + key +
                        L", which is none of SERVER, INSTANCE (the port), DATABASE, USER, PASSWORD and READONLY.");
    if (!PropertyValue(read, key.c_str()).empty())
      return Report(kSource, IID_IWorkspaceFactory, E_FAIL,
                    L"The connection file \"" + path + L"\" gives the key " + key + L" twice.");
    read.emplace_back(key, Trim(line.substr(equals + 1)));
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
  std::string text = "PG:postgresql://";
  char separator = '?';
  for (const auto& [property, keyword] : keywords) {
    std::wstring value = PropertyValue(properties, property);
    if (value.empty()) continue;
    text += separator + std::string(keyword) + "=" + UriValue(value);
    separator = '&';
  }
  return text;
}

}  // namespace hostgeodatabase
