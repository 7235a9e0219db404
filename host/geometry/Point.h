// Point: X, Y and Z, with the point constructions. A new point is empty (NaN coordinates).
#pragma once

#include "host/geometry/RegistryIds.h"
#include "host/geometry/com/GeometryFaces.h"
#include "host/geometry/com/GeometryImpl.h"
#include "host/geometry/model/PointModel.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/SupportErrorInfo.h"

namespace hostgeom {

// COM object around one PointModel. IPoint gives access to the coordinates, and IConstructPoint
// overwrites them with a computed position, so a construction needs an existing point to receive
// its result. The reference count is not interlocked, so an object must stay in one apartment.
class Point : public CComObjectRootEx<CComSingleThreadModel>,
              public CComCoClass<Point, &CLSID_Point>,
              public GeometryImpl<Point, IPoint>,
              public IConstructPoint,
              public GeometryFaces<Point>,
              public ISupportErrorInfoImpl<&IID_IPoint, &IID_IConstructPoint> {
 public:
  // IGeometry is reached through the IPoint branch; IConstructPoint is a separate base with an
  // entry of its own.
  DECLARE_REGISTRY_RESOURCEID(kRegistryPoint)
  BEGIN_COM_MAP(Point)
    COM_INTERFACE_ENTRY(IPoint)
    COM_INTERFACE_ENTRY2(IGeometry, IPoint)
    COM_INTERFACE_ENTRY(IConstructPoint)
    GEOMETRY_FACES_ENTRIES()
    COM_INTERFACE_ENTRY(ISupportErrorInfo)
  END_COM_MAP()

  static constexpr const wchar_t* kXmlTypeName = L"Point";

  // Returns a reference, so changes through it bypass SetResult and its test for finite
  // coordinates.
  PointModel& Content() { return m_model; }

  // The getters return S_OK for an empty point too and deliver its NaN values, so callers must
  // test the numbers, not the result code.
  STDMETHOD(QueryCoords)(double* x, double* y) override;
  STDMETHOD(PutCoords)(double x, double y) override;
  STDMETHOD(get_X)(double* x) override;
  STDMETHOD(put_X)(double x) override;
  STDMETHOD(get_Y)(double* y) override;
  STDMETHOD(put_Y)(double y) override;
  STDMETHOD(get_Z)(double* z) override;
  STDMETHOD(put_Z)(double z) override;
  STDMETHOD(Compare)(IPoint* other, LONG* result) override;

  // With asRatio the distance is a fraction of the curve; any value other than VARIANT_FALSE
  // switches it on.
  STDMETHOD(ConstructAlong)(ICurve* curve, vexoSegmentExtension extension, double distance,
                            VARIANT_BOOL asRatio) override;
  STDMETHOD(ConstructDeflection)(ILine* baseLine, double distance, double angle) override;
  STDMETHOD(ConstructAngleDistance)(IPoint* from, double angle, double distance) override;
  STDMETHOD(ConstructPerpendicular)(ISegment* segment, vexoSegmentExtension extension, IPoint* point, double distance,
                                    VARIANT_BOOL rightSide) override;
  // Here distance runs along the curve and offset goes sideways from it.
  STDMETHOD(ConstructOffset)(ICurve* curve, vexoSegmentExtension extension, double distance, VARIANT_BOOL asRatio,
                             double offset) override;
  STDMETHOD(ConstructAngleIntersection)(IPoint* p1, double angle1, IPoint* p2, double angle2) override;
  STDMETHOD(ConstructParallel)(ISegment* segment, vexoSegmentExtension extension, IPoint* through,
                               double distance) override;

 private:
  // Every construction that gets past its argument checks must finish here, which keeps the S_OK
  // and S_FALSE results uniform.
  HRESULT SetResult(bool found, Vec2 p, double z);
  PointModel m_model;
};

}  // namespace hostgeom
