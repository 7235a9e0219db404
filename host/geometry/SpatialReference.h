// Spatial references of the host: geographic and projected coordinate systems, created by factory code
// (EPSG) or from a definition text through `CLSID_SpatialReferenceEnvironment`. Geographic systems use
// longitude as x and latitude as y, in degrees.
#pragma once

#include "host/base/HostBase.h"
#include "host/geometry/GeometryEnums.h"

struct IGeographicCoordinateSystem;

QUOL_INTERFACE(ISpatialReference, "E399CC0A-C67E-4393-A848-AF50EB4F9CBE");
struct ISpatialReference : IUnknown {
  // The system's canonical name for its code (for example "WGS 84" for 4326).
  STDMETHOD(get_Name)(BSTR* name) PURE;
  // The EPSG code, 0 when the system has none.
  STDMETHOD(get_FactoryCode)(LONG* code) PURE;
};
QUOL_SMARTPTR(ISpatialReference);

QUOL_INTERFACE(IGeographicCoordinateSystem, "7FB751FE-8D9A-4953-A39E-FA0CF5281F15");
struct IGeographicCoordinateSystem : ISpatialReference {};
QUOL_SMARTPTR(IGeographicCoordinateSystem);

QUOL_INTERFACE(IProjectedCoordinateSystem, "A928D795-F3BB-4740-BDDC-4B4FBE0E1270");
struct IProjectedCoordinateSystem : ISpatialReference {
  // The geographic system the projection is based on (a new object).
  STDMETHOD(get_GeographicCoordinateSystem)(IGeographicCoordinateSystem** geographic) PURE;
};
QUOL_SMARTPTR(IProjectedCoordinateSystem);

// Host-internal: the full definition, for other host areas (geodatabase, display) that hand references to
// their libraries.
QUOL_INTERFACE(ISpatialReferenceInfo, "8B5558D6-94A6-4BF6-B58D-B7DFEA87B20F");
struct ISpatialReferenceInfo : IUnknown {
  // WKT2 text of the definition.
  STDMETHOD(get_Definition)(BSTR* wkt) PURE;
  STDMETHOD(get_IsGeographic)(VARIANT_BOOL* isGeographic) PURE;
  // Whether the definition orders its axes northing (or latitude) first, easting second, as EPSG 4326 and
  // 3035 do; coordinates are always given easting first, so a reader that follows the definition's order
  // must be told to swap them.
  STDMETHOD(get_IsNorthingFirst)(VARIANT_BOOL* northingFirst) PURE;
};
QUOL_SMARTPTR(ISpatialReferenceInfo);

QUOL_INTERFACE(ISpatialReferenceFactory, "E4B8009D-DB63-4FA8-ADCF-CBB014C888FF");
struct ISpatialReferenceFactory : IUnknown {
  // E_INVALIDARG for an unknown code or one of the other kind.
  STDMETHOD(CreateGeographicCoordinateSystem)(LONG code, IGeographicCoordinateSystem** reference) PURE;
  STDMETHOD(CreateProjectedCoordinateSystem)(LONG code, IProjectedCoordinateSystem** reference) PURE;
  // From WKT, a PROJ string or "EPSG:<code>"; the result answers IGeographicCoordinateSystem or
  // IProjectedCoordinateSystem. E_INVALIDARG for text that defines no coordinate system.
  STDMETHOD(CreateFromDefinition)(BSTR definition, ISpatialReference** reference) PURE;
};
QUOL_SMARTPTR(ISpatialReferenceFactory);
