// CObjectDictionary: objects kept under case-sensitive string keys, reachable by key and by position
// (1-based, in the order of adding; adding under an existing key replaces the item and moves it to the
// end). Enumeration yields a snapshot in key order. Misuse fails with E_INVALIDARG and error information
// with the dictionary's own texts. Keys are hashed: adding and finding take constant time, removing by
// position logarithmic time at any size; the core empties a dictionary in one operation and looks a key up
// without an error for a missing one (IObjectDictionaryInternal).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/DictionaryKeyIndex.h"

#include "host/data/DataInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/DispatchImpl.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementDispatch.h"
#include "typelib/ElementInterfaces.h"

// What the core alone asks of its dictionaries: emptying one at once (every item released, in the order of
// adding), the count of its changes (each add, replacement, removal and emptying counts one), by which
// an index over a dictionary knows that it still follows it, and the item of a key (its identity, AddRef'd),
// S_FALSE and none without error information when the key has none.
QUOL_INTERFACE(IObjectDictionaryInternal, "5B0E7C61-2F4A-4C8E-9D13-7A6E0C94B2D5");
struct IObjectDictionaryInternal : IUnknown {
  STDMETHOD(RemoveAll)() PURE;
  STDMETHOD(get_ChangeCount)(ULONG* changes) PURE;
  STDMETHOD(Find)(BSTR key, IUnknown** item) PURE;
};

class CObjectDictionary : public CComObjectRootEx<CComSingleThreadModel>,
                          public CComCoClass<CObjectDictionary, &CLSID_ObjectDictionary>,
                          public IDispatchImpl<IObjectDictionary>,
                          public ISupportErrorInfoImpl<&IID_IObjectDictionary>,
                          public IObjectDictionaryInternal {
 public:
  DECLARE_REGISTRY_RESOURCEID(206)
  BEGIN_COM_MAP(CObjectDictionary)
    COM_INTERFACE_ENTRY(IObjectDictionary)
    COM_INTERFACE_ENTRY2(IDispatch, IObjectDictionary)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
    COM_INTERFACE_ENTRY(IObjectDictionaryInternal)
  END_COM_MAP()

  void FinalRelease();

  // A null object fails with E_POINTER; a null or empty key with E_INVALIDARG.
  STDMETHOD(Add)(IUnknown* object, BSTR key) override;
  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(Item)(VARIANT keyOrIndex, VARIANT* item) override;
  STDMETHOD(Remove)(VARIANT keyOrIndex) override;
  STDMETHOD(get__NewEnum)(IUnknown** enumerator) override;
  STDMETHOD(RemoveAll)() override;
  STDMETHOD(get_ChangeCount)(ULONG* changes) override;
  STDMETHOD(Find)(BSTR key, IUnknown** item) override;

 private:
  enum class AccessorKind { Position, Key, Invalid };
  static AccessorKind KindOf(const VARIANT& index, LONG* position);
  static HRESULT Fail(const wchar_t* description, HRESULT hr = E_INVALIDARG);

  // One allocation per entry: the key's characters follow it.
  struct Entry {
    size_t hash = 0;
    IUnknown* object = nullptr;  // the dictionary's reference
    size_t slot = 0;             // in m_slots
    size_t length = 0;
    std::wstring_view Key() const { return {reinterpret_cast<const wchar_t*>(this + 1), length}; }
    struct Free {
      void operator()(Entry* entry) const;
    };
    using Owner = std::unique_ptr<Entry, Free>;
    static Owner Make(std::wstring_view key, size_t hash, IUnknown* object, size_t slot);
  };

  static std::wstring_view KeyOf(BSTR key) { return {key, SysStringLen(key)}; }
  Entry* Lookup(std::wstring_view key) const { return m_index.Find(key, DictionaryKeyIndex<Entry>::HashOf(key)); }
  // Removes the entry from the order and the index, and releases its object.
  void RemoveEntry(Entry* entry);
  // The slot of a position (1 to Count).
  size_t SlotOf(LONG position) const;
  // Drops the removed slots once they outnumber the live ones.
  void CompactIfSparse();
  void MarkLive(size_t slot, int delta);

  // The entries in the order of adding, removed ones left as gaps (null) until compacted, so that a position
  // names its key and a key its position even when one object is stored under several keys; one reference per
  // object.
  std::vector<Entry::Owner> m_slots;
  DictionaryKeyIndex<Entry> m_index;
  // Counts of live slots (a Fenwick tree over m_slots), kept only while there are gaps.
  std::vector<LONG> m_live;
  size_t m_gaps = 0;
  ULONG m_changes = 0;
};
