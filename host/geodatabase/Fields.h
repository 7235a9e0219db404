// Fields: an ordered field collection, looked up by name or alias without regard to case. Fields made by this
// library are read in place; others through their interface.
#pragma once

#include <vector>

#include "host/geodatabase/Field.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeodatabase {

class Fields : public CComObjectRootEx<CComSingleThreadModel>,
               public CComCoClass<Fields, &CLSID_Fields>,
               public IFields,
               public IFieldsEdit,
               public IStateStamp,
               public ISupportErrorInfoImpl<&IID_IFields, &IID_IFieldsEdit> {
 public:
  DECLARE_REGISTRY_RESOURCEID(206)
  BEGIN_COM_MAP(Fields)
    COM_INTERFACE_ENTRY(IFields)
    COM_INTERFACE_ENTRY(IFieldsEdit)
    COM_INTERFACE_ENTRY(IStateStamp)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static HRESULT Create(std::vector<CComPtr<IField>> fields, IFields** created);

  STDMETHOD(get_FieldCount)(LONG* count) override;
  STDMETHOD(get_Field)(LONG index, IField** field) override;
  STDMETHOD(FindField)(BSTR name, LONG* index) override;
  STDMETHOD(FindFieldByAliasName)(BSTR alias, LONG* index) override;
  STDMETHOD(AddField)(IField* field) override;

  // IStateStamp: moves when a field is added or one of them is renamed; E_NOTIMPL while the collection holds
  // a field made elsewhere (whose renames it cannot see).
  STDMETHOD(get_StateStamp)(ULONGLONG* stamp) override;

 private:
  LONG IndexOf(BSTR wanted, bool byAlias) const;

  std::vector<CComPtr<IField>> m_fields;
  std::vector<const Field*> m_own;  // by position; null for a field made elsewhere
  ULONGLONG m_stamp = platform::NewStateStamp();
};

}  // namespace hostgeodatabase
