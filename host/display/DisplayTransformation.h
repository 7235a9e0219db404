// DisplayTransformation: the mapping of a display (see IDisplayTransformation). Not persisted.
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComPtr.h"

namespace hostdisplay {

// Holds a display's state (spatial reference, extents, device frame, resolution, reference scale
// and rotation) and offers it over COM as the mapping between map and device coordinates. Clients
// set the state through the properties and then convert points, distances and rectangles, or take
// the whole mapping at once as an affine matrix. MakeDrawContext does the latter and copies the
// numbers, so a context made earlier does not follow later changes. The single-thread model counts
// references without interlocking, so the object belongs to one apartment.
class DisplayTransformation : public CComObjectRootEx<CComSingleThreadModel>,
                              public CComCoClass<DisplayTransformation, &CLSID_DisplayTransformation>,
                              public IDisplayTransformation {
 public:
  DECLARE_REGISTRY_RESOURCEID(102)
  BEGIN_COM_MAP(DisplayTransformation)
    COM_INTERFACE_ENTRY(IDisplayTransformation)
    COM_INTERFACE_ENTRY(ITransformation)
  END_COM_MAP()

  STDMETHOD(TransformCoords)(vexoTransformDirection direction, LONG count, double* xyPairs) override;
  // MakeDrawContext reads row by row: x' = m0 x + m1 y + m2, y' = m3 x + m4 y + m5. It accepts
  // S_OK alone; another success code makes it keep its default mapping.
  STDMETHOD(QueryAffine)(vexoTransformDirection direction, double matrix[6]) override;

  STDMETHOD(get_SpatialReference)(ISpatialReference** reference) override;
  STDMETHOD(putref_SpatialReference)(ISpatialReference* reference) override;
  STDMETHOD(get_VisibleBounds)(IEnvelope** bounds) override;
  STDMETHOD(put_VisibleBounds)(IEnvelope* bounds) override;
  STDMETHOD(get_Bounds)(IEnvelope** bounds) override;
  STDMETHOD(put_Bounds)(IEnvelope* bounds) override;
  STDMETHOD(get_FittedBounds)(IEnvelope** bounds) override;
  STDMETHOD(get_DeviceFrame)(tagRECT* frame) override;
  STDMETHOD(put_DeviceFrame)(tagRECT* frame) override;
  STDMETHOD(get_Resolution)(double* dpi) override;
  STDMETHOD(put_Resolution)(double dpi) override;
  STDMETHOD(get_ReferenceScale)(double* scale) override;
  STDMETHOD(put_ReferenceScale)(double scale) override;
  STDMETHOD(get_ScaleRatio)(double* ratio) override;
  STDMETHOD(put_ScaleRatio)(double ratio) override;
  STDMETHOD(get_Rotation)(double* degrees) override;
  STDMETHOD(put_Rotation)(double degrees) override;
  STDMETHOD(FromMapPoint)(IPoint* map, LONG* x, LONG* y) override;
  STDMETHOD(ToMapPoint)(LONG x, LONG y, IPoint** map) override;
  STDMETHOD(FromMapCoords)(double x, double y, double* deviceX, double* deviceY) override;
  STDMETHOD(ToMapCoords)(double deviceX, double deviceY, double* x, double* y) override;
  // MakeDrawContext multiplies the result for one point by its pixels per map unit: 0.5 units at 2
  // pixels per unit make a point one pixel wide.
  STDMETHOD(FromPoints)(double points, double* mapDistance) override;
  STDMETHOD(ToPoints)(double mapDistance, double* points) override;
  STDMETHOD(TransformRect)(IEnvelope* map, tagRECT* device, LONG flags) override;

 private:
  struct Box {
    double xMin, yMin, xMax, yMax;
  };
  // Map units per device pixel.
  double UnitsPerPixel() const;
  double MetresPerUnit() const;
  double ReferenceFactor() const;
  void Forward(double matrix[6]) const;
  void Reverse(double matrix[6]) const;

  CComPtr<ISpatialReference> m_reference;
  Box m_visible{0, 0, 100, 100};
  Box m_bounds{0, 0, 0, 0};
  // Tells a stored box from the all-zero start of m_bounds, which by itself would read as an empty
  // extent at the origin.
  bool m_hasBounds = false;
  RECT m_frame{0, 0, 100, 100};
  double m_dpi = 96.0;
  double m_referenceScale = 0.0;
  double m_rotation = 0.0;
};

}  // namespace hostdisplay
