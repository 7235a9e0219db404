/*
 * Creates coordinate systems from an EPSG code or a definition text. Codes go through a
 * process-wide cache in front of ProjEngine, while a definition text is parsed on each call.
 * Either way the resulting CoordinateSystemInfo is checked first, and only then does
 * CoordinateSystem::Create build the object.
 */
#include "host/geometry/SpatialReferenceEnvironment.h"

#include <map>

#include "host/geometry/CoordinateSystem.h"
#include "platform/Kernel.h"

namespace hostgeom {
namespace {

// Coordinate systems read from the database, kept for the process by code.
const CoordinateSystemInfo& ByCode(LONG code) {
  // The map is never deleted, and std::map leaves its elements in place when others are added, so
  // a returned reference holds for the rest of the process.
  static auto* cache = new std::map<LONG, CoordinateSystemInfo>;
  auto it = cache->find(code);
  // The result is stored even when it is not valid, so asking again for an unknown code costs only
  // a map lookup.
  if (it == cache->end()) it = cache->emplace(code, ProjEngine::FromCode(code)).first;
  return it->second;
}

}  // namespace

STDMETHODIMP SpatialReferenceEnvironment::CreateGeographicCoordinateSystem(LONG code,
                                                                           IGeographicCoordinateSystem** reference) {
  if (!reference) return E_POINTER;
  *reference = nullptr;
  const CoordinateSystemInfo& info = ByCode(code);
  // A known code of the other kind is refused as well: 3035 is a projected system, so it fails
  // here and succeeds in CreateProjectedCoordinateSystem.
  if (!info.valid || !info.geographic)
    return Error(L"No geographic coordinate system has that code.", IID_ISpatialReferenceFactory, E_INVALIDARG);
  return CoordinateSystem::Create(info, IID_IGeographicCoordinateSystem, reinterpret_cast<void**>(reference));
}

STDMETHODIMP SpatialReferenceEnvironment::CreateProjectedCoordinateSystem(LONG code,
                                                                          IProjectedCoordinateSystem** reference) {
  if (!reference) return E_POINTER;
  *reference = nullptr;
  const CoordinateSystemInfo& info = ByCode(code);
  if (!info.valid || !info.projected)
    return Error(L"No projected coordinate system has that code.", IID_ISpatialReferenceFactory, E_INVALIDARG);
  return CoordinateSystem::Create(info, IID_IProjectedCoordinateSystem, reinterpret_cast<void**>(reference));
}

STDMETHODIMP SpatialReferenceEnvironment::CreateFromDefinition(BSTR definition, ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  *reference = nullptr;
  if (!definition) return E_INVALIDARG;
  // The length is taken from the BSTR itself, not from a search for a terminator.
  CoordinateSystemInfo info =
      ProjEngine::FromDefinition(platform::NarrowUtf8(std::wstring(definition, SysStringLen(definition))));
  if (!info.valid)
    return Error(L"The text defines no coordinate system.", IID_ISpatialReferenceFactory, E_INVALIDARG);
  return CoordinateSystem::Create(info, IID_ISpatialReference, reinterpret_cast<void**>(reference));
}

}  // namespace hostgeom
