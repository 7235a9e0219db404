/*
 * Draws weather and sea areas chosen by a six-character function code. Construct looks first in a
 * table of colour recipes of one or two steps, which DrawRow runs, and then in a list of methods
 * for areas that need geometry of their own: ticks along the boundary, marks on spokes to the
 * centroid, nested polygons or a storm with its wind radii. Results are appended as pairs of
 * geometry and symbol to the construction, sized by the renderer's projected sizes. Two marker
 * fonts are made on first use and kept in members for later drawings.
 */
#include "tacticalrenderers/metocareas/METOCAreasChange1.h"

#include <cmath>
#include <limits>

#include "host/display/DisplayClassIds.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/GeometryOperators.h"
#include "platform/ComRuntime.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "tacticalrenderers/shapes/VisibleFigures.h"

extern const std::string_view kMETOCAreasChange1Catalogue;

namespace {

const CodeRoles kMETOCAreaRoles[] = {
    {L"WSTSWA", VertexRoles::Sequence},  // the storm's centre, then its wind radii and the label points
};

const FamilySpec kMETOCAreasChange1Spec{
    .clsid = &CLSID_METOCAreasChange1,
    .name = L"METOC Area Graphics 2",
    .description = L"Additional Area graphics from the METOC category. Compliant with the latest version of 2525B.",
    .progId = L"vexoMarvenn.METOCAreasChange1",
    .extension = "vexoMarvenn.TacticalAreas",
    .geometryType = vexoGeometryPolygon,
    .catalogue = kMETOCAreasChange1Catalogue,
    .testsArc = false,
    .anyCategory = true,
    .vertexRoles = kMETOCAreaRoles,
};

constexpr LONG kMarkerCharacter = 33;
constexpr LONG kFoulGroundCharacter = 35;  // the number sign
constexpr double kCharacterSize = 8;
constexpr LONGLONG kFontSizeCount = 24;  // the font's own size, as a raw currency count
constexpr double kMaxIcingTicks = 500;   // ticks along the whole boundary
constexpr double kMiddleRing = 0.33;     // of the way to the centroid
constexpr double kInnerRing = 0.66;
constexpr double kBandWidth = 0.2;  // of the radius, for the storm's half rings

// Gives null when the shape is no area or yields no centroid, so callers test the result before
// using it.
CComPtr<IPoint> CentroidOf(IGeometry* shape) {
  IAreaPtr area(shape);
  if (!area) return nullptr;
  IPointPtr centroid;
  area->get_Centroid(&centroid);
  return centroid ? CComPtr<IPoint>(centroid.GetInterfacePtr()) : nullptr;
}

// A font object of the face (its size the raw currency count 24); null when the object gives no IFontDisp.
CComPtr<IFontDisp> MakeMarkerFont(const wchar_t* face) {
  CComPtr<IFont> font = NewObject<IFont>(CLSID_StdFont);
  font->put_Name(CComBSTR(face));
  CY size{};
  size.int64 = kFontSizeCount;
  font->put_Size(size);
  return CComQIPtr<IFontDisp>(font.p);
}

// `ratio` is a fraction of the way, not a length: 0.33 from (0,0) towards (10,0) gives (3.3,0).
// Each call makes a new point, so a caller may keep the result.
CComPtr<IPoint> PointOnLine(IPoint* from, IPoint* to, double ratio) {
  CComPtr<ILine> line = shapes::NewLine(from, to);
  CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
  line->QueryPointAlong(vexoNoExtension, ratio, VARIANT_TRUE, point);
  return point;
}

// The marks of the kelp and fish-stake areas: the centroid, then per segment two on the spoke from its start
// to the centroid (at a quarter and a half) and three on the spoke from its middle (at 0.25, 0.5 and 0.75).
template <class Mark>
void AlongSpokes(IGeometry* shape, IPoint* centroid, Mark&& mark) {
  // The centroid is marked once here, and the spokes stop at three quarters so that they do not
  // mark it again. A four-sided area gets 1 + 4 * 5 = 21 marks.
  mark(centroid);
  shapes::WalkSegments(shape, [&](const shapes::SegmentWalk& segment, LONG) {
    CComPtr<IPoint> start = segment.From();
    for (int i = 1; i <= 2; ++i) mark(PointOnLine(start, centroid, 0.25 * i));
    CComPtr<IPoint> middle = segment.Along(0.5 * segment.Length());
    for (int i = 1; i <= 3; ++i) mark(PointOnLine(middle, centroid, 0.25 * i));
  });
}

}  // namespace

// The areas drawn by one or two of the shared coloured primitives.
struct METOCAreasChange1::Row {
  enum Kind { None, Filled, Outlined, Dotted, DottedFilled };
  // Only Outlined steps use the style; DrawRow passes it to no other kind.
  enum Style { Solid, Dashed, LongShort };
  // The helpers below fill this by position, so the order kind, r, g, b, style, named must not
  // change without them. A default step has the kind None, which DrawRow passes over; that is how
  // a row of one primitive leaves its second step out.
  struct Step {
    Kind kind = None;
    LONG r = 0, g = 0, b = 0;
    Style style = Solid;  // outlines
    bool named = true;    // outlines and dotted boundaries carry the name; dotted fills are outlined
  };
  // Compared whole with the function code, so the hyphens that pad it to six characters must be
  // kept.
  const wchar_t* code;
  Step first;
  Step second{};  // none for the rows of one primitive
};

namespace {

using Row = METOCAreasChange1::Row;

constexpr Row::Step Fill(LONG r, LONG g, LONG b) { return {Row::Filled, r, g, b}; }
constexpr Row::Step Outline(LONG r, LONG g, LONG b, Row::Style style = Row::Solid, bool named = true) {
  return {Row::Outlined, r, g, b, style, named};
}
constexpr Row::Step Dots(LONG r, LONG g, LONG b) { return {Row::Dotted, r, g, b}; }
// Passes `outlined` in the place of `named`: for a dotted fill that flag decides the outline, not
// the text.
constexpr Row::Step DotFill(LONG r, LONG g, LONG b, bool outlined) {
  return {Row::DottedFilled, r, g, b, Row::Solid, outlined};
}

}  // namespace

namespace {

// Each row gives the code, the first step and, where there is one, a second step appended after
// it, such as the dashed black outline over the fill of "HPMD--". Plain fills carry no name. The
// outlines paired with a fill switch the name off, while the dotted boundaries paired with a fill
// keep it. The first row with a matching code wins, so a repeated code further down would have no
// effect.
const Row kRows[] = {
    {L"BAIF--", Outline(255, 0, 0)},
    {L"BATB--", Dots(0, 0, 255)},
    {L"BALPNC", Outline(0, 100, 0)},
    {L"BALPC-", Outline(0, 100, 0, Row::LongShort)},
    {L"BAFP--", Outline(255, 0, 0)},
    {L"BAT---", Outline(255, 0, 0, Row::LongShort)},
    {L"BAFG--", Outline(255, 255, 0)},
    {L"BAD---", Outline(165, 42, 42)},
    {L"BAFF--", Outline(0, 0, 0)},
    {L"HCI---", Fill(165, 42, 42)},
    {L"HCB---", Fill(247, 243, 249), Outline(206, 158, 140, Row::Solid, false)},
    {L"HCW---", Fill(255, 255, 255), Outline(250, 250, 250, Row::Dashed, false)},
    {L"HCF---", Fill(0, 255, 0)},
    {L"HPMD--", Fill(165, 42, 42), Outline(0, 0, 0, Row::Dashed, false)},
    {L"HPMO--", Fill(189, 154, 56)},
    {L"HABP--", Fill(0, 0, 255), Dots(0, 0, 0)},
    {L"HHD---", Fill(0, 204, 255), Dots(0, 0, 0)},
    {L"HHDD--", Fill(0, 204, 255), Dots(0, 0, 0)},
    {L"OBVA--", Fill(26, 153, 77)},
    {L"OBVB--", Fill(26, 204, 77)},
    {L"OBVC--", Fill(128, 255, 51)},
    {L"OBVD--", Fill(204, 255, 26)},
    {L"OBVE--", Fill(255, 255, 0)},
    {L"OBVF--", Fill(255, 204, 0)},
    {L"OBVG--", Fill(255, 204, 0)},
    {L"OBVH--", Fill(255, 77, 0)},
    {L"OBVI--", Fill(255, 0, 0)},
    {L"BSF---", Outline(211, 211, 211)},
    {L"BSG---", Outline(169, 169, 169)},
    {L"BSM---", DotFill(211, 211, 211, true)},
    {L"BST---", DotFill(169, 169, 169, true)},
    {L"GMSR--", Fill(255, 0, 255)},
    {L"GMSC--", Fill(100, 130, 255)},
    {L"GMSSVS", Fill(255, 180, 0)},
    {L"GMSSC-", Fill(255, 215, 0)},
    {L"GMSSM-", Fill(255, 235, 0)},
    {L"GMSSF-", Fill(255, 255, 140)},
    {L"GMSSVF", Fill(255, 255, 220)},
    {L"GMSIVF", Fill(0, 215, 255)},
    {L"GMSIF-", Fill(25, 255, 230)},
    {L"GMSIM-", Fill(0, 255, 0)},
    {L"GMSIC-", Fill(200, 255, 105)},
    {L"GMSB--", Fill(255, 0, 0)},
    {L"GMS-CO", Fill(255, 150, 150)},
    {L"GMS-PH", Fill(255, 190, 190)},
    {L"GMS-SH", Fill(255, 220, 220)},
    {L"GML---", Fill(220, 220, 220)},
    {L"GMN---", Fill(230, 230, 230)},
    {L"GMRS--", Fill(0, 255, 0)},
    {L"GMRM--", Fill(255, 255, 0)},
    {L"GMRR--", Fill(255, 0, 0)},
    {L"GMCL--", Fill(0, 255, 0)},
    {L"GMCM--", Fill(255, 255, 0)},
    {L"GMCH--", Fill(255, 0, 0)},
    {L"GMIBA-", Fill(0, 0, 255)},
    {L"GMIBB-", Fill(0, 255, 0)},
    {L"GMIBC-", Fill(255, 255, 0)},
    {L"GMIBD-", Fill(255, 127, 0)},
    {L"GMIBE-", Fill(255, 0, 0)},
    {L"GMBCA-", Fill(0, 255, 0)},
    {L"GMBCB-", Fill(255, 255, 0)},
    {L"GMBCC-", Fill(255, 0, 0)},
    {L"GMBTA-", Fill(48, 255, 0)},
    {L"GMBTB-", Fill(127, 255, 0)},
    {L"GMBTC-", Fill(175, 255, 0)},
    {L"GMBTD-", Fill(207, 255, 0)},
    {L"GMBTE-", Fill(255, 255, 0)},
    {L"GMBTF-", Fill(255, 207, 0)},
    {L"GMBTG-", Fill(255, 127, 0)},
    {L"GMBTH-", Fill(255, 80, 0)},
    {L"GMBTI-", Fill(255, 48, 0)},
    {L"L-MA--", Outline(255, 0, 255, Row::Dashed)},
    {L"L-SA--", DotFill(255, 20, 147, false)},
    {L"L-O---", Outline(255, 165, 0)},
    {L"MCC---", Fill(0, 0, 255), Dots(0, 0, 0)},
    {L"MOA---", DotFill(211, 211, 211, false)},
};

}  // namespace

METOCAreasChange1::METOCAreasChange1() : FamilyRenderer(kMETOCAreasChange1Spec) {}

void METOCAreasChange1::Construct(const std::wstring& function, const Construction& c) {
  // The table is searched before the dispatch list, so a code added to both would be drawn from
  // its row and its method would not be called.
  for (const Row& row : kRows) {
    if (function == row.code) {
      DrawRow(row, c);
      return;
    }
  }
  // These codes need geometry that the shared coloured primitives do not give. The list is static
  // and so is built once, on the first code that no row matches.
  static const DispatchEntry<METOCAreasChange1> kDispatch[] = {
      {L"WSTSWA", &METOCAreasChange1::ConstructTropicalStormWindArea},
      {L"BAMV--", &METOCAreasChange1::ConstructMVFRArea},
      {L"BAI---", &METOCAreasChange1::ConstructIcingArea},
      {L"HPFF--", &METOCAreasChange1::ConstructFishStakesArea},
      {L"HDDA--", &METOCAreasChange1::ConstructDepthArea},
      {L"HPBA--", &METOCAreasChange1::ConstructAnchorArea},
      {L"HHDF--", &METOCAreasChange1::ConstructFoulGroundArea},
      {L"HHDK--", &METOCAreasChange1::ConstructKelpArea},
      {L"L-TA--", &METOCAreasChange1::ConstructTrainingArea},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

void METOCAreasChange1::DrawRow(const Row& row, const Construction& c) {
  for (const Row::Step& step : {row.first, row.second}) {
    // The copy lives for this step only. Unnamed steps pass an empty text to the primitive
    // instead.
    const CComBSTR name = step.named ? CComBSTR(c.texts.name) : CComBSTR(L"");
    switch (step.kind) {
      case Row::None:
        break;
      case Row::Filled:
        RendererHelper::ConstructColorFilledArea(c.shape, c.parts, c.symbols, step.r, step.g, step.b);
        break;
      case Row::Outlined:
        RendererHelper::ConstructColorOutlinedArea(c.shape, c.parts, c.symbols, name, step.r, step.g, step.b,
                                                   m_dProjectedSize, m_dProjectedTextSize, step.style == Row::Dashed,
                                                   step.style == Row::LongShort);
        break;
      case Row::Dotted:
        RendererHelper::ConstructColorDottedArea(c.shape, c.parts, c.symbols, name, step.r, step.g, step.b,
                                                 m_dProjectedSize, m_dProjectedTextSize);
        break;
      case Row::DottedFilled:
        // Here `named` arrives as isOutlined, the meaning DotFill gave it.
        ConstructColorDottedFilledArea(c, step.r, step.g, step.b, step.named);
        break;
    }
  }
}

CComBSTR METOCAreasChange1::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum,
                                             IGraphicDef* definition) {
  return GetMETOCMessageString(affiliation, definition);
}

// Builds a sample ring around the location, a fifth of the reference width and height across. The
// storm needs vertices with roles instead of a plain rectangle, so its fourth and fifth points
// differ.
CComPtr<IGeometry> METOCAreasChange1::SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds,
                                                     IPoint* location) {
  double w = 0, h = 0, x = 0, y = 0;
  Required(referenceBounds)->get_Width(&w);
  referenceBounds->get_Height(&h);
  Required(location)->QueryCoords(&x, &y);
  CComPtr<IPointCollection> ring = NewObject<IPointCollection>(CLSID_Ring);
  // The three corners that both samples share: upper left, upper right and lower right. For the
  // storm the first of them serves as the centre and the next two as wind radii.
  for (shapes::XY at : {shapes::XY{x - 0.1 * w, y + 0.1 * h}, {x + 0.1 * w, y + 0.1 * h}, {x + 0.1 * w, y - 0.1 * h}})
    ring->AddPoint(shapes::NewPoint(at));
  CComBSTR code;
  if (definition) definition->get_FunctionCode(&code);
  // Without a definition the code stays empty, matches nothing here and gives the rectangle.
  if (code == CComBSTR(L"WSTSWA")) {
    // With width and height 100 and the location at (0,0), the storm's centre is (-10,10) and the
    // next radii are 20 and 28.3. This point, (-45,-70), makes the third about 87.3, and the
    // location itself becomes the first label point.
    ring->AddPoint(shapes::NewPoint(x - 0.45 * w, y - 0.7 * h));
    ring->AddPoint(shapes::NewPoint(x, y));
  } else {
    ring->AddPoint(shapes::NewPoint(x - 0.1 * w, y - 0.1 * h));
  }
  CComPtr<IGeometryCollection> polygon = NewObject<IGeometryCollection>(CLSID_Polygon);
  polygon->AddGeometry(IGeometryPtr(ring.p));
  IPolygonPtr(polygon.p)->Close();
  return shapes::AsGeometry(polygon);
}

void METOCAreasChange1::ConstructMVFRArea(const Construction& c) {
  if (!shapes::HasArea(c.shape)) return;
  c.Add(RendererHelper::ConstructScallopedLine(ICurvePtr(c.shape), m_dProjectedSize, -1, 0.5),
        RendererHelper::FetchColorLineSymbol(0, 0, 255, 2.5));
}

void METOCAreasChange1::ConstructAnchorArea(const Construction& c) {
  RendererHelper::ConstructAnchoredLine(c.shape, c.parts, c.symbols, m_dProjectedSize, 3);
}

// Fills the area with a grid of marker characters. When the font cannot be made, a solid outline
// with the name takes its place and isOutlined is not considered; the member stays null, so the
// next call tries the font again.
void METOCAreasChange1::ConstructColorDottedFilledArea(const Construction& c, LONG R, LONG G, LONG B, bool isOutlined) {
  if (!shapes::HasArea(c.shape)) return;
  if (!m_ipFontDispMarker) m_ipFontDispMarker = MakeMarkerFont(kMarkerFace);
  if (m_ipFontDispMarker)
    AddCharacterFill(c, m_ipFontDispMarker, kMarkerCharacter, R, G, B, isOutlined);
  else
    RendererHelper::ConstructColorOutlinedArea(c.shape, c.parts, c.symbols, c.texts.name, R, G, B, m_dProjectedSize,
                                               m_dProjectedTextSize, false, false);
}

void METOCAreasChange1::AddCharacterFill(const Construction& c, IFontDisp* font, LONG code, LONG R, LONG G, LONG B,
                                         bool isOutlined) const {
  CComPtr<ICharacterMarkerSymbol> marker = NewObject<ICharacterMarkerSymbol>(CLSID_CharacterMarkerSymbol);
  marker->put_Font(font);
  marker->put_CharacterIndex(code);
  marker->put_Size(kCharacterSize);
  CComPtr<IRgbColor> colour = shapes::NewRgb(R, G, B);
  marker->put_Color(colour);
  CComPtr<IMarkerFillSymbol> fill = NewObject<IMarkerFillSymbol>(CLSID_MarkerFillSymbol);
  fill->put_MarkerSymbol(marker);
  fill->put_Style(vexoMFSGrid);
  if (isOutlined) {
    CComPtr<ILineSymbol> outline;
    // The recoloured outline is put back on the fill, so the change does not depend on whether
    // get_Outline hands out the fill's own object or a copy. A fill without an outline is left as
    // it is.
    fill->get_Outline(&outline);
    if (outline) {
      outline->put_Color(colour);
      fill->put_Outline(outline);
    }
  } else {
    fill->put_Outline(nullptr);
  }
  c.Add(c.shape, fill);
}

// Works as the dotted fill does, but with its own face, kept in a second member so that the two
// fonts do not replace each other. It is grey and has no outline unless the font is missing.
void METOCAreasChange1::ConstructFoulGroundArea(const Construction& c) {
  if (!shapes::HasArea(c.shape)) return;
  if (!m_ipFontDispArial) m_ipFontDispArial = MakeMarkerFont(kFoulGroundFace);
  if (m_ipFontDispArial)
    AddCharacterFill(c, m_ipFontDispArial, kFoulGroundCharacter, 128, 128, 128, false);
  else
    RendererHelper::ConstructColorOutlinedArea(c.shape, c.parts, c.symbols, c.texts.name, 128, 128, 128,
                                               m_dProjectedSize, m_dProjectedTextSize, false, false);
}

void METOCAreasChange1::ConstructKelpArea(const Construction& c) {
  if (!shapes::HasArea(c.shape)) return;
  CComPtr<IPoint> centroid = CentroidOf(c.shape);
  if (!centroid) return;
  // Made once outside the lambda and used for each mark; the lambda may hold them by reference
  // because AlongSpokes calls it before returning.
  CComBSTR code(L"HHDK--"), noName(L"");
  AlongSpokes(c.shape, centroid, [&](IPoint* at) {
    RendererHelper::ConstructDangerHazard(at, code, c.parts, c.symbols, noName, m_dProjectedSize, m_dProjectedTextSize);
  });
}

// Draws three nested fills. The two inner polygons are copies of the boundary drawn in towards the
// centroid: a corner 30 away from it moves 9.9 for the middle one and 19.8 for the inner one. Only
// segment starts are moved, so a curved side becomes straight in them.
void METOCAreasChange1::ConstructDepthArea(const Construction& c) {
  if (!shapes::HasArea(c.shape)) return;
  CComPtr<IPoint> centroid = CentroidOf(c.shape);
  if (!centroid) return;
  CComPtr<IPointCollection> middle = NewObject<IPointCollection>(CLSID_Polygon);
  CComPtr<IPointCollection> inner = NewObject<IPointCollection>(CLSID_Polygon);
  shapes::WalkSegments(c.shape, [&](const shapes::SegmentWalk& segment, LONG) {
    CComPtr<IPoint> start = segment.From();
    middle->AddPoint(PointOnLine(start, centroid, kMiddleRing));
    inner->AddPoint(PointOnLine(start, centroid, kInnerRing));
  });
  IPolygonPtr(middle.p)->Close();
  IPolygonPtr(inner.p)->Close();
  // Added from the largest to the smallest, as a larger fill drawn after a smaller one would cover
  // it.
  c.Add(c.shape, RendererHelper::MakeFillSymbol(shapes::NewRgb(0, 0, 255)));
  c.Add(shapes::AsGeometry(middle), RendererHelper::MakeFillSymbol(shapes::NewRgb(173, 216, 230)));
  c.Add(shapes::AsGeometry(inner), RendererHelper::MakeFillSymbol(shapes::NewRgb(255, 255, 255)));
}

// Draws one mark: a box of 2 Size by Size and a slanting stake of length Size that starts from the
// middle of one of its sides.
void METOCAreasChange1::ConstructFishStakesSymbol(IPoint* ipCenter, double Size,
                                                  IGeometryCollection* pGeometryCollection, IArray* pSymbolSet) {
  CComPtr<IPolygon> box = RendererHelper::ConstructRectangle(ipCenter, 2 * Size, Size);
  shapes::AppendShape(pGeometryCollection, pSymbolSet, box,
                      RendererHelper::MakeOutlinedFillSymbol(shapes::NewRgb(169, 169, 169), 2));
  ISegmentCollectionPtr sides(box.p);
  LONG count = 0;
  if (sides) sides->get_SegmentCount(&count);
  // The stake starts from the segment with index 3, so the box must have at least four. With fewer
  // the box, already appended, stays without a stake.
  if (count <= 3) return;
  ISegmentPtr top;
  sides->get_Segment(3, &top);
  CComPtr<IPoint> middle = NewObject<IPoint>(CLSID_Point);
  Required(top)->QueryPointAlong(vexoNoExtension, 0.5, VARIANT_TRUE, middle);
  CComPtr<IPoint> end = shapes::AngleDistance(middle, 3 * RendererHelper::kPi / 4, Size);
  CComPtr<IGeometryCollection> stake = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::AddPathOf(stake, {middle, end});
  shapes::AppendShape(pGeometryCollection, pSymbolSet, stake, RendererHelper::FetchColorLineSymbol(169, 169, 169, 2));
}

void METOCAreasChange1::ConstructFishStakesArea(const Construction& c) {
  // The dashed outline comes before the area test, so the primitive is called even for a shape
  // without area; only the marks depend on the area and its centroid.
  RendererHelper::ConstructColorOutlinedArea(c.shape, c.parts, c.symbols, CComBSTR(L""), 169, 169, 169,
                                             m_dProjectedSize, m_dProjectedTextSize, true, false);
  if (!shapes::HasArea(c.shape)) return;
  CComPtr<IPoint> centroid = CentroidOf(c.shape);
  if (!centroid) return;
  // Half the projected size goes in: with a projected size of 10 each mark is a box of 10 by 5
  // with a stake of 5.
  AlongSpokes(c.shape, centroid,
              [&](IPoint* at) { ConstructFishStakesSymbol(at, 0.5 * m_dProjectedSize, c.parts, c.symbols); });
}

// Sets small T-shaped ticks along each segment, starting afresh at its start, and gathers them in
// one polyline drawn with a single symbol.
void METOCAreasChange1::ConstructIcingArea(const Construction& c) {
  if (!shapes::HasArea(c.shape)) return;
  double spacing = 0.5 * m_dProjectedSize;
  const double boundary = shapes::LengthOf(ICurvePtr(c.shape));
  // Widens the spacing on long boundaries to bound the work. With a projected size of 10 and a
  // boundary of 10000, a spacing of 5 would give 2000 ticks, so it becomes 20. A projected size of
  // 0 also ends here, since the quotient is then infinite, and the spacing stays above zero.
  if (boundary / spacing > kMaxIcingTicks) spacing = boundary / kMaxIcingTicks;
  CComPtr<IGeometryCollection> ticks = NewObject<IGeometryCollection>(CLSID_Polyline);
  shapes::WalkSegments(c.shape, [&](const shapes::SegmentWalk& segment, LONG) {
    const double n = std::floor(segment.Length() / spacing);
    // Written as a negation so that a NaN count is turned away too.
    if (!(n >= 0)) return;
    // The extra one is the tick at the segment's start: a side of 2500 at spacing 20 has 125 steps
    // and 126 ticks, so the total may pass the cap by one per segment. The limit is tested before
    // the cast, because casting a double beyond LONG's range is undefined, and adding one at the
    // limit would overflow.
    const LONG count = n >= std::numeric_limits<LONG>::max() ? std::numeric_limits<LONG>::max()
                                                              : static_cast<LONG>(n) + 1;
    // Only the ticks of the visible cells are built; `end` is one past the last.
    const DecorationWindow::Range seen = shapes::VisibleCells(segment, spacing, count, spacing);
    for (LONG k = seen.first; k < seen.end; ++k) {
      CComPtr<ILine> dash = NewObject<ILine>(CLSID_Line), stroke = NewObject<ILine>(CLSID_Line);
      // The dash is half a spacing long and starts a quarter before the tick, which centres it
      // there: at spacing 20, tick 1 runs from 15 to 25 on a straight side. For k = 0 the start
      // lies before the segment, at -5, hence the extended tangents.
      segment.Segment()->QueryTangent(vexoExtendTangents, k * spacing - 0.25 * spacing, VARIANT_FALSE, 0.5 * spacing,
                                      dash);
      // The stroke stands square to the boundary at the tick itself, which is never past the
      // segment's end because the count was rounded down. It needs no extension.
      segment.Segment()->QueryNormal(vexoNoExtension, k * spacing, VARIANT_FALSE, 0.25 * spacing, stroke);
      shapes::AddSegmentPath(ticks, ISegmentPtr(dash.p));
      shapes::AddSegmentPath(ticks, ISegmentPtr(stroke.p));
    }
  });
  c.Add(shapes::AsGeometry(ticks), RendererHelper::FetchColorLineSymbol(139, 69, 19, 3));
}

// Draws a magenta ring of radius `size` around the centroid and the text inside it as filled glyph
// shapes, so that the text becomes geometry like the other parts.
void METOCAreasChange1::ConstructCenteredCircleWithText(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                                        IArray* pSymbolSet, BSTR text, double size) {
  if (!shapes::HasArea(pShape)) return;
  CComPtr<IPoint> centre = CentroidOf(pShape);
  if (!centre) return;
  CComPtr<IRgbColor> magenta = shapes::NewRgb(255, 0, 255);
  CComPtr<IConstructCircularArc> circle = NewObject<IConstructCircularArc>(CLSID_CircularArc);
  circle->ConstructCircle(centre, size, VARIANT_FALSE);
  CComPtr<ISegmentCollection> ring = NewObject<ISegmentCollection>(CLSID_Polygon);
  ring->AddSegment(ISegmentPtr(circle.p));
  shapes::AppendShape(pGeometryCollection, pSymbolSet, ring, RendererHelper::MakeOutlinedFillSymbol(magenta, 2));
  // SysStringLen gives 0 for a null BSTR as well, so null and empty texts both leave the ring
  // alone.
  if (SysStringLen(text) == 0) return;
  const shapes::XY c = shapes::CoordsOf(centre);
  // The anchor is set left of and below the centre to bring the glyphs towards the middle. For a
  // size of 10 and a centre at (100,100) it is (99,94), with a text size of 15.
  CComPtr<IPoint> anchor = shapes::NewPoint(c.x - 0.1 * size, c.y - 0.6 * size);
  CComPtr<ISimpleFillSymbol> fill = RendererHelper::MakeFillSymbol(magenta);
  CComPtr<IGraphicTextFactory> factory = RendererHelper::TextFactory();
  CComPtr<IGeometryCollection> glyphs = NewObject<IGeometryCollection>(CLSID_GeometryBag);
  platform::ThrowIfFailed(Required(factory)->MakeTransformedRotated(text, anchor, 1.5 * size, 0, quolTextJustifyLeft,
                                                                    IGeometryBagPtr(glyphs.p)));
  LONG count = 0;
  glyphs->get_GeometryCount(&count);
  for (LONG i = 0; i < count; ++i) {
    IGeometryPtr glyph;
    glyphs->get_Geometry(i, &glyph);
    // One fill symbol is shared by the glyphs, each appended as a part of its own.
    shapes::AppendShape(pGeometryCollection, pSymbolSet, glyph, fill);
  }
}

void METOCAreasChange1::ConstructTrainingArea(const Construction& c) {
  RendererHelper::ConstructColorOutlinedArea(c.shape, c.parts, c.symbols, CComBSTR(L""), 255, 0, 255, m_dProjectedSize,
                                             m_dProjectedTextSize, true, false);
  ConstructCenteredCircleWithText(c.shape, c.parts, c.symbols, CComBSTR(L"!"), m_dProjectedSize);
}

// Reads the vertices by position: 0 is the centre, 1 to 3 give wind radii by their distance from
// it, and 4 and 5 are the points for the date-time group and the name. Reordering the vertices
// would therefore change the symbol.
void METOCAreasChange1::ConstructTropicalStormWindArea(const Construction& c) {
  IPointCollectionPtr vertices(c.shape);
  LONG n = 0;
  if (vertices) vertices->get_PointCount(&n);
  // Fewer than four vertices, counting the one that closes the ring, draw nothing.
  if (n <= 3) return;
  IPointPtr centre;
  vertices->get_Point(0, &centre);
  IProximityOperatorPtr proximity(centre);
  if (!proximity) return;
  auto distanceTo = [&](LONG i) {
    IPointPtr point;
    vertices->get_Point(i, &point);
    double distance = 0;
    proximity->ReturnDistance(IGeometryPtr(point), &distance);
    return distance;
  };
  RendererHelper::ConstructTropicalStorm(IGeometryPtr(centre), c.parts, c.symbols, true, CComBSTR(L""),
                                         m_dProjectedSize, m_dProjectedTextSize);
  // A first radius larger than the second is taken as a sign that the ring runs backwards, as the
  // first is expected to be the smaller.
  const bool reversed = distanceTo(1) > distanceTo(2);
  const shapes::XY middle = shapes::CoordsOf(centre);
  for (LONG i = 1; i < n; ++i) {
    const double r = distanceTo(i);
    // Passes over points lying on the centre, among them the vertex that closes the ring, which
    // repeats vertex 0.
    if (!(r > 0)) continue;
    // Turns the index back into the vertex's role. In a reversed ring of 7 points, the closing one
    // included, index 1 has the role 5 and index 5 the role 1.
    const LONG number = reversed ? n - 1 - i : i;
    CComPtr<ISegmentCollection> q = NewObject<ISegmentCollection>(CLSID_Polyline);
    if (number == 1) {
      CComPtr<IConstructCircularArc> circle = NewObject<IConstructCircularArc>(CLSID_CircularArc);
      circle->ConstructCircle(centre, r, VARIANT_FALSE);
      q->AddSegment(ISegmentPtr(circle.p));
    } else if (number == 2 || number == 3) {
      // The south-east half of the ring between 0.8 r and r.
      CComPtr<ICircularArc> outer = RendererHelper::ConstructArc(centre, r, 45, 225);
      // The inner radius is 80 for an r of 100. The angles are swapped against the outer arc, so
      // this one starts at the angle where the outer one ends and the chain comes back along it.
      CComPtr<ICircularArc> inner = RendererHelper::ConstructArc(centre, (1 - kBandWidth) * r, 225, 45);
      IPointPtr outerEnd, innerEnd;
      outer->get_ToPoint(&outerEnd);
      inner->get_ToPoint(&innerEnd);
      q->AddSegment(ISegmentPtr(outer.p));
      q->AddSegment(ISegmentPtr(
          shapes::NewLine(outerEnd, shapes::AngleDistance(outerEnd, 5 * RendererHelper::kPi / 4, kBandWidth * r)).p));
      q->AddSegment(ISegmentPtr(inner.p));
      q->AddSegment(ISegmentPtr(
          shapes::NewLine(innerEnd, shapes::AngleDistance(innerEnd, 5 * RendererHelper::kPi / 4, kBandWidth * r)).p));
    } else {
      // Ends the whole method, not just this turn: the last vertex is not used as a label point,
      // and roles other than 4 and 5 have no drawing.
      if (i == n - 1 || (number != 4 && number != 5)) return;
      const BSTR text = number == 4 ? c.texts.dtg : c.texts.name;
      if (SysStringLen(text) > 0) {
        IPointPtr at;
        vertices->get_Point(i, &at);
        // The line from the label point to the centre is added only together with a text.
        q->AddSegment(ISegmentPtr(shapes::NewLine(at, centre).p));
        const shapes::XY where = shapes::CoordsOf(at);
        // The text runs away from the storm: it starts at the point when that lies right of the
        // centre and ends there otherwise, a point straight above or below included.
        RendererHelper::AddText(RendererHelper::TextFactory(), c.parts, c.symbols, CComBSTR(L"H"), CComBSTR(text), at,
                                m_dProjectedTextSize, 0,
                                where.x > middle.x ? quolTextJustifyLeft : quolTextJustifyRight);
      }
    }
    // Red marks the third radius and purple the second; the first circle and the label lines are
    // black.
    const CComPtr<ILineSymbol> pen = number == 3   ? RendererHelper::FetchColorLineSymbol(255, 0, 0, 2)
                                     : number == 2 ? RendererHelper::FetchColorLineSymbol(128, 0, 128, 2)
                                                   : RendererHelper::FetchColorLineSymbol(0, 0, 0, 2);
    c.Add(shapes::AsGeometry(q), pen);
  }
}
