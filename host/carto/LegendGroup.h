// LegendGroup: the classes of a legend under a heading, visible and editable by default. A copy (IClone)
// holds copies of the classes. The stream form is the 4-byte version, the heading (counted text), visible
// and editable (2 bytes each), the 4-byte class count, then each class as an object record.
#pragma once

#include <string>
#include <vector>

#include "host/carto/CartoClassIds.h"
#include "host/carto/LegendInterfaces.h"
#include "platform/Persist.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostcarto {

class LegendGroup : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<LegendGroup, &CLSID_LegendGroup>,
                    public ILegendGroup,
                    public IClone,
                    public IPersistStream,
                    public ISupportErrorInfoImpl<&IID_ILegendGroup, &IID_IPersistStream> {
 public:
  DECLARE_REGISTRY_RESOURCEID(109)
  BEGIN_COM_MAP(LegendGroup)
    COM_INTERFACE_ENTRY(ILegendGroup)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // ILegendGroup
  STDMETHOD(get_Heading)(BSTR* heading) override;
  STDMETHOD(put_Heading)(BSTR heading) override;
  STDMETHOD(get_Visible)(VARIANT_BOOL* visible) override;
  STDMETHOD(put_Visible)(VARIANT_BOOL visible) override;
  STDMETHOD(get_Editable)(VARIANT_BOOL* editable) override;
  STDMETHOD(put_Editable)(VARIANT_BOOL editable) override;
  STDMETHOD(get_ClassCount)(LONG* count) override;
  STDMETHOD(get_Class)(LONG index, ILegendClass** legendClass) override;
  STDMETHOD(AddClass)(ILegendClass* legendClass) override;
  STDMETHOD(InsertClass)(LONG index, ILegendClass* legendClass) override;
  STDMETHOD(RemoveClass)(LONG index) override;
  STDMETHOD(ClearClasses)() override;

  // IClone
  STDMETHOD(Clone)(IClone** clone) override;
  STDMETHOD(Assign)(IClone* source) override;
  STDMETHOD(IsEqual)(IClone* other, VARIANT_BOOL* equal) override;
  STDMETHOD(IsIdentical)(IClone* other, VARIANT_BOOL* identical) override;

  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override { return m_dirty ? S_OK : S_FALSE; }
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

 private:
  std::wstring m_heading;
  VARIANT_BOOL m_visible = VARIANT_TRUE;
  VARIANT_BOOL m_editable = VARIANT_TRUE;
  std::vector<CComPtr<ILegendClass>> m_classes;
  bool m_dirty = false;
};

}  // namespace hostcarto
