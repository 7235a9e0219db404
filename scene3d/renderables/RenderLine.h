// RenderLine: a geographic polyline drawn as an extruded wall, a band of triangles from each point (its top:
// the point by the threshold rule and the exaggeration) down to the surface (automatic depth) or to the
// extrusion depth below, in the wall material's colours or texture, and an outline along the top edge. Points
// more than a degree apart get points between them as they are added, straight in longitude and latitude; a
// segment whose path comes near a pole runs straight on the ground instead, as the drape draws it there
// (typelib/GroundPath.h), in steps of a tenth of a degree. Both lists are rebuilt only after an
// invalidation. Null entries in the point list are skipped everywhere.
#pragma once

#include <list>
#include <memory>

#include "scene3d/geo/Geobuxus.h"
#include "scene3d/renderables/ExtrusionBase.h"
#include "scene3d/renderables/GraphicBase.h"

namespace halvo {

class ViewEye;

class RenderLine : public GraphicBase, public ExtrusionBase {
 public:
  using GeoList = std::list<std::unique_ptr<Geopunctus>>;

  explicit RenderLine(GLuint glName);
  ~RenderLine() override;

  void InvalidateLocation() override { m_ValidDisplayList = false; }
  void InvalidateOrientation() override {}
  void InvalidateSize() override {}
  void Render(const ViewEye& eye) override;
  bool IsSubsurface() override;
  // Moves all points so that the middle of their box lands on the new centroid when Center is true.
  void SetCentroidLocation(Geopunctus CentroidLocation, bool Center) override;

  void AddGeographicLocation(float Lat, float Lon, float Altm);
  void AddGeographicLocation(const Geopunctus& Location);
  void ClearGeometry();
  void CenterGeometry(Geopunctus OldCenter, Geopunctus NewCenter);
  Geopunctus GetFirstPoint() const;
  Geopunctus GetLastPoint() const;
  Geopunctus GetGeoCentre() const;
  Geobuxus GetGeometryBounds() const;
  float GetGeometryLengthMeters() const;
  float GetGeometryLengthGL() const;
  float GetGeometryMaxHeightMeters() const;
  float GetGeometryMaxHeightGL() const;
  const GeoList& GetPoints() const { return m_GeoPuncti; }
  GLuint GetOutlineDisplayList() const { return m_OutlineDisplayList; }

  virtual void MachenDisplayList();
  virtual void MachenFillList();
  virtual void MachenOutlineList();

 protected:
  // The top of a point and its base (the surface below, or the extrusion depth below the top), in double
  // precision; and the two relative to the lists' origin, as the lists hold them.
  void TopPlace(const Geopunctus& p, double* xyz) const;
  void BasePlace(const Geopunctus& p, double* xyz) const;
  void Top(const Geopunctus& p, float* xyz) const;
  void Base(const Geopunctus& p, float* xyz) const;
  const double* ListOrigin() const { return m_ListOrigin; }
  // The GL length of the segment between two points, measured at their middle's latitude.
  static float SegmentLengthGL(const Geopunctus& p, const Geopunctus& q);
  // The wall's state (depth, blending, wireframe stipple, texture, polygon stipple); whether it is textured.
  bool BeginWall();
  // The wall's colours, multiplied by the selection colour for an overlay selection.
  void WallColours(float* c1, float* c2) const;
  void NoteSubsurface(const Geopunctus& p);
  // Appends the points between the two along the great circle (altitudes in proportion).
  void AddAlongTheGround(const Geopunctus& from, const Geopunctus& to);
  // The outline's state and colour.
  void BeginOutline();

  GLuint m_OutlineDisplayList;
  GeoList m_GeoPuncti;
  // The next point starts a ring of its own: no points are put between it and the one before.
  bool m_RingStartPending = false;
  // The lists' vertices are relative to it (the top of the first point), drawn under ViewEye's view of it.
  double m_ListOrigin[3] = {0, 0, 0};
};

}  // namespace halvo
