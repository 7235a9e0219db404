/*
 * Derives a box's corners and its GL and metre sizes from the stored centre and degree extents at
 * the time of the call, so there are no cached values to keep in step. Sizes convert at the
 * centre's latitude, so set the centre before a GL or metre size: a later SetCenter keeps the
 * degrees and thereby changes the metres.
 */
#include "scene3d/geo/Geobuxus.h"

namespace halvo {

// The signs pick the side: centre (10, 20) with height 4 and width 6 gives (12, 17) for Corner(1,
// -1). Longitude is not wrapped, so a box across 180 degrees has a corner beyond 180.
Geopunctus Geobuxus::Corner(float latSign, float lonSign) const {
  return Geopunctus(m_Center.GetLat() + latSign * m_GeoDegHeight / 2, m_Center.GetLon() + lonSign * m_GeoDegWidth / 2,
                    m_Center.GetAltMeters());
}

Geopunctus Geobuxus::GetUpperLeft() const { return Corner(1, -1); }
Geopunctus Geobuxus::GetUpperRight() const { return Corner(1, 1); }
Geopunctus Geobuxus::GetLowerLeft() const { return Corner(-1, -1); }
Geopunctus Geobuxus::GetLowerRight() const { return Corner(-1, 1); }

float Geobuxus::GetWidthGL() const { return Geopunctus::GeoDegreesToGLDistance(m_GeoDegWidth, m_Center.GetLat()); }
void Geobuxus::SetWidthGL(float Width) { m_GeoDegWidth = Geopunctus::GLDistanceToGeoDegrees(Width, m_Center.GetLat()); }
float Geobuxus::GetWidthMeters() const { return Geopunctus::GeoDegreesToMeters(m_GeoDegWidth, m_Center.GetLat()); }
void Geobuxus::SetWidthMeters(float Width) { m_GeoDegWidth = Geopunctus::MetersToGeoDegrees(Width, m_Center.GetLat()); }
float Geobuxus::GetHeightGL() const { return Geopunctus::GeoDegreesToGLDistance(m_GeoDegHeight, m_Center.GetLat()); }
void Geobuxus::SetHeightGL(float Height) {
  m_GeoDegHeight = Geopunctus::GLDistanceToGeoDegrees(Height, m_Center.GetLat());
}
float Geobuxus::GetHeightMeters() const { return Geopunctus::GeoDegreesToMeters(m_GeoDegHeight, m_Center.GetLat()); }
void Geobuxus::SetHeightMeters(float Height) {
  m_GeoDegHeight = Geopunctus::MetersToGeoDegrees(Height, m_Center.GetLat());
}

}  // namespace halvo
