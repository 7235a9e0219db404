#include "tacticalrenderers/other/OtherLines2525B.h"

#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/ShrunkToFit.h"

extern const std::string_view kOtherLines2525BCatalogue;

namespace {

const FamilySpec kOtherLines2525BSpec{&CLSID_OtherLines2525B,
                                      L"Other Linear Graphics (2525B)",
                                      L"Other lines.  Compliant with 2525B.",
                                      L"vexoMarvenn.OtherLines2525B",
                                      "vexoMarvenn.TacticalLines",
                                      vexoGeometryPolyline,
                                      kOtherLines2525BCatalogue,
                                      true};

constexpr double kHookShare = 0.33;                     // of the line's length
constexpr double kHookAngle = 0.7853981633974483;       // 45 degrees
constexpr double kGapStart = 1.5;                       // in sizes
constexpr double kGapReduction = 0.9;
constexpr double kGapShare = 1.6;                       // the gap, in gap sizes
constexpr double kLetterOffset = 0.5;                   // right of and below the middle, in gap sizes

CComPtr<IPoint> PointAlong(IGeometry* shape, double distance, bool asRatio) {
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  IConstructPointPtr(point.p)->ConstructAlong(ICurvePtr(Required(shape)), vexoNoExtension, distance,
                                              asRatio ? VARIANT_TRUE : VARIANT_FALSE);
  return point;
}

CComPtr<ILineSymbol> StatusLine(BSTR symbolId) {
  CComPtr<ILineSymbol> line;
  RendererHelper::FetchLineSymbol(symbolId, &line, nullptr);
  return line;
}

ILinePtr FirstLine(IGeometry* shape) {
  ISegmentCollectionPtr segments(Required(shape));
  ISegmentPtr first;
  Required(segments)->get_Segment(0, &first);
  return ILinePtr(Required(first));
}

}  // namespace

OtherLines2525B::OtherLines2525B() : FamilyRenderer(kOtherLines2525BSpec) {}

void OtherLines2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<OtherLines2525B> kDispatch[] = {
      {L"HN----", &OtherLines2525B::ConstructNavigationHazard},
      {L"B-----", &OtherLines2525B::ConstructBearingLine},
      {L"BE----", &OtherLines2525B::ConstructElectronicBearing},
      {L"BA----", &OtherLines2525B::ConstructAcousticBearing},
      {L"BO----", &OtherLines2525B::ConstructOpticalBearing},
      {L"BT----", &OtherLines2525B::ConstructTorpedoBearing},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

bool OtherLines2525B::AcceptsFurther(const std::string&, IGeometry* shape, quolRendererStatusEnum* status) {
  LONG count = 0;
  if (IPointCollectionPtr points{shape}) points->get_PointCount(&count);
  if (count == 2) return true;
  *status = quolRendererStatusPoint2;
  return false;
}

CComBSTR OtherLines2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                           IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "OP");
}

CComPtr<IGeometry> OtherLines2525B::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  IPolylinePtr line = RendererHelper::Construct2PointPolyline(Required(referenceBounds), Required(location),
                                                              VARIANT_FALSE);
  return CComPtr<IGeometry>(IGeometryPtr(line).GetInterfacePtr());
}

void OtherLines2525B::ConstructNavigationHazard(const Construction& c) {
  CComPtr<ILineSymbol> line = StatusLine(c.symbolId);
  ILinePtr first = FirstLine(c.shape);
  IPointPtr a, b;
  first->get_FromPoint(&a);
  first->get_ToPoint(&b);
  const double length = shapes::LengthOf(ICurvePtr(first));
  // Each hook turns 45 degrees left of the direction away from its own end: the figure is point-symmetric.
  CComPtr<IGeometryCollection> hazard = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddPathOf(hazard, {shapes::Deflected(a, b, kHookShare * length, kHookAngle), a, b,
                             shapes::Deflected(b, a, kHookShare * length, kHookAngle)});
  c.Add(IGeometryPtr(hazard.p), line);
  AddStackedTexts(c, 0);
}

void OtherLines2525B::ConstructBearing(const Construction& c, const wchar_t* letter) {
  CComPtr<ILineSymbol> line = StatusLine(c.symbolId);
  const double length = shapes::LengthOf(ICurvePtr(Required(c.shape)));
  // The gap shrinks until it fits the line; a line of no length keeps the first size (nothing would fit).
  const double gap = shapes::ShrunkToFit(kGapStart * m_dProjectedSize, kGapShare, length, kGapReduction);
  IPointCollectionPtr ends(c.shape);
  CComPtr<IPoint> start = shapes::VertexOf(ends, 0), end = shapes::VertexOf(ends, 1);
  const double half = kGapShare * gap / 2;
  CComPtr<IGeometryCollection> bearing = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddPathOf(bearing, {start, PointAlong(c.shape, length / 2 - half, false)});
  shapes::AddPathOf(bearing, {PointAlong(c.shape, length / 2 + half, false), end});
  c.Add(IGeometryPtr(bearing.p), line);
  const shapes::XY middle = shapes::CoordsOf(PointAlong(c.shape, 0.5, true));
  RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, shapes::AffiliationOf(c.symbolId), CComBSTR(letter),
                          shapes::NewPoint(middle.x + kLetterOffset * gap, middle.y - kLetterOffset * gap), gap, 0,
                          quolTextJustifyCenter);
  AddStackedTexts(c, m_dProjectedTextSize + m_dProjectedSize);
}

void OtherLines2525B::AddStackedTexts(const Construction& c, double firstOffset) const {
  const BSTR texts[] = {c.texts.name, c.texts.dtg, c.texts.location, c.texts.info};
  RendererHelper::ConstructStackedLineText(m_ipTextFactory, shapes::AffiliationOf(c.symbolId), c.parts, texts, 4,
                                           c.symbols, m_dProjectedTextSize, quolTextJustifyCenter,
                                           FirstLine(c.shape), 0.5, firstOffset, 1, true);
}
