#include "platform/Resources.h"

#include <dlfcn.h>

#include <cwchar>

#include "platform/Kernel.h"
#include "platform/ModuleLoader.h"

namespace platform {

const ResourceTable* FindResourceTable(HMODULE module) {
  if (!module) return nullptr;
  void* symbol = nullptr;
  // A table that lives in another library is not this module's.
  if (!OwnSymbol(module, QUOL_RESOURCE_TABLE_SYMBOL, &symbol)) return nullptr;
  return static_cast<const ResourceTable*>(symbol);
}

const ResourceEntry* FindResourceEntry(HMODULE module, ResourceKind kind, uint32_t id) {
  const ResourceTable* table = FindResourceTable(module);
  if (!table) return nullptr;
  for (uint32_t i = 0; i < table->count; ++i)
    if (table->entries[i].kind == kind && table->entries[i].id == id) return &table->entries[i];
  return nullptr;
}

}  // namespace platform

using platform::ResourceEntry;
using platform::ResourceKind;

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  if (!buffer) return 0;
  const ResourceEntry* entry = platform::FindResourceEntry(instance, ResourceKind::String, id);
  if (!entry) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    if (bufferMax > 0) buffer[0] = 0;
    return 0;
  }
  const auto* text = static_cast<const wchar_t*>(entry->data);
  if (bufferMax == 0) {
    *reinterpret_cast<const wchar_t**>(buffer) = text;
    return static_cast<int>(entry->size);
  }
  int n = static_cast<int>(entry->size) < bufferMax - 1 ? static_cast<int>(entry->size) : bufferMax - 1;
  std::wmemcpy(buffer, text, static_cast<size_t>(n));
  buffer[n] = 0;
  return n;
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
  ResourceKind kind;
  if (IS_INTRESOURCE(type)) {
    uintptr_t t = reinterpret_cast<uintptr_t>(type);
    if (t == 2) kind = ResourceKind::Bitmap;
    else if (t == 6) kind = ResourceKind::String;
    else return nullptr;
  } else if (type && lstrcmpiW(type, L"REGISTRY") == 0) {
    kind = ResourceKind::Registry;
  } else {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  uint32_t id = 0;
  if (IS_INTRESOURCE(name)) {
    id = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(name));
  } else if (name && name[0] == L'#') {
    id = static_cast<uint32_t>(std::wcstoul(name + 1, nullptr, 10));
  } else {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const ResourceEntry* entry = platform::FindResourceEntry(module, kind, id);
  if (!entry) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
  if (!resource) return nullptr;
  return const_cast<void*>(reinterpret_cast<const ResourceEntry*>(resource)->data);
}

void* LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
  return resource ? reinterpret_cast<const ResourceEntry*>(resource)->size : 0;
}
