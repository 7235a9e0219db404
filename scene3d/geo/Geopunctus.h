// Geopunctus: a geographic point (latitude, longitude in degrees, altitude in metres) with the distances,
// interpolation, rotation, azimuths and conversions into and out of the globe's GL frame (origin at the globe's
// centre, surface at radius 1, +Z north, +X at latitude 0 longitude 0, +Y at longitude 90 east). A NaN
// coordinate is stored as 0; angles are neither wrapped nor clamped. A point made from a host's double-precision
// position also keeps it (Precise), for its GL location near the camera, where single-precision degrees step by
// up to half a metre.
#pragma once

#include <numbers>

namespace halvo {

class Geopunctus {
 public:
  // The globe's radius in single precision, as the host's globe draws it (hostglobe::kEarthRadiusMetres). The
  // bridge keeps its own in double precision (quolddd::Geopunctus::GLOBE_RADIUS_METERS, 0.16 m larger) on purpose.
  static constexpr float GLOBE_RADIUS_METERS = 6367444.5f;
  static constexpr float PI = std::numbers::pi_v<float>;
  static constexpr float METERS_PER_DEGREE_LON = 111132.875f;

  Geopunctus() = default;
  Geopunctus(float Lat, float Lon, float AltMeters);
  // The point narrowed to single precision, its double-precision position kept beside it.
  static Geopunctus Precise(double Lat, double Lon, double AltMeters);
  // This point moved by the offsets, in double precision.
  Geopunctus PreciselyMoved(double LatOffset, double LonOffset, double AltOffset) const;

  float GetLat() const { return m_Lat; }
  float GetLon() const { return m_Lon; }
  float GetAltMeters() const { return m_AltMeters; }
  double GetPreciseLat() const { return m_PreciseLat; }
  double GetPreciseLon() const { return m_PreciseLon; }
  double GetPreciseAltMeters() const { return m_PreciseAltMeters; }
  void SetLat(float Lat);
  void SetLon(float Lon);
  void SetAltMeters(float AltMeters);
  void GetCoords(float* Lat, float* Lon, float* AltMeters) const;
  void SetCoords(float Lat, float Lon, float AltMeters);

  bool operator==(const Geopunctus& other) const;
  bool operator!=(const Geopunctus& other) const { return !(*this == other); }

  float GreatCircleDistanceDegreesTo(const Geopunctus& To) const;
  float DistanceDegreesTo(const Geopunctus& To) const;
  Geopunctus FindMidpoint(const Geopunctus& To) const;
  // The point DistDegrees from this one towards To (beyond To extrapolates; negative goes away from it). Two
  // identical points give this point.
  Geopunctus Interpolate(const Geopunctus& To, float DistDegrees) const;
  // A plane rotation in degree space, clockwise with north up.
  Geopunctus RotateClockwise(const Geopunctus& Centre, float Degrees) const;
  bool Within(float MinLat, float MaxLat, float MinLon, float MaxLon) const;

  // DefAltm > 0 is a floor for the altitude, < 0 a ceiling, 0 none; Vex the vertical exaggeration.
  void ConvertToGLLocation(float* GlX, float* GlY, float* GlZ, float DefAltm, float Vex) const;
  void ConvertToGLOffsetLocation(float* GlX, float* GlY, float* GlZ, float LatOffset, float LonOffset,
                                 float AltOffset, float DefAltm, float Vex) const;
  // The GL location of the double-precision position (the single-precision one where none was kept), AltOffset
  // metres above the altitude the default chooses; and the point of the unit sphere below it.
  void ConvertToGLLocation(double* GlX, double* GlY, double* GlZ, float DefAltm, float Vex,
                           double AltOffset = 0) const;
  void ConvertToGLAnchor(double* GlX, double* GlY, double* GlZ) const;
  // The point of the unit sphere below this point.
  void ConvertToGLAnchor(float* GlX, float* GlY, float* GlZ) const;

  static float MetersPerDegreeLon(float DegreesLat);
  static float GeoDegreesToGLDistance(float DistDegrees, float DegreesLat);
  static float GLDistanceToGeoDegrees(float GLDistance, float DegreesLat);
  static float MetersToGeoDegrees(float DistMeters, float DegreesLat);
  static float GeoDegreesToMeters(float DistDegrees, float DegreesLat);
  static float GLDistanceToMeters(float GLDistance, float DegreesLat);
  static float MetersToGLDistance(float DistMeters, float DegreesLat);
  static Geopunctus ConvertFromGL(float GlX, float GlY, float GlZ, float Vex);
  // Degrees clockwise from north, from Left to Right, 0 to 360.
  static float CalculateAzimuth(Geopunctus Left, Geopunctus Right);
  static float AzimuthToGeoAngle(float AzimuthDegrees);
  static float GeoToAzimuthAngle(float GeoDegrees);
  static float GeorotationForAzimuth(float AzimuthDegrees);

 private:
  float m_Lat = 0;
  float m_Lon = 0;
  float m_AltMeters = 0;
  double m_PreciseLat = 0, m_PreciseLon = 0, m_PreciseAltMeters = 0;
};

}  // namespace halvo
