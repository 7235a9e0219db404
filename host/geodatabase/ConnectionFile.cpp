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

namespace {

bool PlainName(const std::wstring& value) {
  for (wchar_t c : value)
    if (!(iswalnum(c) || c == L'.' || c == L'_' || c == L'-' || c == L':' || c == L'@')) return false;
  return true;
}

std::wstring LowerAscii(std::wstring text) {
  for (wchar_t& c : text)
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  return text;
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
  // The driver looks for its own options in the whole connection text, quoted values included.
  const std::wstring password = PropertyValue(properties, L"PASSWORD");
  for (wchar_t c : password)
    if (c < 0x20 || c == 0x7f) return refuse(L"PASSWORD");
  const std::wstring lower = LowerAscii(password);
  for (const wchar_t* option : {L"tables=", L"schemas=", L"active_schema="})
    if (lower.find(option) != std::wstring::npos) return refuse(L"PASSWORD");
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
  for (size_t at = text.find(password); at != std::wstring::npos; at = text.find(password, at + 3))
    text.replace(at, password.size(), L"***");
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
