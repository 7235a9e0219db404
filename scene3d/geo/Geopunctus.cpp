/*
 * Holds a point in single and in double precision and turns it into distances, angles and
 * positions on a globe of radius 1. The setters write both copies together, and Precise then
 * replaces the double one with the unrounded input. Comparison, distances and the float
 * conversions read the single copy; PreciselyMoved and the double conversions read the other.
 * Conversions between metres and GL units pass through degrees of longitude at a given latitude,
 * and CalculateAzimuth works on GL positions with Vector.
 */
#include "scene3d/geo/Geopunctus.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "scene3d/geo/Vector.h"

namespace halvo {
namespace {

// Only NaN is replaced; an infinite value passes through.
float Finite(float value) { return std::isnan(value) ? 0.0f : value; }
double Radians(double degrees) { return degrees / 180.0 * Geopunctus::PI; }
double Degrees(double radians) { return radians / Geopunctus::PI * 180.0; }

// The altitude a conversion uses: a positive default is a floor, a negative one a ceiling.
float ChosenAltitude(float stored, float defAltm) {
  // With a default of 100 a stored 40 becomes 100 and a stored 250 stays; with a default of -50 a
  // stored 10 becomes -50.
  if (defAltm > 0) return std::max(stored, defAltm);
  if (defAltm < 0) return std::min(stored, defAltm);
  return stored;
}

// The exaggeration scales the altitude alone, not the radius, so altitude 0 lies at distance 1
// whatever it is. An altitude of one globe radius gives a factor of 2 at exaggeration 1 and 3 at
// exaggeration 2.
void ToGL(double latDegrees, double lonDegrees, double altMeters, float vex, float* x, float* y, float* z) {
  const double factor = (altMeters * vex + Geopunctus::GLOBE_RADIUS_METERS) / Geopunctus::GLOBE_RADIUS_METERS;
  const double lat = Radians(latDegrees), lon = Radians(lonDegrees);
  *x = static_cast<float>(std::cos(lon) * factor * std::cos(lat));
  *y = static_cast<float>(std::sin(lon) * factor * std::cos(lat));
  *z = static_cast<float>(std::sin(lat) * factor);
}

// Near the camera a GL location wants double precision throughout, pi too: its single-precision value moves a
// point at 50 degrees by 0.15 m.

double ChosenPreciseAltitude(double stored, float defAltm) {
  if (defAltm > 0) return std::max(stored, static_cast<double>(defAltm));
  if (defAltm < 0) return std::min(stored, static_cast<double>(defAltm));
  return stored;
}

}  // namespace

Geopunctus::Geopunctus(float Lat, float Lon, float AltMeters) { SetCoords(Lat, Lon, AltMeters); }

// The constructor fills both copies with the narrowed values, so the double ones must be written
// after it. A NaN input is skipped here and keeps the 0 that the setter stored.
Geopunctus Geopunctus::Precise(double Lat, double Lon, double AltMeters) {
  Geopunctus point(static_cast<float>(Lat), static_cast<float>(Lon), static_cast<float>(AltMeters));
  if (!std::isnan(Lat)) point.m_PreciseLat = Lat;
  if (!std::isnan(Lon)) point.m_PreciseLon = Lon;
  if (!std::isnan(AltMeters)) point.m_PreciseAltMeters = AltMeters;
  return point;
}

// Starts from the double copy and goes through Precise, so repeated small moves do not lose digits
// to single precision.
Geopunctus Geopunctus::PreciselyMoved(double LatOffset, double LonOffset, double AltOffset) const {
  return Precise(m_PreciseLat + LatOffset, m_PreciseLon + LonOffset, m_PreciseAltMeters + AltOffset);
}

// Both copies get the same value, so a setter also discards any finer position kept by Precise;
// otherwise the double conversions would go on using the old place.
void Geopunctus::SetLat(float Lat) { m_PreciseLat = m_Lat = Finite(Lat); }
void Geopunctus::SetLon(float Lon) { m_PreciseLon = m_Lon = Finite(Lon); }
void Geopunctus::SetAltMeters(float AltMeters) { m_PreciseAltMeters = m_AltMeters = Finite(AltMeters); }

// A null pointer skips that coordinate.
void Geopunctus::GetCoords(float* Lat, float* Lon, float* AltMeters) const {
  if (Lat) *Lat = m_Lat;
  if (Lon) *Lon = m_Lon;
  if (AltMeters) *AltMeters = m_AltMeters;
}

void Geopunctus::SetCoords(float Lat, float Lon, float AltMeters) {
  SetLat(Lat);
  SetLon(Lon);
  SetAltMeters(AltMeters);
}

// Compares the single-precision copy exactly: two points that differ only in their
// double-precision digits are equal.
bool Geopunctus::operator==(const Geopunctus& other) const {
  return m_Lat == other.m_Lat && m_Lon == other.m_Lon && m_AltMeters == other.m_AltMeters;
}

// Spherical law of cosines on latitude and longitude; altitude plays no part. From (0, 0) to (0,
// 90) the cosine is 0 and the result 90.
float Geopunctus::GreatCircleDistanceDegreesTo(const Geopunctus& To) const {
  const double a = Radians(To.m_Lat), b = Radians(m_Lat), p = Radians(To.m_Lon - m_Lon);
  // Rounding can take the cosine of (nearly) identical points past 1.
  const double cosine = std::clamp(std::sin(a) * std::sin(b) + std::cos(a) * std::cos(b) * std::cos(p), -1.0, 1.0);
  return static_cast<float>(Degrees(std::acos(cosine)));
}

// A straight-line distance in degree space, with the altitude difference turned into degrees at
// the middle latitude. On the equator, 3 degrees of longitude and 444531.5 m of height (4 degrees)
// give 5. Longitudes are not wrapped: 179 to -179 counts as 358.
float Geopunctus::DistanceDegreesTo(const Geopunctus& To) const {
  const float midLat = (m_Lat + To.m_Lat) * 0.5f;
  const double dAlt = (To.m_AltMeters - m_AltMeters) / static_cast<double>(MetersPerDegreeLon(midLat));
  const double dLat = To.m_Lat - m_Lat, dLon = To.m_Lon - m_Lon;
  return static_cast<float>(std::sqrt(dLat * dLat + dLon * dLon + dAlt * dAlt));
}

Geopunctus Geopunctus::FindMidpoint(const Geopunctus& To) const {
  return Geopunctus(m_Lat + (To.m_Lat - m_Lat) * 0.5f, m_Lon + (To.m_Lon - m_Lon) * 0.5f,
                    m_AltMeters + (To.m_AltMeters - m_AltMeters) * 0.5f);
}

Geopunctus Geopunctus::Interpolate(const Geopunctus& To, float DistDegrees) const {
  const float distance = DistanceDegreesTo(To);
  // No direction between identical points: stay here rather than divide by zero.
  if (!(distance > 0) || !std::isfinite(distance)) return *this;
  // The step is a share of the whole distance, altitude included: 1 degree along a distance of 4
  // moves each coordinate a quarter of the way.
  const float f = DistDegrees / distance;
  return Geopunctus(m_Lat + (To.m_Lat - m_Lat) * f, m_Lon + (To.m_Lon - m_Lon) * f,
                    m_AltMeters + (To.m_AltMeters - m_AltMeters) * f);
}

Geopunctus Geopunctus::RotateClockwise(const Geopunctus& Centre, float Degrees) const {
  const double x = m_Lon - Centre.m_Lon, y = m_Lat - Centre.m_Lat;
  // The formula below turns counter-clockwise for a positive angle, hence the minus. A point one
  // degree north of the centre turned by 90 ends one degree east of it.
  const double a = Radians(-Degrees);
  return Geopunctus(static_cast<float>(Centre.m_Lat + x * std::sin(a) + y * std::cos(a)),
                    static_cast<float>(Centre.m_Lon + x * std::cos(a) - y * std::sin(a)), m_AltMeters);
}

// The bounds are inclusive. Limits with MinLon above MaxLon match nothing, so a range across 180
// degrees has to be tested in two parts.
bool Geopunctus::Within(float MinLat, float MaxLat, float MinLon, float MaxLon) const {
  return MinLat <= m_Lat && m_Lat <= MaxLat && MinLon <= m_Lon && m_Lon <= MaxLon;
}

void Geopunctus::ConvertToGLLocation(float* GlX, float* GlY, float* GlZ, float DefAltm, float Vex) const {
  ToGL(m_Lat, m_Lon, ChosenAltitude(m_AltMeters, DefAltm), Vex, GlX, GlY, GlZ);
}

void Geopunctus::ConvertToGLLocation(double* GlX, double* GlY, double* GlZ, float DefAltm, float Vex,
                                     double AltOffset) const {
  // The offset is added after the floor or ceiling has been applied, so neither swallows it:
  // stored 40, floor 100 and offset 5 give 105.
  const double altitude = ChosenPreciseAltitude(m_PreciseAltMeters, DefAltm) + AltOffset;
  const double factor = (altitude * Vex + GLOBE_RADIUS_METERS) / GLOBE_RADIUS_METERS;
  const double lat = m_PreciseLat / 180.0 * std::numbers::pi, lon = m_PreciseLon / 180.0 * std::numbers::pi;
  *GlX = std::cos(lon) * factor * std::cos(lat);
  *GlY = std::sin(lon) * factor * std::cos(lat);
  *GlZ = std::sin(lat) * factor;
}

void Geopunctus::ConvertToGLAnchor(double* GlX, double* GlY, double* GlZ) const {
  const double lat = m_PreciseLat / 180.0 * std::numbers::pi, lon = m_PreciseLon / 180.0 * std::numbers::pi;
  *GlX = std::cos(lat) * std::cos(lon);
  *GlY = std::cos(lat) * std::sin(lon);
  *GlZ = std::sin(lat);
}

void Geopunctus::ConvertToGLOffsetLocation(float* GlX, float* GlY, float* GlZ, float LatOffset, float LonOffset,
                                           float AltOffset, float DefAltm, float Vex) const {
  // The offsets are added in double precision, but to the single-precision position;
  // PreciselyMoved is the way to keep the finer one.
  const double altitude = static_cast<double>(ChosenAltitude(m_AltMeters, DefAltm)) + AltOffset;
  ToGL(static_cast<double>(m_Lat) + LatOffset, static_cast<double>(m_Lon) + LonOffset, altitude, Vex, GlX, GlY, GlZ);
}

void Geopunctus::ConvertToGLAnchor(float* GlX, float* GlY, float* GlZ) const {
  const double lat = Radians(m_Lat), lon = Radians(m_Lon);
  *GlX = static_cast<float>(std::cos(lat) * std::cos(lon));
  *GlY = static_cast<float>(std::cos(lat) * std::sin(lon));
  *GlZ = static_cast<float>(std::sin(lat));
}

// Degrees of longitude shrink with the cosine of the latitude: at 60 degrees about 55566 m remain.
// Towards the poles the result nears 0, and MetersToGeoDegrees, which divides by it, grows without
// useful bound.
float Geopunctus::MetersPerDegreeLon(float DegreesLat) {
  return static_cast<float>(METERS_PER_DEGREE_LON * std::cos(Radians(DegreesLat)));
}

// Measures the straight chord between two surface points on the parallel, not the arc: 180 degrees
// on the equator give 2, not pi. The sign of the input is lost.
float Geopunctus::GeoDegreesToGLDistance(float DistDegrees, float DegreesLat) {
  float x1, y1, z1, x2, y2, z2;
  Geopunctus(DegreesLat, 0, 0).ConvertToGLLocation(&x1, &y1, &z1, 0, 1);
  Geopunctus(DegreesLat, DistDegrees, 0).ConvertToGLLocation(&x2, &y2, &z2, 0, 1);
  const double dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// Uses the chord of one degree as a fixed scale, so it inverts GeoDegreesToGLDistance closely for
// short distances only.
float Geopunctus::GLDistanceToGeoDegrees(float GLDistance, float DegreesLat) {
  return GLDistance / GeoDegreesToGLDistance(1, DegreesLat);
}

float Geopunctus::MetersToGeoDegrees(float DistMeters, float DegreesLat) {
  return DistMeters / MetersPerDegreeLon(DegreesLat);
}

float Geopunctus::GeoDegreesToMeters(float DistDegrees, float DegreesLat) {
  return DistDegrees * MetersPerDegreeLon(DegreesLat);
}

float Geopunctus::GLDistanceToMeters(float GLDistance, float DegreesLat) {
  return GeoDegreesToMeters(GLDistanceToGeoDegrees(GLDistance, DegreesLat), DegreesLat);
}

float Geopunctus::MetersToGLDistance(float DistMeters, float DegreesLat) {
  return GeoDegreesToGLDistance(MetersToGeoDegrees(DistMeters, DegreesLat), DegreesLat);
}

// Vex must be the exaggeration the location was made with, and not 0, because the height above
// radius 1 is divided by it.
Geopunctus Geopunctus::ConvertFromGL(float GlX, float GlY, float GlZ, float Vex) {
  const double rad3d = std::sqrt(double(GlX) * GlX + double(GlY) * GlY + double(GlZ) * GlZ);
  const double rad2d = std::sqrt(double(GlX) * GlX + double(GlY) * GlY);
  const double altitude = (rad3d - 1) / Vex * GLOBE_RADIUS_METERS;
  // The arc cosine of horizontal over total radius is never negative, so the hemisphere comes from
  // the sign of GlZ. For (0, 0, 1) the ratio is 0, which gives latitude 90 and altitude 0.
  double latitude = Degrees(std::acos(std::clamp(rad2d / rad3d, -1.0, 1.0)));
  if (!(GlZ > 0)) latitude = -latitude;
  const double longitude = Degrees(std::atan2(GlY, GlX));
  Geopunctus point;
  point.SetCoords(static_cast<float>(latitude), static_cast<float>(longitude), static_cast<float>(altitude));
  return point;
}

// The angle between two vectors only reaches 180, so a plane estimate first tells which half the
// direction lies in. For a westward direction the ends swap and 180 is added: from (0, 0) to (0,
// -1) the estimate is 270, the angle seen from Right is about 90, and the result about 270.
float Geopunctus::CalculateAzimuth(Geopunctus Left, Geopunctus Right) {
  const double estimate =
      Vector(double(Right.m_Lon) - Left.m_Lon, double(Right.m_Lat) - Left.m_Lat, 0).GetAzimuth();
  // Due north needs no further work, and points at the same latitude and longitude have no
  // direction (NaN); both answer 0.
  if (estimate == 0 || std::isnan(estimate)) return 0;
  const Geopunctus pivot = estimate <= 180 ? Left : Right;
  const Geopunctus target = estimate <= 180 ? Right : Left;
  const Geopunctus north(pivot.m_Lat + 1, pivot.m_Lon, pivot.m_AltMeters);
  float px, py, pz, tx, ty, tz, nx, ny, nz;
  pivot.ConvertToGLLocation(&px, &py, &pz, 0, 1);
  target.ConvertToGLLocation(&tx, &ty, &tz, 0, 1);
  north.ConvertToGLLocation(&nx, &ny, &nz, 0, 1);
  Vector toNorth(double(nx) - px, double(ny) - py, double(nz) - pz);
  Vector toTarget(double(tx) - px, double(ty) - py, double(tz) - pz);
  double angle = toNorth.AngleToVector(toTarget);
  if (pivot != Left) angle += 180;
  return static_cast<float>(angle);
}

// Turns clockwise from north into counter-clockwise from east: azimuth 0 gives 90, and azimuth 90
// gives 360, reduced to 0. An azimuth above 450 gives a negative angle.
float Geopunctus::AzimuthToGeoAngle(float AzimuthDegrees) {
  const double t = 450.0 - AzimuthDegrees;
  // Reduce in floating point: an integer conversion of a huge or infinite value is undefined.
  if (!std::isfinite(t)) return static_cast<float>(t);
  const double whole = std::trunc(t);
  return static_cast<float>(std::fmod(whole, 360.0) + (t - whole));
}

// Not reduced to a full turn: 180 gives -90.
float Geopunctus::GeoToAzimuthAngle(float GeoDegrees) { return 90 - GeoDegrees; }

float Geopunctus::GeorotationForAzimuth(float AzimuthDegrees) { return 360 - AzimuthDegrees; }

}  // namespace halvo
