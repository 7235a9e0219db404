// BillboardLabel3D: one text label of a labelled billboard: text, direction from the centre (degrees
// counter-clockwise from the screen's horizontal), alignment, automatic placement or a radius. A plain value
// holder. Stream: text, angle, alignment, auto-arrange, radius.
#pragma once

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "scene3d/serial/SerialHelper.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/HalvoDispatch.h"

namespace halvo {

class BillboardLabel3D : public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<BillboardLabel3D, &CLSID_BillboardLabel3D>,
                         public IDispatchImpl<IBillboardLabel3D>,
                         public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(103)
  BEGIN_COM_MAP(BillboardLabel3D)
    COM_INTERFACE_ENTRY(IBillboardLabel3D)
    COM_INTERFACE_ENTRY2(IDispatch, IBillboardLabel3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
  END_COM_MAP()

  HRESULT FinalConstruct();

  STDMETHOD(get_Text)(BSTR* value) override;
  STDMETHOD(put_Text)(BSTR value) override;
  STDMETHOD(get_Angle)(double* value) override;
  STDMETHOD(put_Angle)(double value) override;
  STDMETHOD(get_HAOption)(vexoGLHAlignOption* value) override;
  STDMETHOD(put_HAOption)(vexoGLHAlignOption value) override;
  STDMETHOD(get_AutoArrange)(VARIANT_BOOL* value) override;
  STDMETHOD(put_AutoArrange)(VARIANT_BOOL value) override;
  STDMETHOD(get_ManualRadius)(double* value) override;
  STDMETHOD(put_ManualRadius)(double value) override;
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 private:
  SerialHelper m_Serial;
  CComBSTR m_Text;
  double m_Angle = 0;
  vexoGLHAlignOption m_HAOption = vexoGLHAlignLeft;
  VARIANT_BOOL m_AutoArrange = VARIANT_TRUE;
  double m_ManualRadius = 0;
};

}  // namespace halvo
