#include "platform/atl/ComModule.h"

#include "platform/ModuleLoader.h"
#include "platform/Registry.h"

namespace platform {

namespace {

// The class factory of one class-map entry. It does not hold the module; LockServer does.
class ClassFactory final : public IClassFactory {
 public:
  ClassFactory(ComModule* module, HRESULT (*create)(IUnknown*, REFIID, void**)) : m_module(module), m_create(create) {}

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IClassFactory) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(++m_refs); }
  STDMETHOD_(ULONG, Release)() override {
    ULONG count = static_cast<ULONG>(--m_refs);
    if (count == 0) delete this;
    return count;
  }
  STDMETHOD(CreateInstance)(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
    return m_create(outer, iid, object);
  }
  STDMETHOD(LockServer)(BOOL lock) override {
    if (lock) m_module->Lock();
    else m_module->Unlock();
    return S_OK;
  }

 private:
  std::atomic<LONG> m_refs{0};
  ComModule* m_module;
  HRESULT (*m_create)(IUnknown*, REFIID, void**);
};

std::wstring DoubledApostrophes(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) {
    out.push_back(c);
    if (c == L'\'') out.push_back(L'\'');
  }
  return out;
}

}  // namespace

ComModule::ComModule() {
  InitializeCriticalSection(&m_csTypeInfo);
  InitializeCriticalSection(&m_csWindowCreate);
  InitializeCriticalSection(&m_csObjMap);
}

ComModule::~ComModule() {
  DeleteCriticalSection(&m_csTypeInfo);
  DeleteCriticalSection(&m_csWindowCreate);
  DeleteCriticalSection(&m_csObjMap);
}

HRESULT ComModule::Init(std::span<ClassMapEntry> classMap, HINSTANCE instance, const GUID* libid) {
  m_classMap = classMap;
  m_instance = instance;
  m_resourceInstance = instance;
  m_libid = libid;
  for (ClassMapEntry& entry : m_classMap)
    if (entry.objectMain) entry.objectMain(true);
  return S_OK;
}

void ComModule::Term() {
  for (ClassMapEntry& entry : m_classMap) {
    if (entry.objectMain) entry.objectMain(false);
    EnterCriticalSection(&m_csObjMap);
    IUnknown* factory = entry.factory;
    entry.factory = nullptr;
    LeaveCriticalSection(&m_csObjMap);
    if (factory) factory->Release();
  }
}

LONG ComModule::Lock() { return ++m_lockCount; }
LONG ComModule::Unlock() { return --m_lockCount; }

HINSTANCE ComModule::SetResourceInstance(HINSTANCE instance) {
  HINSTANCE old = m_resourceInstance;
  m_resourceInstance = instance;
  return old;
}

std::wstring ComModule::GetModulePath() const {
  wchar_t path[4096];
  DWORD n = GetModuleFileNameW(m_instance, path, 4096);
  return n ? std::wstring(path) : std::wstring();
}

HRESULT ComModule::DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  for (ClassMapEntry& entry : m_classMap) {
    if (*entry.clsid != clsid) continue;
    if (!entry.factory) {
      EnterCriticalSection(&m_csObjMap);
      if (!entry.factory) {  // tested again inside the lock
        auto* factory = new (std::nothrow) ClassFactory(this, entry.createInstance);
        if (factory) {
          factory->AddRef();
          entry.factory = factory;
        }
      }
      LeaveCriticalSection(&m_csObjMap);
      if (!entry.factory) return E_OUTOFMEMORY;
    }
    return entry.factory->QueryInterface(iid, object);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ComModule::DllRegisterServer() {
  RegistryBatch batch;
  for (ClassMapEntry& entry : m_classMap) {
    HRESULT hr = entry.updateRegistry(TRUE);
    if (FAILED(hr)) return hr;
  }
  return batch.End() == ERROR_SUCCESS ? S_OK : REGDB_E_WRITEREGDB;
}

HRESULT ComModule::DllUnregisterServer() {
  RegistryBatch batch;
  for (ClassMapEntry& entry : m_classMap) entry.updateRegistry(FALSE);
  return S_OK;
}

HRESULT ComModule::UpdateRegistryFromResource(UINT id, BOOL doRegister, const RegistryReplacements* extra) {
  RegistryReplacements replacements;
  if (extra) replacements = *extra;
  replacements.emplace(L"Module", DoubledApostrophes(GetModulePath()));
  replacements.emplace(L"OLEMISC", L"0");  // the platform's OLE miscellaneous status
  return RunRegistryResource(m_instance, id, doRegister != FALSE, replacements);
}

}  // namespace platform
