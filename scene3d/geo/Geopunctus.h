// Geopunctus: a geographic point (latitude, longitude in degrees, altitude in metres) with the distances,
// interpolation, rotation, azimuths and conversions into and out of the globe's GL frame (origin at the globe's
// centre, surface at radius 1, +Z north, +X at latitude 0 longitude 0, +Y at longitude 90 east). A NaN
// coordinate is stored as 0; angles are neither wrapped nor clamped.
#pragma once

namespace halvo {

class Geopunctus {
 public:
  static constexpr float GLOBE_RADIUS_METERS = 6367444.5f;
  static constexpr float PI = 3.14159274f;
  static constexpr float METERS_PER_DEGREE_LON = 111132.875f;

  Geopunctus() = default;
  Geopunctus(float Lat, float Lon, float AltMeters);

  float GetLat() const { return m_Lat; }
  float GetLon() const { return m_Lon; }
  float GetAltMeters() const { return m_AltMeters; }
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
};

}  // namespace halvo
