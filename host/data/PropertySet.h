// PropertySet: named values in the order they were first set; names compare without regard to case.
#pragma once

#include <vector>

#include "host/base/HostBase.h"
#include "host/data/DataInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "platform/Persist.h"
#include "platform/StateStamp.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComVariant.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostdata {

// Stream form: the 32-bit property count, then per property its name (counted text) and its value (the
// variant form of VariantCodec.h, nested objects as object records). XML form: a "Key" string element and a
// "Value" element per property, in order.
class PropertySet : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<PropertySet, &CLSID_PropertySet>,
                    public IPropertySet,
                    public IClone,
                    public IPersistStream,
                    public IXMLSerialize,
                    public IStateStamp,
                    public ISupportErrorInfoImpl<&IID_IPropertySet, &IID_IClone, &IID_IPersistStream, &IID_IXMLSerialize> {
 public:
  DECLARE_REGISTRY_RESOURCEID(101)
  BEGIN_COM_MAP(PropertySet)
    COM_INTERFACE_ENTRY(IPropertySet)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(IXMLSerialize)
    COM_INTERFACE_ENTRY(IStateStamp)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  STDMETHOD(get_Count)(LONG* count) override;
  STDMETHOD(GetProperty)(BSTR name, VARIANT* value) override;
  STDMETHOD(SetProperty)(BSTR name, VARIANT value) override;
  STDMETHOD(RemoveProperty)(BSTR name) override;
  STDMETHOD(GetAllProperties)(VARIANT* names, VARIANT* values) override;
  STDMETHOD(GetProperties)(VARIANT names, VARIANT* values) override;
  STDMETHOD(SetProperties)(VARIANT names, VARIANT values) override;
  STDMETHOD(RemoveAll)() override;

  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

  STDMETHOD(Serialize)(IXMLSerializeData* data) override;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override;

  // IStateStamp: moves with every change of the names or values (an object value's own changes excepted).
  STDMETHOD(get_StateStamp)(ULONGLONG* stamp) override;

 private:
  struct Property {
    CComBSTR name;
    CComVariant value;
  };

  // The index of the property, -1 when there is none.
  int Find(BSTR name) const;
  HRESULT Put(BSTR name, const VARIANT& value);

  // The properties changed: dirty, with a new stamp.
  void Changed();

  std::vector<Property> m_properties;
  bool m_dirty = false;
  ULONGLONG m_stamp = platform::NewStateStamp();
};

}  // namespace hostdata
