// DrapeProjection: the projection a drape's map is drawn in, and where each longitude and latitude of the globe
// lies in it: an equidistant cylindrical projection true to scale along a parallel and centred on a meridian
// (its coordinates linear in longitude and latitude), or, for a view near a pole, where that parallel can come
// no nearer, a stereographic projection about a point of the view, conformal everywhere but at its antipode, so
// that draped symbols keep their shapes at the pole and round it. Both on a sphere of the WGS 84 semi-major
// axis, as the drape takes the globe.
#pragma once

#include <string>

namespace hostglobe {

class DrapeProjection {
 public:
  // The WGS 84 semi-major axis, the drape's sphere; the globe itself is drawn with kEarthRadiusMetres
  // (GlobeGeometry.h).
  static constexpr double kRadius = 6378137.0;

  // True to scale along the parallel, centred on the meridian (degrees).
  static DrapeProjection Cylindrical(double trueLatitude, double meridian);
  // About the point (degrees), true to scale there.
  static DrapeProjection Stereographic(double longitude, double latitude);

  bool operator==(const DrapeProjection& other) const = default;
  bool IsStereographic() const { return m_stereographic; }
  // The definition PROJ reads.
  std::string Definition() const;
  // The projection's coordinates of the position (metres); false where it has none (a stereographic
  // projection's antipode, where every way out of it runs to infinity).
  bool Forward(double longitude, double latitude, double* x, double* y) const;

 private:
  DrapeProjection(bool stereographic, double longitude, double latitude)
      : m_stereographic(stereographic), m_longitude(longitude), m_latitude(latitude) {}

  bool m_stereographic = false;
  double m_longitude = 0;  // the meridian, or the centre's longitude
  double m_latitude = 0;   // the parallel of true scale, or the centre's latitude
};

}  // namespace hostglobe
