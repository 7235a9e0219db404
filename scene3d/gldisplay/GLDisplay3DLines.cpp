// GLDisplay3D: drawn polylines, one polyline extrusion per part in view (of a long part, per run of it in view),
// the budget of the lines and areas a target takes and what it was left without, and rectangles drawn as polygons.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "host/geometry/CurveInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "host/geometry/SpatialReference.h"
#include "platform/atl/ComError.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/geo/Geopunctus.h"
#include "scene3d/gldisplay/GLDisplay3D.h"
#include "typelib/GroundPath.h"
#include "typelib/Logger.h"

namespace halvo {

namespace {
// Turns drawn polylines into 3D extrusions, spending as little as the view allows. DrawPolyline
// asks ReachOfView for the box worth drawing, has PiecesInReach cut each part down to it, and lets
// Affords charge the total to the target's budget before any graphic is made. What passes becomes
// a polyline extrusion per piece, and DrawLineMarkers adds the line's marker figures from a budget
// of their own. The budgets and the left-out counts are members shared between drawing calls until
// RestartBudgets resets them, and TellLeftOut reports from those counts. Rectangles take another
// way: they become polygons and go to DrawPolygon.
constexpr wchar_t kLineSource[] = L"./GLDisplay3D";
}  // namespace

// Works in two passes, since the budget needs the size of the whole line: the first gathers the
// pieces in view, the second builds graphics. Null or a geometry that is no collection of parts
// draws nothing and still succeeds, and so does a line the budget refuses.
STDMETHODIMP GLDisplay3D::DrawPolyline(IGeometry* polyline) {
  Logger::Debug(L"Entering DrawPolyline...");
  try {
    IGeometryCollectionPtr parts(polyline);
    if (parts) {
      LONG count = 0;
      parts->get_GeometryCount(&count);
      std::vector<IGeometryPtr> seen;
      size_t vertices = 0;
      const viewreach::Box reach = ReachOfView();
      for (LONG i = 0; i < count; ++i) {
        IGeometryPtr part;
        parts->get_Geometry(i, &part);
        if (!part) continue;
        // Pieces of all parts go into one list, so three pieces of 100, 200 and 50 vertices are
        // asked for once, as 3 parts and 350 vertices.
        for (IGeometryPtr piece : PiecesInReach(part, reach)) {
          vertices += VerticesOf(piece);
          seen.push_back(piece);
        }
      }
      // All or nothing: on a refusal the list is emptied, so that no line is shown with some of
      // its pieces missing.
      if (!Affords(seen.size(), vertices)) seen.clear();
      for (IGeometryPtr part : seen) {
        part = CurvesInViewSteps(part);
        // A symbol can consist of markers alone; then no extrusion is made, but the markers below
        // are still placed along the part.
        if (m_LineDrawn) {
          IGeoExtrusion3DPtr extrusion;
          platform::ThrowIfFailed(extrusion.CreateInstance(CLSID_GeoExtrusion3D));
          IMaterial3DPtr material = CreateMaterial(m_LineRed, m_LineGreen, m_LineBlue);
          SetMaterialLineStyle(material, m_LineStyle);
          SetMaterialFillStyle(material, vexoSFSSolid);
          if (LiesOnTheGround(part)) {
            ApplyExtrusionSettings(IExtrusion3DPtr(extrusion), material, m_LineOpacity, GroundStroke());
            // Set after ApplyExtrusionSettings, so that these two hold whatever the display's own
            // switches are: a line on the ground has no wall and is seen by its outline, which
            // therefore must be on.
            IExtrusion3DPtr(extrusion)->put_EnableExtrusion(VARIANT_FALSE);
            IExtrusion3DPtr(extrusion)->put_EnableOutlining(VARIANT_TRUE);
          } else {
            ApplyExtrusionSettings(IExtrusion3DPtr(extrusion), material, m_LineAlpha, m_LineRed, m_LineGreen,
                                   m_LineBlue, m_LineStyle, m_LineWidth);
          }
          extrusion->put_Type(vexoGLExtrusionTypePolyline);
          extrusion->putref_Geometry(part);
          PlaceGraphic(IGraphic3DPtr(extrusion), material, m_LineAlpha, nullptr);
        }
        // A ring kept whole is passed as closed. A run cut out of a long ring is a plain path, so
        // its markers are placed as along an open line.
        if (!m_LineMarkers.Empty()) DrawLineMarkers(part, IRingPtr(part) != nullptr);
      }
    }
  } catch (...) {
    // Exceptions must not cross the COM boundary, so whatever ThrowIfFailed or a smart pointer
    // throws ends here as a failure code. Graphics placed before the throw are not taken back.
    return Fail(kLineSource, __LINE__);
  }
  Logger::Debug(L"Exiting DrawPolyline...");
  return S_OK;
}

// An unknown or empty extent gives a default box, which is unbounded: without a view everything
// counts as reached, rather than nothing.
viewreach::Box GLDisplay3D::ReachOfView() {
  IEnvelopePtr view = VisibleExtent();
  VARIANT_BOOL empty = VARIANT_TRUE;
  if (!view || FAILED(IGeometryPtr(view)->get_IsEmpty(&empty)) || empty) return {};
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  view->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  const viewreach::Box reach = viewreach::ReachOf(xMin, yMin, xMax, yMax);
  // Walls beyond the horizon show their tops over it.
  return ShowsTheHorizon() ? viewreach::OverTheHorizon(reach, m_ThresholdElevation, Geopunctus::GLOBE_RADIUS_METERS)
                           : reach;
}

// Probes a grid of three by three window points, the middle of the frame included, and stops at
// the first that misses the globe. For a frame of 800 by 600 the points are x = 0, 400, 799 and y
// = 0, 300, 599; the last pixel is width - 1.
bool GLDisplay3D::ShowsTheHorizon() {
  ICameraPtr camera;
  IGlobeFramePtr frame(m_Viewer);
  if (!m_Viewer || !frame || FAILED(m_Viewer->get_Camera(&camera))) return false;
  IGlobeViewUtilPtr util(camera);
  LONG width = 0, height = 0;
  frame->get_FrameWidth(&width);
  frame->get_FrameHeight(&height);
  if (!util || width < 1 || height < 1) return false;
  // Sky at a corner or the middle of an edge of the frame.
  for (const LONG x : {LONG{0}, width / 2, width - 1})
    for (const LONG y : {LONG{0}, height / 2, height - 1}) {
      double longitude = 0, latitude = 0;
      VARIANT_BOOL onGlobe = VARIANT_TRUE;
      // A failed call does not count as sky; it takes a successful answer that the point is off
      // the globe.
      if (SUCCEEDED(util->WindowToGeographic(x, y, &longitude, &latitude, &onGlobe)) && onGlobe == VARIANT_FALSE)
        return true;
    }
  return false;
}

namespace {

// The box of the geometry; false for none.
bool BoxOf(IGeometry* geometry, IEnvelope* box, double* left, double* bottom, double* right, double* top) {
  // The caller's envelope is scratch space and is overwritten. The four numbers may be used only
  // when the result is true; a failed query and an empty geometry both give false.
  VARIANT_BOOL empty = VARIANT_TRUE;
  return SUCCEEDED(geometry->QueryEnvelope(box)) && SUCCEEDED(IGeometryPtr(box)->get_IsEmpty(&empty)) && !empty &&
         SUCCEEDED(box->QueryCoords(left, bottom, right, top));
}

// Whether the box lies wholly within the reach (a whole turn of longitude apart one place).
bool WithinReach(const viewreach::Box& reach, double left, double bottom, double right, double top) {
  // The turn brings the box to the longitudes the reach is written in. With a reach from 170 to
  // 190 and a box from -175 to -172, a turn of 360 gives 185 to 188, which lies within.
  double turn = 0;
  return !reach.bounded || (viewreach::TurnOnto(reach, left, bottom, right, top, &turn) && left + turn >= reach.xMin &&
                            right + turn <= reach.xMax && bottom >= reach.yMin && top <= reach.yMax);
}

}  // namespace

// Tries the box first, as it settles most cases cheaply, and walks the segments only when the box
// misses the reach. A part without a box, such as an empty one, does not reach a bounded view.
bool GLDisplay3D::ReachesView(IGeometry* part, const viewreach::Box& reach) {
  if (!reach.bounded) return true;
  IEnvelopePtr box;
  platform::ThrowIfFailed(box.CreateInstance(CLSID_Envelope));
  double left = 0, bottom = 0, right = 0, top = 0;
  if (!BoxOf(part, box, &left, &bottom, &right, &top)) return false;
  if (viewreach::Meets(reach, left, bottom, right, top)) return true;
  // A segment that runs straight on the ground near a pole reaches beyond its ends' latitudes, round the pole.
  IPointCollectionPtr points(part);
  LONG count = 0;
  if (points) points->get_PointCount(&count);
  IPointPtr point;
  platform::ThrowIfFailed(point.CreateInstance(CLSID_Point));
  double lastLon = 0, lastLat = 0;
  for (LONG i = 0; i < count; ++i) {
    double lon = 0, lat = 0;
    if (SUCCEEDED(points->QueryPoint(i, point))) point->QueryCoords(&lon, &lat);
    // The first vertex has no segment behind it, so testing starts at the second, with the
    // previous position carried along.
    if (i > 0 && viewreach::SegmentReaches(reach, lastLon, lastLat, lon, lat)) return true;
    lastLon = lon;
    lastLat = lat;
  }
  return false;
}

// A long part that straddles the reach is cut into runs of consecutive segments that reach it. If
// of ten segments numbers 3, 4, 5 and 8 reach, the result is two paths, one of three segments and
// one of one.
std::vector<IGeometryPtr> GLDisplay3D::PiecesInReach(IGeometry* part, const viewreach::Box& reach) {
  IEnvelopePtr box;
  platform::ThrowIfFailed(box.CreateInstance(CLSID_Envelope));
  double left = 0, bottom = 0, right = 0, top = 0;
  ISegmentCollectionPtr segments(part);
  // The cheap vertex count comes first. A part that has no segments or no box also goes this way
  // and is kept or dropped whole by ReachesView.
  if (VerticesOf(part) <= viewreach::kWholePartVertices || !segments ||
      !BoxOf(part, box, &left, &bottom, &right, &top) || WithinReach(reach, left, bottom, right, top)) {
    if (ReachesView(part, reach)) return {part};
    return {};
  }
  ISpatialReferencePtr reference;
  part->get_SpatialReference(&reference);
  IPointPtr from, to;
  platform::ThrowIfFailed(from.CreateInstance(CLSID_Point));
  platform::ThrowIfFailed(to.CreateInstance(CLSID_Point));
  std::vector<IGeometryPtr> pieces;
  ISegmentCollectionPtr run;
  LONG count = 0;
  segments->get_SegmentCount(&count);
  for (LONG i = 0; i < count; ++i) {
    ISegmentPtr segment;
    if (FAILED(segments->get_Segment(i, &segment)) || !segment) continue;
    double lon1 = 0, lat1 = 0, lon2 = 0, lat2 = 0;
    segment->QueryFromPoint(from);
    segment->QueryToPoint(to);
    from->QueryCoords(&lon1, &lat1);
    to->QueryCoords(&lon2, &lat2);
    // From here on the box and its four numbers are those of the segment, no longer of the part.
    // Both the ends and the box are passed, as a curve can bulge beyond its ends.
    const bool reaches = BoxOf(segment, box, &left, &bottom, &right, &top) &&
                         viewreach::SegmentReaches(reach, lon1, lat1, lon2, lat2, left, bottom, right, top);
    if (!reaches) {
      // A segment out of reach closes the open run; clearing it makes the next segment in reach
      // start a new path instead of bridging the gap.
      if (run) pieces.push_back(IGeometryPtr(run));
      run = nullptr;
      continue;
    }
    if (!run) {
      platform::ThrowIfFailed(run.CreateInstance(CLSID_Path));
      // A new path has no spatial reference of its own, so it is given the part's, without which
      // its coordinates would lose their meaning.
      IGeometryPtr(run)->putref_SpatialReference(reference);
    }
    platform::ThrowIfFailed(run->AddSegment(segment));
  }
  // A run that lasts to the final segment is not closed inside the loop and is added here.
  if (run) pieces.push_back(IGeometryPtr(run));
  return pieces;
}

size_t GLDisplay3D::VerticesOf(IGeometry* part) {
  IPointCollectionPtr points(part);
  LONG count = 0;
  if (points) points->get_PointCount(&count);
  return count > 0 ? static_cast<size_t>(count) : 0;
}

// Both limits are tested before either is reduced, so a refusal costs nothing and a smaller shape
// can still fit later. With 10 parts left and vertices to spare, a shape of 12 parts is refused
// and a following one of 4 leaves 6.
bool GLDisplay3D::Affords(size_t parts, size_t vertices) {
  if (parts == 0) return true;
  if (parts <= m_PartBudget && vertices <= m_VertexBudget) {
    m_PartBudget -= parts;
    m_VertexBudget -= vertices;
    return true;
  }
  // Logged for the first shape left out since the budgets were restarted, while the error
  // information is renewed for each one.
  if (m_ShapesLeftOut++ == 0) Logger::Warning(L"Lines and areas beyond the display's limit are left out...");
  TellLeftOut();
  return false;
}

// Needs the globe's scale, as marker sizes are in points and must become degrees; without a globe
// view no markers are drawn.
void GLDisplay3D::DrawLineMarkers(IGeometry* part, bool closed) {
  double degreesPerPoint = 0;
  LineMarkers::Extent view{};
  IPointCollectionPtr points(part);
  if (!points || !MarkerScale(&degreesPerPoint, &view)) return;
  LONG count = 0;
  points->get_PointCount(&count);
  std::vector<LineMarkers::Vertex> path;
  path.reserve(count > 0 ? count : 0);
  for (LONG i = 0; i < count; ++i) {
    IPointPtr point;
    points->get_Point(i, &point);
    if (!point) continue;
    double x = 0, y = 0, z = 0;
    point->QueryCoords(&x, &y);
    point->get_Z(&z);
    path.push_back({x, y, z});
  }
  std::vector<LineMarkers::PlacedStroke> strokes;
  // The count runs on over calls, so the earlier value is kept to see whether this call left any
  // out, and whether they were the first.
  const size_t leftOut = m_MarkersLeftOut;
  m_LineMarkers.Place(path, closed, degreesPerPoint, view, &m_MarkerBudget, &strokes, &m_MarkersLeftOut);
  if (m_MarkersLeftOut > leftOut) {
    if (leftOut == 0) Logger::Warning(L"Line markers beyond the display's limit are left out...");
    TellLeftOut();
  }
  if (strokes.empty()) return;
  ISpatialReferencePtr reference;
  part->get_SpatialReference(&reference);
  // The figures are lines on the line: drawn solid, without walls of their own. The strokes of one call share
  // their material and the outline of their width; a polyline keeps copies of the points it is given.
  IMaterial3DPtr material = CreateMaterial(m_LineRed, m_LineGreen, m_LineBlue);
  SetMaterialFillStyle(material, vexoSFSSolid);
  material->put_LineOption(vexoGLLineSolid);
  IPointPtr vertex;
  platform::ThrowIfFailed(vertex.CreateInstance(CLSID_Point));
  ISimpleLineSymbolPtr outline;
  double outlineWidth = -1;
  for (const LineMarkers::PlacedStroke& stroke : strokes) {
    IPointCollectionPtr line;
    platform::ThrowIfFailed(line.CreateInstance(CLSID_Polyline));
    IGeometryPtr(line)->putref_SpatialReference(reference);
    for (const LineMarkers::Vertex& v : stroke.points) {
      vertex->PutCoords(v.lon, v.lat);
      vertex->put_Z(v.z);
      line->AddPoint(vertex);
    }
    // The outline symbol is made anew when the width changes from one stroke to the next: widths
    // 1, 1, 2 take two symbols. The starting value of -1 makes the first stroke fetch one.
    if (stroke.width != outlineWidth) {
      outline = FetchOutlineLineSymbol(m_LineRed, m_LineGreen, m_LineBlue, vexoSLSSolid, stroke.width);
      outlineWidth = stroke.width;
    }
    IGeoExtrusion3DPtr extrusion;
    platform::ThrowIfFailed(extrusion.CreateInstance(CLSID_GeoExtrusion3D));
    ApplyExtrusionSettings(IExtrusion3DPtr(extrusion), material, m_LineAlpha, outline);
    IExtrusion3DPtr(extrusion)->put_EnableExtrusion(VARIANT_FALSE);
    extrusion->put_Type(vexoGLExtrusionTypePolyline);
    extrusion->putref_Geometry(IGeometryPtr(line));
    PlaceGraphic(IGraphic3DPtr(extrusion), material, m_LineAlpha, nullptr);
  }
}

// Budgets and counts go back together. The log warnings depend on the counts being zero, so
// refilling the budgets alone would keep them silent for the next target.
void GLDisplay3D::RestartBudgets() {
  m_MarkerBudget = kMarkersPerTarget;
  m_MarkersLeftOut = 0;
  m_VertexBudget = kVerticesPerTarget;
  m_PartBudget = kPartsPerTarget;
  m_ShapesLeftOut = 0;
}

// Writes the text afresh from the running totals, so the latest report covers markers and shapes
// alike. The status is S_OK because the drawing call itself succeeds. The buffers are of fixed
// size and must grow with any longer wording.
void GLDisplay3D::TellLeftOut() {
  wchar_t markers[160] = L"", shapes[320] = L"";
  if (m_MarkersLeftOut > 0)
    std::swprintf(markers, sizeof markers / sizeof *markers,
                  L"%zu line marker%ls left out: the globe draws at most %zu markers of lines a layer",
                  m_MarkersLeftOut, m_MarkersLeftOut == 1 ? L" was" : L"s were", kMarkersPerTarget);
  if (m_ShapesLeftOut > 0)
    std::swprintf(shapes, sizeof shapes / sizeof *shapes,
                  L"%zu %ls left out of the globe in 3D: it draws at most %zu vertices and %zu parts "
                  L"of lines and areas a layer in view (zoom in on them, or give them fewer vertices)",
                  m_ShapesLeftOut, m_ShapesLeftOut == 1 ? L"line or area was" : L"lines or areas were",
                  kVerticesPerTarget, kPartsPerTarget);
  // Both buffers start empty, so a kind with nothing left out adds no text, and the separator
  // appears when both have some.
  const std::wstring text = std::wstring(markers) + (*markers && *shapes ? L"; " : L"") + shapes;
  platform::ReportErrorText(L"GLDisplay3D", IID_IGLDisplay3D, S_OK, text.c_str());
}

// Draws the envelope as a flat polygon at its top height, with the current symbol as DrawPolygon
// applies it. A null rectangle is accepted as nothing to draw.
STDMETHODIMP GLDisplay3D::DrawRectangle(IEnvelope* rectangle) {
  Logger::Debug(L"Entering DrawRectangle...");
  if (!rectangle) {
    Logger::Debug(L"Exiting DrawRectangle...");
    return S_OK;
  }
  HRESULT hr = S_OK;
  try {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0, zMax = 0;
    rectangle->QueryCoords(&xMin, &yMin, &xMax, &yMax);
    rectangle->get_ZMax(&zMax);
    // An envelope without heights gives NaN here, which would otherwise end up in every corner; it
    // is taken as height 0.
    if (std::isnan(zMax)) zMax = 0.0;
    IPointCollectionPtr polygon;
    platform::ThrowIfFailed(polygon.CreateInstance(CLSID_Polygon));
    // The corners run counter-clockwise from the upper left: an envelope from (0, 0) to (2, 1)
    // gives (0, 1), (0, 0), (2, 0), (2, 1).
    for (auto [x, y] : {std::pair{xMin, yMax}, std::pair{xMin, yMin}, std::pair{xMax, yMin}, std::pair{xMax, yMax}}) {
      IPointPtr corner;
      platform::ThrowIfFailed(corner.CreateInstance(CLSID_Point));
      corner->PutCoords(x, y);
      corner->put_Z(zMax);
      polygon->AddPoint(corner);
    }
    // The result is kept and returned, so a failure in DrawPolygon reaches the caller.
    hr = DrawPolygon(IGeometryPtr(polygon));
  } catch (...) {
    return Fail(kLineSource, __LINE__);
  }
  Logger::Debug(L"Exiting DrawRectangle...");
  return hr;
}

}  // namespace halvo
