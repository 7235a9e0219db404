// Array: an ordered list of objects that keeps null elements and duplicates.
#pragma once

#include "host/data/DataInterfaces.h"
#include "host/data/ObjectList.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostdata {

// An object list exposed through IArray. Persistence comes in through ObjectList: the class names
// no IPersistStream base itself, yet its interface map hands one out and serves IPersist through
// it.
class Array : public CComObjectRootEx<CComSingleThreadModel>,
              public CComCoClass<Array, &CLSID_Array>,
              public IArray,
              public ObjectList,
              public ISupportErrorInfoImpl<&IID_IArray, &IID_IPersistStream> {
 public:
  // The number must match the row that holds kArrayScript in the module's resource table.
  DECLARE_REGISTRY_RESOURCEID(102)
  BEGIN_COM_MAP(Array)
    COM_INTERFACE_ENTRY(IArray)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(get_Element)(LONG index, IUnknown** element) override;
  STDMETHOD(Add)(IUnknown* element) override;
  STDMETHOD(Insert)(LONG index, IUnknown* element) override;
  STDMETHOD(Remove)(LONG index) override;
  STDMETHOD(RemoveAll)() override;

 protected:
  const CLSID& ListClassId() const override { return CLSID_Array; }

 private:
  // Sets the error text and returns E_INVALIDARG, so that a method can return the result directly.
  HRESULT BadIndex(LONG index);
};

}  // namespace hostdata
