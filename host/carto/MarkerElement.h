// MarkerElement: a graphic element that draws a marker symbol (a new simple marker symbol until one is set)
// at its point. The element holds copies of the point and the symbol it is given and hands out the held
// objects themselves. Its bounds and outline are the symbol's boundary at the point on the display.
//
// Stream form: the 4-byte version, locked (2 bytes), then the point and the symbol as object records (a
// missing point is a null record). XML type "MarkerElement": "Geometry" and "Symbol" objects when set and
// "Locked".
#pragma once

#include "host/carto/CartoClassIds.h"
#include "host/carto/ElementInterfaces.h"
#include "host/data/XmlInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/Persist.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostcarto {

class MarkerElement : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<MarkerElement, &CLSID_MarkerElement>,
                      public IElement,
                      public IGraphicElement,
                      public IMarkerElement,
                      public ITransform2D,
                      public IClone,
                      public IPersistStream,
                      public IXMLSerialize,
                      public ISupportErrorInfoImpl<&IID_IElement, &IID_IMarkerElement, &IID_IPersistStream> {
 public:
  DECLARE_REGISTRY_RESOURCEID(107)
  BEGIN_COM_MAP(MarkerElement)
    COM_INTERFACE_ENTRY(IElement)
    COM_INTERFACE_ENTRY(IGraphicElement)
    COM_INTERFACE_ENTRY(IMarkerElement)
    COM_INTERFACE_ENTRY(ITransform2D)
    COM_INTERFACE_ENTRY(IClone)
    COM_INTERFACE_ENTRY(IPersistStream)
    COM_INTERFACE_ENTRY2(IPersist, IPersistStream)
    COM_INTERFACE_ENTRY(IXMLSerialize)
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  HRESULT FinalConstruct();

  // IElement: the geometry must be a point (E_INVALIDARG otherwise). HitTest answers whether (x, y) lies
  // within the tolerance of the point.
  STDMETHOD(get_Geometry)(IGeometry** geometry) override;
  STDMETHOD(put_Geometry)(IGeometry* geometry) override;
  STDMETHOD(QueryBounds)(IDisplay* display, IEnvelope* bounds) override;
  STDMETHOD(QueryOutline)(IDisplay* display, IPolygon* outline) override;
  STDMETHOD(get_SelectionTracker)(ISelectionTracker** tracker) override;
  STDMETHOD(HitTest)(double x, double y, double tolerance, VARIANT_BOOL* hit) override;
  STDMETHOD(Draw)(IDisplay* display, ITrackCancel* trackCancel) override;
  STDMETHOD(Activate)(IDisplay*) override { return S_OK; }
  STDMETHOD(Deactivate)() override { return S_OK; }
  STDMETHOD(get_Locked)(VARIANT_BOOL* locked) override;
  STDMETHOD(put_Locked)(VARIANT_BOOL locked) override;

  // IGraphicElement
  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override;

  // IMarkerElement
  STDMETHOD(get_Symbol)(IMarkerSymbol** symbol) override;
  STDMETHOD(put_Symbol)(IMarkerSymbol* symbol) override;

  // ITransform2D: moves the point.
  STDMETHOD(Move)(double dx, double dy) override;
  STDMETHOD(MoveVector)(ILine* vector) override;
  STDMETHOD(Scale)(IPoint* origin, double sx, double sy) override;
  STDMETHOD(Rotate)(IPoint* origin, double angle) override;
  STDMETHOD(Transform)(vexoTransformDirection direction, ITransformation* transformation) override;

  // IClone: a copy holds copies of the point and the symbol.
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

  // IXMLSerialize
  STDMETHOD(Serialize)(IXMLSerializeData* data) override;
  STDMETHOD(Deserialize)(IXMLSerializeData* data) override;

 private:
  // The point's transform, or null when there is no point.
  CComQIPtr<ITransform2D> PointTransform() const;
  // Checks the parts a load read and installs them.
  HRESULT Install(IUnknown* geometry, IUnknown* symbol, VARIANT_BOOL locked, REFIID iid);

  CComPtr<IGeometry> m_point;
  CComPtr<IMarkerSymbol> m_symbol;
  CComPtr<ISpatialReference> m_spatialReference;
  CComPtr<ISelectionTracker> m_tracker;
  VARIANT_BOOL m_locked = VARIANT_FALSE;
  bool m_dirty = false;
};

}  // namespace hostcarto
