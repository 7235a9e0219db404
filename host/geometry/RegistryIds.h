// Resource numbers of the registry scripts of this library's classes.
#pragma once

namespace hostgeom {

// Gives each registry script a compile-time number, which a class passes to
// DECLARE_REGISTRY_RESOURCEID; Polyline, for example, passes 110. A number must equal the id of
// its script in the library's resources and must stay unique, or a class would be registered with
// the script of another.
inline constexpr unsigned kRegistryPoint = 101;
inline constexpr unsigned kRegistryMultipoint = 102;
inline constexpr unsigned kRegistryEnvelope = 103;
inline constexpr unsigned kRegistryLine = 104;
inline constexpr unsigned kRegistryCircularArc = 105;
inline constexpr unsigned kRegistryEllipticArc = 106;
inline constexpr unsigned kRegistryBezierCurve = 107;
inline constexpr unsigned kRegistryPath = 108;
inline constexpr unsigned kRegistryRing = 109;
inline constexpr unsigned kRegistryPolyline = 110;
inline constexpr unsigned kRegistryPolygon = 111;
inline constexpr unsigned kRegistryGeometryBag = 112;
inline constexpr unsigned kRegistryGeometryEnvironment = 113;
inline constexpr unsigned kRegistrySpatialReferenceEnvironment = 114;
inline constexpr unsigned kRegistryGeographicCoordinateSystem = 115;
inline constexpr unsigned kRegistryProjectedCoordinateSystem = 116;

}  // namespace hostgeom
