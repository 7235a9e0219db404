#include "platform/Registry.h"

#include <cstring>
#include <cwchar>

#include "platform/RegistryStore.h"

using platform::RegistryKey;
using platform::RegistryStore;

namespace {

bool FullPath(HKEY key, LPCWSTR subKey, std::wstring* path) {
  if (!RegistryStore::Instance().PathOfHandle(key, path)) return false;
  if (subKey && *subKey) *path += L"\\" + std::wstring(subKey);
  return true;
}

LONG CopyOut(const std::vector<uint8_t>& data, BYTE* out, DWORD* size) {
  DWORD needed = static_cast<DWORD>(data.size());
  if (!out) {
    if (size) *size = needed;
    return ERROR_SUCCESS;
  }
  if (!size) return ERROR_INVALID_PARAMETER;
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  std::memcpy(out, data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LONG CopyName(const std::wstring& name, LPWSTR out, DWORD* chars) {
  if (!out || !chars) return ERROR_INVALID_PARAMETER;
  if (*chars <= name.size()) return ERROR_MORE_DATA;
  std::wmemcpy(out, name.c_str(), name.size() + 1);
  *chars = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::wstring path;
  if (!FullPath(key, subKey, &path)) return ERROR_INVALID_HANDLE;
  LONG status = RegistryStore::Instance().Run([&](RegistryKey& root, bool*) {
    return RegistryStore::Find(root, path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
  if (status == ERROR_SUCCESS) *result = RegistryStore::Instance().OpenHandle(path);
  return status;
}

LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, void*, HKEY* result, DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::wstring path;
  if (!FullPath(key, subKey, &path)) return ERROR_INVALID_HANDLE;
  bool created = false;
  LONG status = RegistryStore::Instance().Run([&](RegistryKey& root, bool* changed) {
    RegistryStore::Create(root, path, &created);
    *changed = created;
    return ERROR_SUCCESS;
  });
  if (status != ERROR_SUCCESS) return status;
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *result = RegistryStore::Instance().OpenHandle(path);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  return RegistryStore::Instance().CloseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExW(HKEY key, LPCWSTR name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  std::wstring path;
  if (!FullPath(key, nullptr, &path)) return ERROR_INVALID_HANDLE;
  if (data && !size) return ERROR_INVALID_PARAMETER;
  return RegistryStore::Instance().Run([&](RegistryKey& root, bool*) -> LONG {
    RegistryKey* found = RegistryStore::Find(root, path);
    if (!found) return ERROR_FILE_NOT_FOUND;
    auto it = found->values.find(RegistryStore::Upper(name ? name : L""));
    if (it == found->values.end()) return ERROR_FILE_NOT_FOUND;
    if (type) *type = it->second.type;
    return CopyOut(it->second.data, data, size);
  });
}

LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  std::wstring path;
  if (!FullPath(key, nullptr, &path)) return ERROR_INVALID_HANDLE;
  if (size && !data) return ERROR_INVALID_PARAMETER;
  return RegistryStore::Instance().Run([&](RegistryKey& root, bool* changed) -> LONG {
    RegistryKey* found = RegistryStore::Find(root, path);
    if (!found) return ERROR_FILE_NOT_FOUND;
    platform::RegistryValue value;
    value.name = name ? name : L"";
    value.type = type;
    value.data.assign(data, data + size);
    // A text value always ends in a wide terminator in the tree.
    if ((type == REG_SZ || type == REG_EXPAND_SZ) &&
        (value.data.size() < sizeof(wchar_t) ||
         std::memcmp(value.data.data() + value.data.size() - sizeof(wchar_t), L"", sizeof(wchar_t)) != 0)) {
      value.data.resize((value.data.size() / sizeof(wchar_t) + 1) * sizeof(wchar_t), 0);
    }
    found->values[RegistryStore::Upper(value.name)] = std::move(value);
    *changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR name) {
  std::wstring path;
  if (!FullPath(key, nullptr, &path)) return ERROR_INVALID_HANDLE;
  return RegistryStore::Instance().Run([&](RegistryKey& root, bool* changed) -> LONG {
    RegistryKey* found = RegistryStore::Find(root, path);
    if (!found || found->values.erase(RegistryStore::Upper(name ? name : L"")) == 0) return ERROR_FILE_NOT_FOUND;
    *changed = true;
    return ERROR_SUCCESS;
  });
}

namespace {

LONG DeleteKey(HKEY key, LPCWSTR subKey, bool tree) {
  std::wstring path;
  if (!FullPath(key, subKey, &path)) return ERROR_INVALID_HANDLE;
  return RegistryStore::Instance().Run([&](RegistryKey& root, bool* changed) -> LONG {
    size_t cut = path.rfind(L'\\');
    if (cut == std::wstring::npos) return ERROR_ACCESS_DENIED;  // a root key
    RegistryKey* parent = RegistryStore::Find(root, path.substr(0, cut));
    RegistryKey* target = RegistryStore::Find(root, path);
    if (!parent || !target) return ERROR_FILE_NOT_FOUND;
    if (!tree && !target->children.empty()) return ERROR_ACCESS_DENIED;
    if (tree && !(subKey && *subKey)) {
      target->children.clear();
      target->values.clear();
    } else {
      parent->children.erase(RegistryStore::Upper(path.substr(cut + 1)));
    }
    *changed = true;
    return ERROR_SUCCESS;
  });
}

}  // namespace

LONG RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  return DeleteKey(key, subKey, false);
}

LONG RegDeleteTreeW(HKEY key, LPCWSTR subKey) { return DeleteKey(key, subKey, true); }

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, DWORD* nameChars, DWORD*, LPWSTR, DWORD*, void*) {
  std::wstring path;
  if (!FullPath(key, nullptr, &path)) return ERROR_INVALID_HANDLE;
  return RegistryStore::Instance().Run([&](RegistryKey& root, bool*) -> LONG {
    RegistryKey* found = RegistryStore::Find(root, path);
    if (!found) return ERROR_FILE_NOT_FOUND;
    if (index >= found->children.size()) return ERROR_NO_MORE_ITEMS;
    auto it = found->children.begin();
    std::advance(it, index);
    return CopyName(it->second->name, name, nameChars);
  });
}

LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR name, DWORD* nameChars, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  std::wstring path;
  if (!FullPath(key, nullptr, &path)) return ERROR_INVALID_HANDLE;
  return RegistryStore::Instance().Run([&](RegistryKey& root, bool*) -> LONG {
    RegistryKey* found = RegistryStore::Find(root, path);
    if (!found) return ERROR_FILE_NOT_FOUND;
    if (index >= found->values.size()) return ERROR_NO_MORE_ITEMS;
    auto it = found->values.begin();
    std::advance(it, index);
    LONG status = CopyName(it->second.name, name, nameChars);
    if (status != ERROR_SUCCESS) return status;
    if (type) *type = it->second.type;
    return CopyOut(it->second.data, data, size);
  });
}

namespace platform {

RegistryBatch::RegistryBatch() { RegistryStore::Instance().BeginBatch(); }
RegistryBatch::~RegistryBatch() { End(); }
LONG RegistryBatch::End() {
  if (!m_open) return ERROR_SUCCESS;
  m_open = false;
  return RegistryStore::Instance().EndBatch();
}

RegistryLookups::RegistryLookups() { RegistryStore::BeginLookups(); }
RegistryLookups::~RegistryLookups() { RegistryStore::EndLookups(); }

LONG QueryRegistryText(HKEY root, const wchar_t* path, const wchar_t* name, std::wstring* value) {
  std::wstring full;
  if (!FullPath(root, path, &full)) return ERROR_INVALID_HANDLE;
  return RegistryStore::Instance().Run([&](RegistryKey& tree, bool*) -> LONG {
    RegistryKey* key = RegistryStore::Find(tree, full);
    if (!key) return ERROR_FILE_NOT_FOUND;
    auto it = key->values.find(RegistryStore::Upper(name ? name : L""));
    if (it == key->values.end() || (it->second.type != REG_SZ && it->second.type != REG_EXPAND_SZ))
      return ERROR_FILE_NOT_FOUND;
    const std::vector<uint8_t>& data = it->second.data;
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    while (!text.empty() && text.back() == 0) text.pop_back();
    *value = text;
    return ERROR_SUCCESS;
  });
}

bool ReadRegistryText(HKEY root, const wchar_t* path, const wchar_t* name, std::wstring* value) {
  return QueryRegistryText(root, path, name, value) == ERROR_SUCCESS;
}

}  // namespace platform
