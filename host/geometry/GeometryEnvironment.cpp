/*
 * Turns a geometry kind code into a new, empty geometry object: a switch picks the class
 * identifier, and one shared call after it creates the object and asks for its IGeometry
 * interface.
 */
#include "host/geometry/GeometryEnvironment.h"

#include "host/geometry/com/ComSupport.h"

namespace hostgeom {

STDMETHODIMP GeometryEnvironment::CreateEmptyGeometryByType(vexoGeometryType type, IGeometry** geometry) {
  // The result is cleared before the switch, so an unsupported kind such as vexoGeometryAny (7)
  // fails with a null pointer in the caller's variable.
  if (!geometry) return E_POINTER;
  *geometry = nullptr;
  // Remains null only on the default path, which returns before the dereference below; a new case
  // must set it before its break.
  const CLSID* clsid = nullptr;
  switch (type) {
    case vexoGeometryPoint:
      clsid = &CLSID_Point;
      break;
    case vexoGeometryMultipoint:
      clsid = &CLSID_Multipoint;
      break;
    case vexoGeometryPolyline:
      clsid = &CLSID_Polyline;
      break;
    case vexoGeometryPolygon:
      clsid = &CLSID_Polygon;
      break;
    case vexoGeometryEnvelope:
      clsid = &CLSID_Envelope;
      break;
    case vexoGeometryPath:
      clsid = &CLSID_Path;
      break;
    case vexoGeometryRing:
      clsid = &CLSID_Ring;
      break;
    case vexoGeometryLine:
      clsid = &CLSID_Line;
      break;
    case vexoGeometryCircularArc:
      clsid = &CLSID_CircularArc;
      break;
    case vexoGeometryBezierCurve:
      clsid = &CLSID_BezierCurve;
      break;
    case vexoGeometryEllipticArc:
      clsid = &CLSID_EllipticArc;
      break;
    case vexoGeometryBag:
      clsid = &CLSID_GeometryBag;
      break;
    default:
      return Error(L"No geometry class for that geometry type.", IID_IGeometryFactory, E_INVALIDARG);
  }
  return NewGeometryByClass(*clsid, IID_IGeometry, reinterpret_cast<void**>(geometry));
}

}  // namespace hostgeom
