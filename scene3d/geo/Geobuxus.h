// Geobuxus: a geographic box, a centre point (whose altitude every corner shares) and its extents in degrees,
// with its corners and its sizes in GL units and metres measured along the centre's parallel.
#pragma once

#include "scene3d/geo/Geopunctus.h"

namespace halvo {

class Geobuxus {
 public:
  Geobuxus() = default;
  Geobuxus(Geopunctus Center, float WidthGeoDegrees, float HeightGeoDegrees)
      : m_Center(Center), m_GeoDegHeight(HeightGeoDegrees), m_GeoDegWidth(WidthGeoDegrees) {}

  bool operator==(const Geobuxus& other) const {
    return m_Center == other.m_Center && m_GeoDegHeight == other.m_GeoDegHeight && m_GeoDegWidth == other.m_GeoDegWidth;
  }
  bool operator!=(const Geobuxus& other) const { return !(*this == other); }

  Geopunctus GetCenter() const { return m_Center; }
  void SetCenter(Geopunctus Center) { m_Center = Center; }

  Geopunctus GetUpperLeft() const;
  Geopunctus GetUpperRight() const;
  Geopunctus GetLowerLeft() const;
  Geopunctus GetLowerRight() const;

  float GetWidthGL() const;
  void SetWidthGL(float Width);
  float GetWidthMeters() const;
  void SetWidthMeters(float Width);
  float GetWidthGeoDegrees() const { return m_GeoDegWidth; }
  void SetWidthGeoDegrees(float Width) { m_GeoDegWidth = Width; }
  float GetHeightGL() const;
  void SetHeightGL(float Height);
  float GetHeightMeters() const;
  void SetHeightMeters(float Height);
  float GetHeightGeoDegrees() const { return m_GeoDegHeight; }
  void SetHeightGeoDegrees(float Height) { m_GeoDegHeight = Height; }

 private:
  Geopunctus Corner(float latSign, float lonSign) const;

  Geopunctus m_Center;
  float m_GeoDegHeight = 0;
  float m_GeoDegWidth = 0;
};

}  // namespace halvo
