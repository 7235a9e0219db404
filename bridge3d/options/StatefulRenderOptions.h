// StatefulRenderOptions: how tactical graphics become 3D graphics: the outline colour and its
// transparency, extrusion of graphics, flat text and its extrusion, the point mode (0, 1 or 2) and the
// automatic (parametric) outline colour.
//
// Stream form, 21 bytes little-endian: PointMode, red, green, blue (4 bytes each), the transparency byte,
// then one byte (0 or 1) each for EnableGraphicExtrusion, EnableFlatText, EnableFlatTextExtrusion and
// EnableParametricOutlineColor. Variant form: the first five as VT_I2, the four switches as VT_BOOL. The
// tactical-graphic layer embeds either form inline in its own stream, after the bridge settings.
#pragma once

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComModule.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/BridgeDispatch.h"

namespace quolddd {

class StatefulRenderOptions : public CComObjectRootEx<CComSingleThreadModel>,
                              public CComCoClass<StatefulRenderOptions, &CLSID_StatefulRenderOptions>,
                              public IDispatchImpl<IStatefulRenderOptions>,
                              public IPersistStream,
                              public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(104)
  BEGIN_COM_MAP(StatefulRenderOptions)
    COM_INTERFACE_ENTRY(IStatefulRenderOptions)
    COM_INTERFACE_ENTRY2(IDispatch, IStatefulRenderOptions)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(IPersistVariant)
  END_COM_MAP()

  // IStatefulRenderOptions
  STDMETHOD(get_OutlineColor)(IRgbColor** outlineColor) override;
  STDMETHOD(put_OutlineColor)(IRgbColor* outlineColor) override;
  STDMETHOD(get_EnableGraphicExtrusion)(VARIANT_BOOL* enable) override;
  STDMETHOD(put_EnableGraphicExtrusion)(VARIANT_BOOL enable) override;
  STDMETHOD(get_EnableFlatText)(VARIANT_BOOL* enable) override;
  STDMETHOD(put_EnableFlatText)(VARIANT_BOOL enable) override;
  STDMETHOD(get_EnableFlatTextExtrusion)(VARIANT_BOOL* enable) override;
  STDMETHOD(put_EnableFlatTextExtrusion)(VARIANT_BOOL enable) override;
  STDMETHOD(get_PointMode)(LONG* pointMode) override;
  STDMETHOD(put_PointMode)(LONG pointMode) override;
  STDMETHOD(get_EnableParametricOutlineColor)(VARIANT_BOOL* enable) override;
  STDMETHOD(put_EnableParametricOutlineColor)(VARIANT_BOOL enable) override;
  // IPersistVariant
  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;
  // IPersistStream
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Load)(IStream* stream) override;
  STDMETHOD(Save)(IStream* stream, BOOL clearDirty) override;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;

 private:
  HRESULT LoadStream(IStream* stream);
  HRESULT LoadItems(IVariantStream* stream);

  LONG m_PointMode = 1;
  LONG m_Red = 0;
  LONG m_Green = 0;
  LONG m_Blue = 0;
  BYTE m_Alpha = 255;
  bool m_EnableGraphicExtrusion = true;
  bool m_EnableFlatText = true;
  bool m_EnableFlatTextExtrusion = false;
  bool m_EnableParametricOutlineColor = true;
  bool m_IsDirty = false;
};

}  // namespace quolddd
