// CObjectDictionary: objects kept under case-sensitive string keys, reachable by key and by position
// (1-based, in the order of adding; adding under an existing key replaces the item and moves it to the
// end). Enumeration yields a snapshot in key order. Misuse fails with E_INVALIDARG and error information
// with the dictionary's own texts. Adding, finding and removing take logarithmic time at any size, and the
// core empties a dictionary in one operation (IObjectDictionaryInternal).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/data/DataInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/DispatchImpl.h"
#include "platform/atl/SupportErrorInfo.h"
#include "typelib/CoreClassIds.h"
#include "typelib/ElementDispatch.h"
#include "typelib/ElementInterfaces.h"

// What the core alone asks of its dictionaries: emptying one at once (every item released, in the order of
// adding), and the count of its changes (each add, replacement, removal and emptying counts one), by which
// an index over a dictionary knows that it still follows it.
QUOL_INTERFACE(IObjectDictionaryInternal, "5B0E7C61-2F4A-4C8E-9D13-7A6E0C94B2D5");
struct IObjectDictionaryInternal : IUnknown {
  STDMETHOD(RemoveAll)() PURE;
  STDMETHOD(get_ChangeCount)(ULONG* changes) PURE;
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

 private:
  enum class AccessorKind { Position, Key, Invalid };
  static AccessorKind KindOf(const VARIANT& index, LONG* position);
  static HRESULT Fail(const wchar_t* description, HRESULT hr = E_INVALIDARG);

  struct Entry {
    IUnknown* object = nullptr;  // the map's reference
    size_t slot = 0;             // in m_slots
  };
  using Map = std::map<std::wstring, Entry>;

  // Removes the item stored under the key (an entry of the map) from the order and the map.
  void RemoveEntry(Map::iterator entry);
  // The slot of a position (1 to Count).
  size_t SlotOf(LONG position) const;
  // Drops the removed slots once they outnumber the live ones.
  void CompactIfSparse();
  void MarkLive(size_t slot, int delta);

  // One reference per object; keys ordered by code point.
  Map m_map;
  // The entries in the order of adding, removed ones left as gaps (the end of the map) until compacted, so
  // that a position names its key and a key its position even when one object is stored under several keys.
  std::vector<Map::iterator> m_slots;
  // Counts of live slots (a Fenwick tree over m_slots), kept only while there are gaps.
  std::vector<LONG> m_live;
  size_t m_gaps = 0;
  ULONG m_changes = 0;
};
