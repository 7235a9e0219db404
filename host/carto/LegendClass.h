// LegendClass: one entry of a legend, a label and a description with the symbol they stand for. A copy
// (IClone) holds a copy of the symbol. The stream form is the 4-byte version, the label and the description
// (counted texts), then the symbol as an object record (a symbol that cannot persist itself is kept as none).
#pragma once

#include <string>

#include "host/carto/CartoClassIds.h"
#include "host/carto/LegendInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/Persist.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostcarto {

class LegendClass : public CComObjectRootEx<CComSingleThreadModel>,
                    public CComCoClass<LegendClass, &CLSID_LegendClass>,
                    public ILegendClass,
                    public IClone,
                    public IPersistStream,
                    public ISupportErrorInfoImpl<&IID_ILegendClass, &IID_IPersistStream> {
 public:
  DECLARE_REGISTRY_RESOURCEID(111)
  BEGIN_COM_MAP(LegendClass)
    COM_INTERFACE_ENTRY(ILegendClass)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  // ILegendClass
  STDMETHOD(get_Label)(BSTR* label) override;
  STDMETHOD(put_Label)(BSTR label) override;
  STDMETHOD(get_Description)(BSTR* description) override;
  STDMETHOD(put_Description)(BSTR description) override;
  STDMETHOD(get_Symbol)(ISymbol** symbol) override;
  STDMETHOD(putref_Symbol)(ISymbol* symbol) override;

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
  std::wstring m_label;
  std::wstring m_description;
  CComPtr<ISymbol> m_symbol;
  bool m_dirty = false;
};

}  // namespace hostcarto
