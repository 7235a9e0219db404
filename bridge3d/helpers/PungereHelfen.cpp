/*
 * Projects geometries into one shared geographic system and settles which altitude to use.
 * Proselytize has Initialize make the system when it is not there yet, asks NeedsToRepent whether
 * the geometry is in another one, and then projects the caller's own object. Exceptions on this
 * path are logged and go no further.
 */
#include "bridge3d/helpers/PungereHelfen.h"

#include <algorithm>
#include <cmath>

#include "bridge3d/com/BridgeSupport.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "typelib/Logger.h"

namespace quolddd {

namespace {

constexpr wchar_t kPungereHelfenSource[] = L"./PungereHelfen";
constexpr LONG kWgs84Code = 4326;

}  // namespace

bool PungereHelfen::m_Initialized = false;
CComBSTR PungereHelfen::m_GCSName;
CComPtr<ISpatialReference> PungereHelfen::m_GCSSpatRef;

void PungereHelfen::Initialize() {
  Logger::Debug(L"Entering Initialize...");
  try {
    ISpatialReferenceFactoryPtr factory = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
    IGeographicCoordinateSystemPtr geographic;
    factory->CreateGeographicCoordinateSystem(kWgs84Code, &geographic);
    ISpatialReferencePtr reference(geographic.GetInterfacePtr());
    CComBSTR name;
    reference->get_Name(&name);
    m_GCSSpatRef = reference.GetInterfacePtr();
    m_GCSName = name;
    // Set last, so that an exception on the way leaves it false and the next Proselytize tries
    // again.
    m_Initialized = true;
    Logger::Debug(L"Exiting Initialize...");
  } catch (...) {
    LogException(kPungereHelfenSource, __LINE__);
  }
}

bool PungereHelfen::NeedsToRepent(IGeometry* geometry) {
  // Stays true when reading the reference raises, so that the projection is then still attempted.
  bool repent = true;
  try {
    ISpatialReferencePtr reference;
    IGeometryPtr(geometry)->get_SpatialReference(&reference);
    if (!reference) {
      Logger::Debug(L"Cannot proselytize a NULL spatial reference...");
      return false;
    }
    CComBSTR name;
    reference->get_Name(&name);
    // The comparison minds case, and a missing name counts as an empty one.
    if (lstrcmpW(name ? name.m_str : L"", m_GCSName ? m_GCSName.m_str : L"") == 0) repent = false;
  } catch (...) {
    LogException(kPungereHelfenSource, __LINE__);
  }
  return repent;
}

CComPtr<IGeometry> PungereHelfen::Proselytize(IGeometry* geometry) {
  if (!m_Initialized) Initialize();
  if (!geometry) {
    Logger::Warning(L"Cannot proselytize a NULL geometry...");
    return nullptr;
  }
  CComPtr<IGeometry> result = geometry;
  try {
    // Without the target system there is nothing to project into: the geometry stays as it is.
    if (m_Initialized && NeedsToRepent(geometry)) geometry->Project(m_GCSSpatRef);
  } catch (...) {
    LogException(kPungereHelfenSource, __LINE__);
  }
  return result;
}

double PungereHelfen::Defaultify(double altitude, double defaultAltitude) {
  // Done before the comparison below, as std::max and std::min would hand a NaN altitude back.
  if (std::isnan(altitude)) altitude = 0;
  if (std::isnan(defaultAltitude) || defaultAltitude == 0) return altitude;
  // With a default of 100, 40 becomes 100 and 250 stays; with -50, 0 becomes -50 and -80 stays.
  return defaultAltitude > 0 ? std::max(altitude, defaultAltitude) : std::min(altitude, defaultAltitude);
}

void PungereHelfen::Release() {
  m_GCSSpatRef.Release();
  m_GCSName.Empty();
  // Cleared together with the system, so that a later Proselytize makes it again instead of
  // projecting into null.
  m_Initialized = false;
}

}  // namespace quolddd
