// COM classes: the object root, the interface map, the coclass base and the creators that give a class its
// IUnknown, standalone or aggregated.
//
//   class CFoo : public CComObjectRootEx<CComSingleThreadModel>,
//                public CComCoClass<CFoo, &CLSID_Foo>,
//                public IFoo {
//    public:
//     DECLARE_REGISTRY_RESOURCEID(101)
//     BEGIN_COM_MAP(CFoo)
//       COM_INTERFACE_ENTRY(IFoo)
//     END_COM_MAP()
//     HRESULT FinalConstruct();   // optional; a failure (or an exception) fails the creation
//     void FinalRelease();        // optional
//   };
//
// The interface map is searched in order; IID_IUnknown is answered by the first entry.
#pragma once

#include <atomic>
#include <memory>
#include <new>

#include "platform/Unknown.h"
#include "platform/atl/ComError.h"

namespace platform {

class ComModule;
// The module of the library being built; every library defines it once with QUOL_DEFINE_MODULE.
__attribute__((visibility("hidden"))) ComModule& ThisModule();
// Module lock counting without including the module's header everywhere.
__attribute__((visibility("hidden"))) void LockThisModule();
__attribute__((visibility("hidden"))) void UnlockThisModule();

struct ComMapEntry {
  const IID* iid;                                              // null: any interface (blind entry)
  IUnknown* (*cast)(void* self);                               // plain entry: the interface of `self`
  HRESULT (*func)(void* self, REFIID iid, void** object);      // function entry; S_OK ends the search
};

// Walks an interface map. A plain entry answers its IID; a function entry answers S_OK to end the search,
// anything else to go on (a failure of an entry named for this very IID ends it with E_NOINTERFACE).
PLATFORM_API HRESULT QueryInterfaceFromMap(void* self, const ComMapEntry* entries, REFIID iid, void** object);

}  // namespace platform

class CComSingleThreadModel {
 public:
  static ULONG Increment(LONG* p) { return static_cast<ULONG>(++*p); }
  static ULONG Decrement(LONG* p) { return static_cast<ULONG>(--*p); }
};

class CComMultiThreadModel {
 public:
  static ULONG Increment(LONG* p) { return static_cast<ULONG>(__atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST)); }
  static ULONG Decrement(LONG* p) { return static_cast<ULONG>(__atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST)); }
};

class CComObjectRootBase {
 public:
  HRESULT FinalConstruct() { return S_OK; }
  void FinalRelease() {}
  static void ObjectMain(bool /*starting*/) {}

  // The object's identity: the outer object when aggregated, else its own IUnknown.
  IUnknown* GetControllingUnknown() const { return m_pControllingUnknown; }
  bool IsAggregated() const { return m_pOuterUnknown != nullptr; }

  ULONG OuterAddRef() { return m_pOuterUnknown->AddRef(); }
  ULONG OuterRelease() { return m_pOuterUnknown->Release(); }
  HRESULT OuterQueryInterface(REFIID iid, void** object) { return m_pOuterUnknown->QueryInterface(iid, object); }

  LONG m_dwRef = 0;
  IUnknown* m_pOuterUnknown = nullptr;
  IUnknown* m_pControllingUnknown = nullptr;
};

template <class ThreadModel>
class CComObjectRootEx : public CComObjectRootBase {
 public:
  ULONG InternalAddRef() { return ThreadModel::Increment(&m_dwRef); }
  ULONG InternalRelease() { return ThreadModel::Decrement(&m_dwRef); }
};

#define BEGIN_COM_MAP(Class)                                                                        \
 public:                                                                                            \
  using ComMapClass = Class;                                                                        \
  IUnknown* GetUnknown() { return GetComMapEntries()[0].cast(this); }                               \
  HRESULT _InternalQueryInterface(REFIID iid, void** object) {                                      \
    return ::platform::QueryInterfaceFromMap(this, GetComMapEntries(), iid, object);                \
  }                                                                                                 \
  static const ::platform::ComMapEntry* GetComMapEntries() {                                        \
    static const ::platform::ComMapEntry entries[] = {

#define COM_INTERFACE_ENTRY(I)                                                                      \
  {&uuidof<I>(), [](void* self) -> IUnknown* { return static_cast<I*>(static_cast<ComMapClass*>(self)); }, \
   nullptr},

// Interface I reached through base Via (for an interface inherited along several paths).
#define COM_INTERFACE_ENTRY2(I, Via)                                                                \
  {&uuidof<I>(),                                                                                    \
   [](void* self) -> IUnknown* { return static_cast<I*>(static_cast<Via*>(static_cast<ComMapClass*>(self))); }, \
   nullptr},

// Identifier iid answered by the face I.
#define COM_INTERFACE_ENTRY_IID(iid, I)                                                             \
  {&(iid), [](void* self) -> IUnknown* { return static_cast<I*>(static_cast<ComMapClass*>(self)); }, nullptr},

// Identifier iid answered by the member function `HRESULT func(REFIID, void**)`.
#define COM_INTERFACE_ENTRY_FUNC(iid, func)                                                         \
  {&(iid), nullptr,                                                                                 \
   [](void* self, REFIID i, void** o) -> HRESULT { return static_cast<ComMapClass*>(self)->func(i, o); }},

// Every identifier not answered above offered to the member function `HRESULT func(REFIID, void**)`.
#define COM_INTERFACE_ENTRY_FUNC_BLIND(func)                                                        \
  {nullptr, nullptr,                                                                                \
   [](void* self, REFIID i, void** o) -> HRESULT { return static_cast<ComMapClass*>(self)->func(i, o); }},

// Identifier iid answered by an aggregated inner object held in the IUnknown member `inner`.
#define COM_INTERFACE_ENTRY_AGGREGATE(iid, inner)                                                   \
  {&(iid), nullptr, [](void* self, REFIID i, void** o) -> HRESULT {                                 \
     IUnknown* unknown = static_cast<ComMapClass*>(self)->inner;                                    \
     return unknown ? unknown->QueryInterface(i, o) : E_NOINTERFACE;                                \
   }},

// The interface map of base class Base, searched at this point.
#define COM_INTERFACE_ENTRY_CHAIN(Base)                                                             \
  {nullptr, nullptr, [](void* self, REFIID i, void** o) -> HRESULT {                                \
     HRESULT hr = ::platform::QueryInterfaceFromMap(static_cast<Base*>(static_cast<ComMapClass*>(self)), \
                                                    Base::GetComMapEntries(), i, o);                \
     return hr == S_OK ? S_OK : S_FALSE;                                                            \
   }},

#define END_COM_MAP()                                                                               \
  {nullptr, nullptr, nullptr}};                                                                     \
  return entries;                                                                                   \
  }                                                                                                 \
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override = 0;                                \
  STDMETHOD_(ULONG, AddRef)() override = 0;                                                         \
  STDMETHOD_(ULONG, Release)() override = 0;

namespace platform {

// Runs FinalConstruct with a temporary reference, so that the object may hand itself out inside it.
template <class Object>
HRESULT RunFinalConstruct(Object* object) {
  object->InternalAddRef();
  HRESULT hr = object->FinalConstruct();
  object->InternalRelease();
  return hr;
}

}  // namespace platform

// A standalone object of class Base.
template <class Base>
class CComObject final : public Base {
 public:
  CComObject() {
    platform::LockThisModule();
    this->m_pControllingUnknown = this->GetUnknown();
  }
  ~CComObject() {
    this->m_dwRef = -(1 << 28);  // guards against re-entry during destruction
    this->FinalRelease();
    platform::UnlockThisModule();
  }
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override { return this->_InternalQueryInterface(iid, object); }
  STDMETHOD_(ULONG, AddRef)() override { return this->InternalAddRef(); }
  STDMETHOD_(ULONG, Release)() override {
    ULONG count = this->InternalRelease();
    if (count == 0) delete this;
    return count;
  }

  // Creates the object with FinalConstruct run and no reference taken.
  static HRESULT CreateInstance(CComObject** out);
};

// Base as the inner part of an aggregate: its IUnknown methods go to the outer object.
template <class Base>
class CComContainedObject : public Base {
 public:
  explicit CComContainedObject(IUnknown* outer) {
    this->m_pOuterUnknown = outer;
    this->m_pControllingUnknown = outer;
  }
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override { return this->OuterQueryInterface(iid, object); }
  STDMETHOD_(ULONG, AddRef)() override { return this->OuterAddRef(); }
  STDMETHOD_(ULONG, Release)() override { return this->OuterRelease(); }
};

// An aggregated object of class Base: its own IUnknown is the non-delegating one the outer object holds.
template <class Base>
class CComAggObject final : public IUnknown {
 public:
  explicit CComAggObject(IUnknown* outer) : m_contained(outer) { platform::LockThisModule(); }
  ~CComAggObject() {
    m_dwRef = -(1 << 28);
    m_contained.FinalRelease();
    platform::UnlockThisModule();
  }
  ULONG InternalAddRef() { return static_cast<ULONG>(++m_dwRef); }
  ULONG InternalRelease() { return static_cast<ULONG>(--m_dwRef); }
  HRESULT FinalConstruct() { return m_contained.FinalConstruct(); }

  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown) {
      *object = static_cast<IUnknown*>(this);
      AddRef();
      return S_OK;
    }
    return m_contained._InternalQueryInterface(iid, object);
  }
  STDMETHOD_(ULONG, AddRef)() override { return InternalAddRef(); }
  STDMETHOD_(ULONG, Release)() override {
    ULONG count = InternalRelease();
    if (count == 0) delete this;
    return count;
  }

 private:
  CComContainedObject<Base> m_contained;
  LONG m_dwRef = 0;
};

namespace platform {

// Turns whatever a constructor or FinalConstruct throws into an HRESULT.
PLATFORM_API HRESULT HResultFromCurrentException();

// Builds a Base standalone or, with an outer object, aggregated; runs FinalConstruct, then asks for `iid`.
// An outer object may only ask for IUnknown (CLASS_E_NOAGGREGATION otherwise). On failure the object is
// destroyed (FinalRelease runs) and the failure returned.
template <class Base>
HRESULT CreateComObject(IUnknown* outer, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
  try {
    if (outer) {
      if constexpr (!Base::kAggregatable) return CLASS_E_NOAGGREGATION;
      std::unique_ptr<CComAggObject<Base>> created(new CComAggObject<Base>(outer));
      HRESULT hr = RunFinalConstruct(created.get());
      if (FAILED(hr)) return hr;
      hr = created->QueryInterface(iid, object);
      if (FAILED(hr)) return hr;
      created.release();
      return hr;
    }
    std::unique_ptr<CComObject<Base>> created(new CComObject<Base>());
    HRESULT hr = RunFinalConstruct(created.get());
    if (FAILED(hr)) return hr;
    hr = created->QueryInterface(iid, object);
    if (FAILED(hr)) return hr;
    created.release();
    return hr;
  } catch (...) {
    return HResultFromCurrentException();
  }
}

}  // namespace platform

template <class Base>
HRESULT CComObject<Base>::CreateInstance(CComObject** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  try {
    std::unique_ptr<CComObject> created(new CComObject());
    HRESULT hr = platform::RunFinalConstruct(created.get());
    if (FAILED(hr)) return hr;
    *out = created.release();
    return S_OK;
  } catch (...) {
    return platform::HResultFromCurrentException();
  }
}

// The class-identifier side of a COM class: creation, registration and error reporting.
template <class T, const CLSID* pclsid>
class CComCoClass {
 public:
  static constexpr bool kAggregatable = true;
  static const CLSID& GetObjectCLSID() { return *pclsid; }
  static HRESULT CreateInstanceForFactory(IUnknown* outer, REFIID iid, void** object) {
    return platform::CreateComObject<T>(outer, iid, object);
  }
  template <class Q>
  static HRESULT CreateInstance(Q** object) {
    return platform::CreateComObject<T>(nullptr, uuidof<Q>(), reinterpret_cast<void**>(object));
  }
  // Sets the thread's error information with this class as source; returns hr.
  static HRESULT Error(const wchar_t* description, REFIID iid = GUID_NULL, HRESULT hr = E_FAIL) {
    return platform::ReportError(*pclsid, iid, hr, description);
  }
};

#define DECLARE_NOT_AGGREGATABLE(Class) static constexpr bool kAggregatable = false;
