// MarkerLineSymbol: copies of a marker along a line, turned with the segment each stands on, at the middle
// of every mark of the template (lengths in Interval × marker size; without marks a marker's size apart), on
// the line moved sideways by the offset (positive: to the right). Letters and digits of character markers
// stay readable: on a segment turned more than a quarter turn from east they are turned half a turn more,
// each about its own place, so that they keep their side of the line. Its width and colour are the marker's
// (new: a black 8-point simple marker, no template, no offset).
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/HostSymbol.h"
#include "host/display/LinePropertiesBase.h"
#include "host/display/PersistentObject.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

class MarkerLineSymbol : public CComObjectRootEx<CComSingleThreadModel>,
                         public CComCoClass<MarkerLineSymbol, &CLSID_MarkerLineSymbol>,
                         public IMarkerLineSymbol,
                         public LinePropertiesBase<MarkerLineSymbol>,
                         public SymbolProtocol<MarkerLineSymbol>,
                         public PersistentObject<MarkerLineSymbol, &CLSID_MarkerLineSymbol> {
 public:
  static constexpr const wchar_t* kXmlType = L"MarkerLineSymbol";
  DECLARE_REGISTRY_RESOURCEID(114)
  BEGIN_COM_MAP(MarkerLineSymbol)
    COM_INTERFACE_ENTRY(IMarkerLineSymbol)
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
  STDMETHOD(get_MarkerSymbol)(IMarkerSymbol** marker) override;
  STDMETHOD(put_MarkerSymbol)(IMarkerSymbol* marker) override;

  STDMETHOD(DrawShape)(const DrawContext* ctx, IGeometry* geometry) override;
  void Exchange(PropertyArchive& archive);
  void LinePropertiesChanged() { MarkDirty(); }
  void Loaded();

 private:
  CComPtr<IMarkerSymbol> m_marker;
};

}  // namespace hostdisplay
