/*
 * Fits the triangle tasks into the renderer family: it supplies the family's description, the test
 * for a triangle and a sample shape, and leaves the drawing to TriangleTasks. The sample has to
 * satisfy the same point count and vertex order that real shapes need.
 */
#include "tacticalrenderers/tasks/TaskAreas2525B.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/tasks/TriangleTasks.h"

extern const std::string_view kTaskAreas2525BCatalogue;

namespace {

// Each code has the same role because all six figures take the triangle's first segment as their
// base.
const CodeRoles kTaskAreaRoles[] = {
    {L"H-----", VertexRoles::FirstSide}, {L"Y-----", VertexRoles::FirstSide}, {L"C-----", VertexRoles::FirstSide},
    {L"X-----", VertexRoles::FirstSide}, {L"P-----", VertexRoles::FirstSide}, {L"J-----", VertexRoles::FirstSide},
};

const FamilySpec kTaskAreas2525BSpec{
    .clsid = &CLSID_TaskAreas2525B,
    .name = L"Task Area Graphics (2525B)",
    .description = L"Task area graphics.  Compliant with 2525B.",
    .progId = L"vexoMarvenn.TaskAreas2525B",
    .extension = "vexoMarvenn.TacticalAreas",
    .geometryType = vexoGeometryPolygon,
    .catalogue = kTaskAreas2525BCatalogue,
    .vertexRoles = kTaskAreaRoles,
};

constexpr LONG kTrianglePoints = 4;       // three vertices and the closing one
constexpr double kTriangleReach = 0.1;    // of the reference bounds

}  // namespace

TaskAreas2525B::TaskAreas2525B() : FamilyRenderer(kTaskAreas2525BSpec) {}

void TaskAreas2525B::Construct(const std::wstring& function, const Construction& c) {
  // Location and text size are members of the renderer and not part of the Construction, so they
  // are handed over separately.
  TriangleTasks::Construct(function, c, m_sLocation, m_dProjectedTextSize);
}

bool TaskAreas2525B::AcceptsFurther(const std::string&, IGeometry* shape, quolRendererStatusEnum* status) {
  LONG count = 0;
  // A shape that is no point collection leaves the count at 0 and is turned down like a wrong
  // count; a closed quadrilateral, with 5 points, fails too. The status is written only on
  // failure.
  if (IPointCollectionPtr points{shape}) points->get_PointCount(&count);
  if (count == kTrianglePoints) return true;
  *status = quolRendererStatusPoint4;
  return false;
}

CComBSTR TaskAreas2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                          IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "TP");
}

CComPtr<IGeometry> TaskAreas2525B::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  double width = 0, height = 0;
  Required(referenceBounds)->get_Width(&width);
  // Relies on the null check made by Required just above.
  referenceBounds->get_Height(&height);
  const shapes::XY at = shapes::CoordsOf(location);
  const double dx = kTriangleReach * width, dy = kTriangleReach * height;
  CComPtr<IGeometryCollection> polygon = NewObject<IGeometryCollection>(CLSID_Polygon);
  // The base comes first, upright on the right, then the apex on the left. At (0, 0) with bounds
  // 100 by 50 the points are (10, 5), (10, -5), (-10, 0) and (10, 5) again, the four that
  // AcceptsFurther asks for.
  shapes::AddRingOf(polygon, {shapes::NewPoint(at.x + dx, at.y + dy), shapes::NewPoint(at.x + dx, at.y - dy),
                              shapes::NewPoint(at.x - dx, at.y), shapes::NewPoint(at.x + dx, at.y + dy)});
  return shapes::AsGeometry(polygon);
}
