#include "platform/RegistryStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Kernel.h"
#include "platform/Registry.h"

namespace platform {

namespace {

constexpr char kFileHeader[] = "quol-registry 1";

// The lookup sequences of this thread: how deep they nest, and whether the file was checked in the outermost.
thread_local int t_lookupDepth = 0;
thread_local bool t_lookupChecked = false;
thread_local uint64_t t_lookupGeneration = 0;  // the tree's generation at this thread's last look in a sequence

std::string RegistryPath() {
  if (const char* path = std::getenv("QUOL_REGISTRY"); path && *path) return path;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.quol/registry";
}

// Text form of a string: quoted, with \\, \", \n, \r, \t and \uXXXXXX escapes for control characters.
std::string Quote(const std::wstring& text) {
  std::wstring escaped = L"\"";
  for (wchar_t c : text) {
    switch (c) {
      case L'\\': escaped += L"\\\\"; break;
      case L'"': escaped += L"\\\""; break;
      case L'\n': escaped += L"\\n"; break;
      case L'\r': escaped += L"\\r"; break;
      case L'\t': escaped += L"\\t"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          wchar_t buffer[16];
          std::swprintf(buffer, 16, L"\\u%06X", static_cast<unsigned>(c));
          escaped += buffer;
        } else {
          escaped.push_back(c);
        }
    }
  }
  escaped += L"\"";
  return NarrowUtf8(escaped);
}

class LineReader {
 public:
  explicit LineReader(const std::string& line) : m_text(WidenUtf8(line)) {}
  bool AtEnd() {
    SkipSpace();
    return m_pos >= m_text.size();
  }
  bool Word(std::wstring* word) {
    SkipSpace();
    size_t start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] != L' ' && m_text[m_pos] != L'"') ++m_pos;
    *word = m_text.substr(start, m_pos - start);
    return !word->empty();
  }
  bool Quoted(std::wstring* out) {
    SkipSpace();
    if (m_pos >= m_text.size() || m_text[m_pos] != L'"') return false;
    ++m_pos;
    out->clear();
    while (m_pos < m_text.size() && m_text[m_pos] != L'"') {
      wchar_t c = m_text[m_pos++];
      if (c != L'\\') {
        out->push_back(c);
        continue;
      }
      if (m_pos >= m_text.size()) return false;
      wchar_t e = m_text[m_pos++];
      switch (e) {
        case L'\\': out->push_back(L'\\'); break;
        case L'"': out->push_back(L'"'); break;
        case L'n': out->push_back(L'\n'); break;
        case L'r': out->push_back(L'\r'); break;
        case L't': out->push_back(L'\t'); break;
        case L'u': {
          if (m_pos + 6 > m_text.size()) return false;
          wchar_t* end = nullptr;
          std::wstring hex = m_text.substr(m_pos, 6);
          unsigned long v = std::wcstoul(hex.c_str(), &end, 16);
          if (end != hex.c_str() + 6) return false;
          out->push_back(static_cast<wchar_t>(v));
          m_pos += 6;
          break;
        }
        default: return false;
      }
    }
    if (m_pos >= m_text.size()) return false;
    ++m_pos;
    return true;
  }

 private:
  void SkipSpace() {
    while (m_pos < m_text.size() && m_text[m_pos] == L' ') ++m_pos;
  }
  std::wstring m_text;
  size_t m_pos = 0;
};

std::vector<uint8_t> WideBytes(const std::wstring& text) {
  std::vector<uint8_t> bytes((text.size() + 1) * sizeof(wchar_t));
  std::memcpy(bytes.data(), text.c_str(), bytes.size());
  return bytes;
}

std::wstring BytesToWide(const std::vector<uint8_t>& data) {
  std::wstring text(data.size() / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
  while (!text.empty() && text.back() == 0) text.pop_back();
  return text;
}

bool ParseValue(LineReader& reader, RegistryValue* value) {
  std::wstring name, type;
  if (!reader.Quoted(&name) || !reader.Word(&type)) return false;
  value->name = name;
  if (type == L"sz" || type == L"expand") {
    std::wstring text;
    if (!reader.Quoted(&text)) return false;
    value->type = type == L"sz" ? REG_SZ : REG_EXPAND_SZ;
    value->data = WideBytes(text);
  } else if (type == L"multi") {
    value->type = REG_MULTI_SZ;
    std::wstring all, item;
    while (!reader.AtEnd()) {
      if (!reader.Quoted(&item)) return false;
      all += item;
      all.push_back(0);
    }
    all.push_back(0);
    value->data.resize(all.size() * sizeof(wchar_t));
    std::memcpy(value->data.data(), all.data(), value->data.size());
  } else if (type == L"dword" || type == L"qword") {
    std::wstring number;
    if (!reader.Word(&number)) return false;
    wchar_t* end = nullptr;
    unsigned long long v = std::wcstoull(number.c_str(), &end, 10);
    if (*end) return false;
    value->type = type == L"dword" ? REG_DWORD : REG_QWORD;
    size_t size = type == L"dword" ? 4 : 8;
    value->data.resize(size);
    std::memcpy(value->data.data(), &v, size);
  } else if (type == L"binary") {
    std::wstring hex;
    reader.Word(&hex);
    if (hex.size() % 2) return false;
    value->type = REG_BINARY;
    value->data.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
      wchar_t* end = nullptr;
      std::wstring pair = hex.substr(i, 2);
      unsigned long b = std::wcstoul(pair.c_str(), &end, 16);
      if (end != pair.c_str() + 2) return false;
      value->data.push_back(static_cast<uint8_t>(b));
    }
  } else {
    return false;
  }
  return reader.AtEnd();
}

void WriteKey(std::ostream& out, const RegistryKey& key, const std::wstring& path) {
  if (!path.empty()) {
    out << "key " << Quote(path) << "\n";
    for (const auto& [upper, value] : key.values) {
      out << "value " << Quote(value.name) << ' ';
      switch (value.type) {
        case REG_SZ: out << "sz " << Quote(BytesToWide(value.data)); break;
        case REG_EXPAND_SZ: out << "expand " << Quote(BytesToWide(value.data)); break;
        case REG_MULTI_SZ: {
          out << "multi";
          std::wstring all(value.data.size() / sizeof(wchar_t), L'\0');
          std::memcpy(all.data(), value.data.data(), all.size() * sizeof(wchar_t));
          size_t start = 0;
          for (size_t i = 0; i < all.size(); ++i) {
            if (all[i] == 0) {
              if (i == start) break;
              out << ' ' << Quote(all.substr(start, i - start));
              start = i + 1;
            }
          }
          break;
        }
        case REG_DWORD: case REG_QWORD: {
          unsigned long long v = 0;
          std::memcpy(&v, value.data.data(), std::min<size_t>(value.data.size(), 8));
          out << (value.type == REG_DWORD ? "dword " : "qword ") << v;
          break;
        }
        default: {
          out << "binary ";
          char hex[3];
          for (uint8_t b : value.data) {
            std::snprintf(hex, 3, "%02x", b);
            out << hex;
          }
        }
      }
      out << "\n";
    }
  }
  for (const auto& [upper, child] : key.children)
    WriteKey(out, *child, path.empty() ? child->name : path + L"\\" + child->name);
}

std::vector<std::wstring> SplitPath(const std::wstring& path) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(L'\\', start);
    if (end == std::wstring::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

RegistryStore& RegistryStore::Instance() {
  static RegistryStore* store = new RegistryStore;  // used until the process ends
  return *store;
}

std::wstring RegistryStore::Upper(const std::wstring& text) {
  std::wstring upper(text);
  for (wchar_t& c : upper) c = ToUpper(c);
  return upper;
}

RegistryKey* RegistryStore::Find(RegistryKey& root, const std::wstring& path) {
  RegistryKey* key = &root;
  for (const std::wstring& part : SplitPath(path)) {
    auto it = key->children.find(Upper(part));
    if (it == key->children.end()) return nullptr;
    key = it->second.get();
  }
  return key;
}

RegistryKey* RegistryStore::Create(RegistryKey& root, const std::wstring& path, bool* created) {
  RegistryKey* key = &root;
  *created = false;
  for (const std::wstring& part : SplitPath(path)) {
    auto& slot = key->children[Upper(part)];
    if (!slot) {
      slot = std::make_unique<RegistryKey>();
      slot->name = part;
      *created = true;
    } else {
      *created = false;
    }
    key = slot.get();
  }
  return key;
}

void RegistryStore::BeginBatch() {
  std::lock_guard<std::mutex> lock(m_mutex);
  ++m_batchDepth;
}

LONG RegistryStore::EndBatch() {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_batchDepth > 0) --m_batchDepth;
  if (m_batchDepth > 0 || !m_savePending) return ERROR_SUCCESS;
  m_savePending = false;
  return Save();
}

LONG RegistryStore::Generation(uint64_t* generation) {
  std::lock_guard<std::mutex> lock(m_mutex);
  const LONG status = Refresh();
  *generation = m_generation;
  return status;
}

void RegistryStore::BeginLookups() {
  if (t_lookupDepth++ == 0) t_lookupChecked = false;
}

void RegistryStore::EndLookups() {
  if (t_lookupDepth > 0) --t_lookupDepth;
}

LONG RegistryStore::Refresh() {
  if (m_savePending) return ERROR_SUCCESS;  // unsaved changes of a batch are the current state
  // Within a lookup sequence, once checked, the tree stands as long as nothing reloaded or changed it.
  if (t_lookupDepth > 0 && t_lookupChecked && t_lookupGeneration == m_generation)
    return m_corrupt ? ERROR_BADDB : ERROR_SUCCESS;
  const LONG status = RefreshFromFile();
  if (t_lookupDepth > 0) t_lookupGeneration = m_generation;
  return status;
}

LONG RegistryStore::RefreshFromFile() {
  std::string path = RegistryPath();
  if (t_lookupDepth > 0) {
    if (t_lookupChecked && path == m_loadedPath) return m_corrupt ? ERROR_BADDB : ERROR_SUCCESS;
    t_lookupChecked = true;
  }
  // Set up before the status is read, so that a change after the read is seen at the next look.
  if (m_fileWatch.Unchanged(path) && path == m_loadedPath) return m_corrupt ? ERROR_BADDB : ERROR_SUCCESS;
  struct stat st {};
  bool exists = ::stat(path.c_str(), &st) == 0;
  int64_t stamp[3] = {-1, -1, -1};
  if (exists) {
    stamp[0] = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp[1] = st.st_size;
    stamp[2] = static_cast<int64_t>(st.st_ino);
  }
  if (path == m_loadedPath && std::equal(stamp, stamp + 3, m_stamp)) return m_corrupt ? ERROR_BADDB : ERROR_SUCCESS;
  m_fileWatch.Changed();
  m_root = RegistryKey{};
  ++m_generation;
  m_loadedPath = path;
  std::copy(stamp, stamp + 3, m_stamp);
  m_corrupt = false;
  if (!exists) return ERROR_SUCCESS;
  LONG status = Load(path);
  if (status != ERROR_SUCCESS) {
    m_root = RegistryKey{};
    m_corrupt = true;
  }
  return status;
}

LONG RegistryStore::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return ERROR_CANTREAD;
  std::string line;
  if (!std::getline(in, line) || line != kFileHeader) return ERROR_BADDB;
  RegistryKey* current = nullptr;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    LineReader reader(line);
    std::wstring verb;
    if (!reader.Word(&verb)) return ERROR_BADDB;
    if (verb == L"key") {
      std::wstring keyPath;
      if (!reader.Quoted(&keyPath) || !reader.AtEnd()) return ERROR_BADDB;
      bool created = false;
      current = Create(m_root, keyPath, &created);
    } else if (verb == L"value") {
      RegistryValue value;
      if (!current || !ParseValue(reader, &value)) return ERROR_BADDB;
      current->values[Upper(value.name)] = value;
    } else {
      return ERROR_BADDB;
    }
  }
  return ERROR_SUCCESS;
}

LONG RegistryStore::Save() {
  if (m_corrupt) return ERROR_BADDB;
  std::filesystem::path path(m_loadedPath);
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ostringstream text;
  text << kFileHeader << "\n";
  WriteKey(text, m_root, L"");
  std::string temp = m_loadedPath + ".tmp." + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return ERROR_CANTWRITE;
    out << text.str();
    if (!out.flush()) return ERROR_CANTWRITE;
  }
  if (std::rename(temp.c_str(), m_loadedPath.c_str()) != 0) {
    std::remove(temp.c_str());
    return ERROR_CANTWRITE;
  }
  m_fileWatch.Changed();
  struct stat st {};
  if (::stat(m_loadedPath.c_str(), &st) == 0) {
    m_stamp[0] = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    m_stamp[1] = st.st_size;
    m_stamp[2] = static_cast<int64_t>(st.st_ino);
  }
  return ERROR_SUCCESS;
}

HKEY RegistryStore::OpenHandle(const std::wstring& path) {
  std::lock_guard<std::mutex> lock(m_handleMutex);
  uintptr_t handle = m_nextHandle++;
  m_handles[handle] = path;
  return reinterpret_cast<HKEY>(handle);
}

bool RegistryStore::PathOfHandle(HKEY key, std::wstring* path) {
  uintptr_t value = reinterpret_cast<uintptr_t>(key);
  static const wchar_t* const kRoots[] = {L"HKEY_CLASSES_ROOT", L"HKEY_CURRENT_USER", L"HKEY_LOCAL_MACHINE",
                                          L"HKEY_USERS"};
  if (value >= 0x80000000u && value <= 0x80000003u) {
    *path = kRoots[value - 0x80000000u];
    return true;
  }
  std::lock_guard<std::mutex> lock(m_handleMutex);
  auto it = m_handles.find(value);
  if (it == m_handles.end()) return false;
  *path = it->second;
  return true;
}

bool RegistryStore::CloseHandle(HKEY key) {
  uintptr_t value = reinterpret_cast<uintptr_t>(key);
  if (value >= 0x80000000u && value <= 0x80000003u) return true;
  std::lock_guard<std::mutex> lock(m_handleMutex);
  return m_handles.erase(value) > 0;
}

}  // namespace platform
