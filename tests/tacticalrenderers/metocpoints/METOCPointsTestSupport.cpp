/*
 * Builds the common ground for the point renderer's tests. A code and a map of texts become an
 * element, which the fixture's own renderer turns into a graphic at a given size. The static
 * helpers then take that graphic apart through COM interface queries, where a null pointer means
 * the geometry or symbol is of another kind.
 */
#include "tests/tacticalrenderers/metocpoints/METOCPointsTestSupport.h"

namespace metocpointstest {

const std::vector<std::wstring> kMetocCodes{
    L"PL----", L"PH----", L"TL----", L"TM----", L"TS----", L"TE----", L"ICL---", L"ICM---", L"ICS---", L"IRL---",
    L"IRM---", L"IRS---", L"IML---", L"IMM---", L"IMS---", L"W-----", L"FI----", L"FV----", L"CC----", L"CS----",
    L"CB----", L"CW----", L"CO----", L"CP----", L"RR----", L"RRS---", L"RRF---", L"RRD---", L"RRDF--", L"RS----",
    L"RSS---", L"RSG---", L"RH----", L"RI----", L"RC----", L"ST----", L"STR---", L"STF---", L"STL---", L"SST---",
    L"SSH---", L"OS----", L"OF----", L"OFF---", L"OT----", L"OD----", L"OK----", L"OH----", L"OB----"};

void MetocTest::SetUp() {
  C2GeneralTest::SetUp();
  metoc = Renderer(CLSID_METOCPoints2525B);
}

std::wstring MetocTest::IdOf(const std::wstring& code, wchar_t affiliation) {
  // The parts add up to fifteen characters, provided the code has its six: "ST----" with
  // affiliation A gives "WA--ST---------".
  return std::wstring(L"W") + affiliation + L"--" + code + L"-----";
}

ITacticalElementPtr MetocTest::At(const std::wstring& code, double x, double y,
                                  const std::map<std::wstring, std::wstring>& texts) {
  ITacticalElementPtr element = Element(IdOf(code), IGeometryPtr(Point(x, y)));
  IPropertySetPtr properties;
  element->get_PropertySet(&properties);
  // Every value is stored as a string variant, numbers included, so a speed goes in as "165".
  for (const auto& [key, value] : texts) properties->SetProperty(CComBSTR(key.c_str()), CComVariant(value.c_str()));
  return element;
}

MetocTest::Built MetocTest::Draw(const std::wstring& code, double x, double y, double size, double textSize,
                                 const std::map<std::wstring, std::wstring>& texts) {
  return Build(metoc, At(code, x, y, texts), size, textSize);
}

std::vector<ISegmentPtr> MetocTest::SegmentsOf(IUnknown* geometry, LONG part) {
  std::vector<ISegmentPtr> segments;
  IGeometryPtr piece;
  IGeometryCollectionPtr(geometry)->get_Geometry(part, &piece);
  ISegmentCollectionPtr collection(piece);
  // A part that holds no segments gives an empty vector, so callers check the size or index with
  // at().
  if (!collection) return segments;
  LONG count = 0;
  collection->get_SegmentCount(&count);
  for (LONG i = 0; i < count; ++i) {
    ISegmentPtr segment;
    collection->get_Segment(i, &segment);
    segments.push_back(segment);
  }
  return segments;
}

bool MetocTest::IsArc(ISegment* segment) { return ICircularArcPtr(segment) != nullptr; }

ArcFacts MetocTest::ArcOf(ISegment* segment) {
  ArcFacts facts;
  IPointPtr from, to;
  segment->get_FromPoint(&from);
  segment->get_ToPoint(&to);
  facts.from = CoordsOf(from);
  facts.to = CoordsOf(to);
  ICircularArcPtr arc(segment);
  // A segment that is no circular arc still reports its two ends; centre, radius, direction and
  // sweep keep their defaults.
  if (!arc) return facts;
  IPointPtr centre;
  arc->get_CenterPoint(&centre);
  facts.centre = CoordsOf(centre);
  arc->get_Radius(&facts.radius);
  VARIANT_BOOL ccw = VARIANT_FALSE;
  arc->get_IsCounterClockwise(&ccw);
  facts.ccw = ccw == VARIANT_TRUE;
  arc->get_CentralAngle(&facts.sweep);
  return facts;
}

COLORREF MetocTest::FillColour(const ShapeSet& set, LONG index) {
  return static_cast<COLORREF>(ColorOf(set.Symbol(index)));
}

COLORREF MetocTest::LineColour(const ShapeSet& set, LONG index) { return ColourAt(set, index); }

double MetocTest::LineWidth(const ShapeSet& set, LONG index) {
  IUnknownPtr symbol = set.Symbol(index);
  // A fill is measured by its outline, so polygons and lines can be checked with the same call. A
  // missing symbol or outline gives 0.
  if (IFillSymbolPtr fill{symbol}) symbol = OutlineOf(fill);
  return symbol ? WidthOf(symbol) : 0;
}

bool MetocTest::IsPolygon(IUnknown* geometry) { return IPolygonPtr(geometry) != nullptr; }
bool MetocTest::IsPolyline(IUnknown* geometry) { return IPolylinePtr(geometry) != nullptr; }

}  // namespace metocpointstest
