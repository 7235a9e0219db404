// CObjectDictionary: objects kept under case-sensitive string keys, reachable by key and by position
// (1-based, in the order of adding; adding under an existing key replaces the item and moves it to the
// end). Enumeration yields a snapshot in key order. Misuse fails with E_INVALIDARG and error information
// with the dictionary's own texts.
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

class CObjectDictionary : public CComObjectRootEx<CComSingleThreadModel>,
                          public CComCoClass<CObjectDictionary, &CLSID_ObjectDictionary>,
                          public IDispatchImpl<IObjectDictionary>,
                          public ISupportErrorInfoImpl<&IID_IObjectDictionary> {
 public:
  DECLARE_REGISTRY_RESOURCEID(206)
  BEGIN_COM_MAP(CObjectDictionary)
    COM_INTERFACE_ENTRY(IObjectDictionary)
    COM_INTERFACE_ENTRY2(IDispatch, IObjectDictionary)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // Creates the host array; without it the operations that need it fail with E_POINTER.
  HRESULT FinalConstruct();
  void FinalRelease();

  // A null object fails with E_POINTER; a null or empty key with E_INVALIDARG.
  STDMETHOD(Add)(IUnknown* object, BSTR key) override;
  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(Item)(VARIANT keyOrIndex, VARIANT* item) override;
  STDMETHOD(Remove)(VARIANT keyOrIndex) override;
  STDMETHOD(get__NewEnum)(IUnknown** enumerator) override;

 private:
  enum class AccessorKind { Position, Key, Invalid };
  static AccessorKind KindOf(const VARIANT& index, LONG* position);
  static HRESULT Fail(const wchar_t* description, HRESULT hr = E_INVALIDARG);

  // Removes the item stored under `key` (present in the map) from the array, the add order and the map.
  HRESULT RemoveKey(const std::wstring& key);

  // One reference per object; keys ordered by code point.
  std::map<std::wstring, IUnknown*> m_map;
  // The objects in the order of adding, each with the array's own reference.
  IArray* m_ipArray = nullptr;
  // The keys in the same order as the array, so that a position names its key and a key its position even
  // when one object is stored under several keys.
  std::vector<std::wstring> m_order;
};
