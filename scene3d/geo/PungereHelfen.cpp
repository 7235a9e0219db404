/*
 * Projects a geometry into one shared geographic system, created by the first call and kept in two
 * globals, the system and its name. The name decides whether a geometry needs projecting at all.
 */
#include "scene3d/geo/PungereHelfen.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComBSTR.h"
#include "scene3d/com/ComSupport.h"

namespace halvo {
namespace {

constexpr wchar_t kPungereHelfenSource[] = L"./PungereHelfen";
constexpr LONG kWgs84Code = 4326;

CComPtr<ISpatialReference> g_geographic;
CComBSTR g_geographicName;

// Throws when the factory or a call fails; Proselytize catches it.
void MakeGeographic() {
  if (g_geographic) return;
  CComPtr<ISpatialReferenceFactory> factory =
      CreateObject<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
  if (!factory) throw ComError{E_POINTER};
  CComPtr<IGeographicCoordinateSystem> geographic;
  Check(factory->CreateGeographicCoordinateSystem(kWgs84Code, &geographic));
  g_geographic = Need<ISpatialReference>(geographic);
  g_geographicName.Empty();
  Check(g_geographic->get_Name(&g_geographicName));
}

}  // namespace

CComPtr<IGeometry> PungereHelfen::Proselytize(IGeometry* geometry) {
  if (!geometry) {
    Logger::Warning(L"Cannot proselytize a NULL geometry...\n");
    return nullptr;
  }
  // The result is the caller's own object, not a copy, so whoever else holds the geometry sees the
  // new coordinates. After a failure it is still returned, not null, so a result alone does not
  // prove that it was projected.
  CComPtr<IGeometry> result = geometry;
  try {
    MakeGeographic();
    CComPtr<ISpatialReference> reference;
    geometry->get_SpatialReference(&reference);
    if (!reference) return result;
    CComBSTR name;
    reference->get_Name(&name);
    if (name == g_geographicName) return result;
    Check(geometry->Project(g_geographic));
  } catch (...) {
    Fail(kPungereHelfenSource, __LINE__);
  }
  return result;
}

// Both globals go together; a later Proselytize builds them again.
void PungereHelfen::Release() {
  g_geographic.Release();
  g_geographicName.Empty();
}

}  // namespace halvo
