// CartographicLineSymbol: a line with cap, join, a dash template (mark and gap lengths × template interval
// × line width in points) and a sideways offset in points, positive to the right of the line's direction
// (new: black, 1 point, butt caps, round joins, solid, no offset).
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/LinePropertiesBase.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

class CartographicLineSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                               public CComCoClass<CartographicLineSymbol, &CLSID_CartographicLineSymbol>,
                               public ICartographicLineSymbol,
                               public LinePropertiesBase<CartographicLineSymbol>,
                               public SymbolProtocol<CartographicLineSymbol>,
                               public PersistentObject<CartographicLineSymbol, &CLSID_CartographicLineSymbol> {
 public:
  static constexpr const wchar_t* kXmlType = L"CartographicLineSymbol";
  DECLARE_REGISTRY_RESOURCEID(111)
  BEGIN_COM_MAP(CartographicLineSymbol)
    COM_INTERFACE_ENTRY(ICartographicLineSymbol)
    COM_INTERFACE_ENTRY(ILineSymbol)
    COM_INTERFACE_ENTRY(ILineProperties)
    HOST_SYMBOL_ENTRIES()
    PERSISTENT_OBJECT_ENTRIES()
  END_COM_MAP()

  HRESULT FinalConstruct();

  STDMETHOD(get_Color)(IColor** color) override;
  STDMETHOD(put_Color)(IColor* color) override;
  STDMETHOD(get_Width)(double* width) override;
  STDMETHOD(put_Width)(double width) override;
  STDMETHOD(get_Cap)(vexoLineCapStyle* cap) override;
  STDMETHOD(put_Cap)(vexoLineCapStyle cap) override;
  STDMETHOD(get_Join)(vexoLineJoinStyle* join) override;
  STDMETHOD(put_Join)(vexoLineJoinStyle join) override;
  STDMETHOD(get_MiterLimit)(double* limit) override;
  STDMETHOD(put_MiterLimit)(double limit) override;

  STDMETHOD(DrawShape)(const DrawContext* ctx, IGeometry* geometry) override;
  void Exchange(PropertyArchive& archive);
  void LinePropertiesChanged() { MarkDirty(); }

 private:
  CComPtr<IColor> m_color;
  double m_width = 1.0;
  double m_miterLimit = 4.0;
  vexoLineCapStyle m_cap = vexoLCSButt;
  vexoLineJoinStyle m_join = vexoLJSRound;
};

// The part moved sideways by `distance` pixels (positive: to the right of its direction on the map), with
// mitred corners.
DevicePart OffsetPart(const DevicePart& part, double distance);

}  // namespace hostdisplay
