/*
 * Draws command-and-control symbols that hang on a single point. Construct stores two texts in
 * members, then looks up the function code in a table and runs the matching drawing method, which
 * appends geometries with their symbols to the construction it was given. The drawing methods
 * place their strokes through a PointSketch around the anchor, in multiples of the projected size,
 * and share Stack, Write and SideTexts for labels. Because texts and sizes live in members, the
 * drawing methods depend on Construct having run first for the same symbol.
 */
#include "tacticalrenderers/c2gmpoints/C2GMPoints2525B.h"

#include <vector>

#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComCall.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/PointSketch.h"

// Stands outside the unnamed namespace on purpose: declared inside it, the name would have
// internal linkage and mean a different variable.
extern const std::string_view kC2GMPoints2525BCatalogue;

namespace {

// The constructor hands this to the base class. It has static storage, so it is not tied to the
// lifetime of a single renderer.
const FamilySpec kC2GMPointsSpec{&CLSID_C2GMPoints2525B,
                                 L"C2&GM Point Graphics (2525B)",
                                 L"Command and Control (C2) and General Maneuver points.  Compliant with 2525B",
                                 L"vexoMarvenn.C2GMPoints2525B",
                                 "vexoMarvenn.TacticalPoints",
                                 vexoGeometryPoint,
                                 kC2GMPoints2525BCatalogue};

// The downed air-crew figure inside the action-point frame, in sizes.
constexpr double kCrewCentreY = 2.0;
// This and the lengths below are measured from the figure's centre, not from the anchor. With the
// centre at height 2, the upright ends at 2 + 1.75 = 3.75 and the head's centre lies at 2 + 0.75 =
// 2.75 sizes above the anchor.
constexpr double kCrewBaseHalf = 0.5;
constexpr double kCrewUpright = 1.75;
constexpr double kCrewArm = 1.0;
constexpr double kCrewHeadRise = 0.75;
constexpr double kCrewHeadRadius = 0.325;

// The dummy minefield's roof: from the rectangle's upper corners to an apex 3 sizes above them.
constexpr double kRoofHalfWidth = 4;
constexpr double kRoofFoot = 2;
constexpr double kRoofApex = 5;

using Draw = void (*)(C2GMPoints2525B&, const Construction&);
// Pairs one function code with the code that draws it. Draw is a plain function pointer, so a row
// can only hold a lambda without captures; the renderer and the construction therefore arrive as
// arguments. Letters and text factors that differ between related symbols are fixed inside the
// lambda.
struct DispatchRow {
  const wchar_t* code;
  Draw draw;
};

}  // namespace

C2GMPoints2525B::C2GMPoints2525B() : FamilyRenderer(kC2GMPointsSpec) {}

STDMETHODIMP C2GMPoints2525B::ReturnSampleElement(quol2525BAffiliationsEnum affiliation,
                                                  quol2525BEchelonsEnum echelon, IGraphicDef* graphicDef,
                                                  IEnvelope* referenceBounds, IPoint* location, VARIANT_BOOL hasZ,
                                                  ITacticalElement** element) {
  // The out pointer is tested before it is cleared, and cleared before the other checks, so a
  // caller that gets E_POINTER for a missing definition or bounds finds a null element and not an
  // old value.
  if (!element) return E_POINTER;
  *element = nullptr;
  // Both are demanded although SampleGeometry below ignores them and uses the location alone.
  if (!graphicDef || !referenceBounds) return E_POINTER;
  return FamilyFrame::ReturnSampleElement(affiliation, echelon, graphicDef, referenceBounds, location, hasZ, element);
}

CComPtr<IGeometry> C2GMPoints2525B::SampleGeometry(IGraphicDef*, IEnvelope*, IPoint* location) {
  // The sample gets its own point, so later changes to the caller's location do not move it. The
  // CComPtr takes its own reference before the temporary smart pointer releases its one.
  return CComPtr<IGeometry>(RendererHelper::CopyOfPoint(location).GetInterfacePtr());
}

// Codes are compared as whole strings, dashes included: GPP--- does not catch GPPL--, and a row
// for a group of symbols does not stand in for its members. The label cannot be derived from the
// code either: GPOR-- writes P while GPOP-- writes M. A new symbol needs a row of its own with its
// label spelled out.
void C2GMPoints2525B::Construct(const std::wstring& function, const Construction& c) {
  // These members must be set before the table is searched, because ConstructActionPoint and
  // others read them instead of the construction's texts; set later, they would still hold the
  // values of the previous symbol.
  m_sDTG1 = c.texts.dtg1;
  m_sInformation = c.texts.info;
  // In the order of comparison; the first equal code draws.
  static const DispatchRow kDispatch[] = {
      {L"GPUUB-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructUnderwaterContact(c, CComBSTR(L"B"), 1.5); }},
      {L"GPUUL-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructUnderwaterContact(c, CComBSTR(L"L"), 1.5); }},
      {L"GPUUD-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructUnderwaterDatum(c); }},
      {L"GPUUS-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructUnderwaterSinker(c); }},
      {L"GPUY--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSonobuoy(c, CComBSTR(L"")); }},
      {L"GPUYP-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSonobuoy(c, CComBSTR(L"P")); }},
      {L"GPUYD-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSonobuoy(c, CComBSTR(L"D")); }},
      {L"GPUYL-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSonobuoy(c, CComBSTR(L"L")); }},
      {L"GPUYC-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSonobuoy(c, CComBSTR(L"C")); }},
      {L"GPUYS-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSonobuoy(c, CComBSTR(L"S")); }},
      {L"GPUYB-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSonobuoy(c, CComBSTR(L"B")); }},
      {L"GPUYA-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSonobuoy(c, CComBSTR(L"A")); }},
      {L"GPUYV-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSonobuoy(c, CComBSTR(L"V")); }},
      {L"GPUYT-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSonobuoy(c, CComBSTR(L"T")); }},
      {L"GPUYR-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSonobuoy(c, CComBSTR(L"R")); }},
      {L"GPUYK-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSonobuoy(c, CComBSTR(L"K")); }},
      {L"GPUS--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSearch(c, CComBSTR(L"")); }},
      {L"GPUSA-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSearch(c, CComBSTR(L"A")); }},
      {L"GPUSD-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSearch(c, CComBSTR(L"D")); }},
      {L"GPUSC-", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSearchCenter(c); }},
      {L"GPRS--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSpecial(c); }},
      {L"GPRN--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructX(c); }},
      {L"GPRD--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructDLRP(c); }},
      {L"GPRI--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructPOI(c); }},
      {L"GPWA--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAim(c); }},
      {L"GPWD--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructDrop(c); }},
      {L"GPWE--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructEntry(c); }},
      {L"GPWM--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructMSL(c); }},
      {L"GPWI--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructImpact(c, CComBSTR(L"I")); }},
      {L"GPWP--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructImpact(c, CComBSTR(L"P")); }},
      {L"GPWG--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructZero(c); }},
      {L"GPF---", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructCross(c); }},
      {L"GPH---", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructHarbor(c, CComBSTR(L"")); }},
      {L"GPHQ--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructHarbor(c, CComBSTR(L"Q")); }},
      {L"GPHA--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructHarbor(c, CComBSTR(L"A")); }},
      {L"GPHY--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructHarbor(c, CComBSTR(L"Y")); }},
      {L"GPHX--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructHarbor(c, CComBSTR(L"X")); }},
      {L"GPO---", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructRoute(c, CComBSTR(L"")); }},
      {L"GPOZ--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructRoute(c, CComBSTR(L"R")); }},
      {L"GPOD--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructRoute(c, CComBSTR(L"D")); }},
      {L"GPOW--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructRoute(c, CComBSTR(L"W")); }},
      {L"GPOP--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructRoute(c, CComBSTR(L"M")); }},
      {L"GPOR--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructRoute(c, CComBSTR(L"P")); }},
      {L"GPAP--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirControl(c, CComBSTR(L"C")); }},
      {L"GPAW--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirControl(c, CComBSTR(L"W")); }},
      {L"GPAT--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirControl(c, CComBSTR(L"T")); }},
      {L"GPAK--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirControl(c, CComBSTR(L"K")); }},
      {L"GPAA--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirControl(c, CComBSTR(L"F")); }},
      {L"GPAH--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirControl(c, CComBSTR(L"H")); }},
      {L"GPAO--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirControl(c, CComBSTR(L"O")); }},
      {L"GPAR--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirControl(c, CComBSTR(L"R")); }},
      {L"GPAL--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirControl(c, CComBSTR(L"P")); }},
      {L"GPAM--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirControl(c, CComBSTR(L"M")); }},
      {L"GPAS--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirControl(c, CComBSTR(L"S")); }},
      {L"GPAC--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirControl(c, CComBSTR(L"CT")); }},
      {L"GPPD--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructDecisionPoint(c); }},
      {L"GPP---", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructActionPoint(c, c.texts.info1, 1.0); }},
      {L"GPPL--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructActionPoint(c, CComBSTR(L"LU"), 1.5); }},
      {L"GPPK--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructActionPoint(c, CComBSTR(L"CKP"), 1.25); }},
      {L"GPPP--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructActionPoint(c, CComBSTR(L"PP"), 1.5); }},
      {L"GPPR--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructActionPoint(c, CComBSTR(L"RLY"), 1.2); }},
      {L"GPPE--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructActionPoint(c, CComBSTR(L"RP"), 1.5); }},
      {L"GPPS--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructActionPoint(c, CComBSTR(L"SP"), 1.5); }},
      {L"GPPA--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructActionPoint(c, CComBSTR(L"AMN"), 1.2); }},
      {L"GPPO--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructCoordinationPoint(c); }},
      {L"GPPC--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructContactPoint(c); }},
      {L"GPPW--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructWaypoint(c); }},
      {L"OPP---", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructActionPoint(c, CComBSTR(L"PD"), 1.5); }},
      {L"APP---", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirPoint(c, CComBSTR(L"ACP")); }},
      {L"APC---", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirPoint(c, CComBSTR(L"CCP")); }},
      {L"APU---", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructAirPoint(c, CComBSTR(L"PUP")); }},
      {L"APD---", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructDownedAirCrew(c); }},
      {L"PN----", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructDummyStaticMinefield(c); }},
      {L"DPT---", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructTargetReference(c); }},
      {L"DPOS--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructSensorPost(c); }},
      {L"DPON--", [](C2GMPoints2525B& r, const Construction& c) { r.ConstructNBCPost(c); }},
  };
  // The table is static and shared by all instances, so the current renderer is passed to the row
  // explicitly. A code without a row leaves the loop with nothing appended and no error raised.
  // The label strings built in a row live only until its call returns, so a drawing method must
  // not keep the bare BSTR.
  for (const DispatchRow& row : kDispatch) {
    if (function == row.code) {
      row.draw(*this, c);
      return;
    }
  }
}

// Built anew on each call, so it uses the projected size the renderer has at that moment. With a
// size of 20, a point at (0, 5) lies 100 above the anchor.
PointSketch C2GMPoints2525B::Sketch(const Construction& c) const { return PointSketch(c.shape, m_dProjectedSize); }

// The symbol follows the status in the identifier, so strokes drawn with it can come out dashed. A
// null third argument says that the affiliation is not wanted.
CComPtr<ILineSymbol> C2GMPoints2525B::LineOf(const Construction& c) {
  CComPtr<ILineSymbol> line;
  RendererHelper::FetchLineSymbol(c.symbolId, &line, nullptr);
  return line;
}

// Depends on the affiliation alone, so filled parts look the same whatever the status.
CComPtr<ISimpleFillSymbol> C2GMPoints2525B::SolidOf(const Construction& c) {
  return SymbolHelper::MakeSimpleFillSymbol(shapes::AffiliationOf(c.symbolId));
}

void C2GMPoints2525B::Stack(const Construction& c, std::initializer_list<BSTR> lines, quolTextJustifyEnum justify,
                            double dx, double dy, double height) {
  // Copies the pointers, not the strings: the caller keeps ownership, and the texts must stay
  // alive until the helper returns. A height of zero or less selects the renderer's projected text
  // size.
  const std::vector<BSTR> strings(lines);
  RendererHelper::ConstructStackedText(m_ipTextFactory, Sketch(c).Anchor(), shapes::AffiliationOf(c.symbolId), c.parts,
                                       strings.data(), static_cast<int>(strings.size()), c.symbols,
                                       height > 0 ? height : m_dProjectedTextSize, 0, 1, justify, nullptr,
                                       VARIANT_FALSE, 0, dx, dy, m_dProjectedSize);
}

// Places one unrotated text at a given point. Unlike Stack it uses the height exactly as passed,
// with no fallback to the projected text size, so callers must supply a real height.
void C2GMPoints2525B::Write(const Construction& c, BSTR text, IPoint* at, double height,
                            quolTextJustifyEnum justify) {
  RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, shapes::AffiliationOf(c.symbolId), CComBSTR(text), at,
                          height, 0, justify);
}

// The texts grow away from the symbol on both sides: name and location start at dx and run right,
// the date-time text ends at -dx and runs left. Both stacks share dy, so their first lines are
// level. Without the mirrored justification one of them would run across the symbol.
void C2GMPoints2525B::SideTexts(const Construction& c, double dx, double dy) {
  Stack(c, {c.texts.name, m_sLocation}, quolTextJustifyLeft, dx, dy);
  Stack(c, {c.texts.dtg}, quolTextJustifyRight, -dx, dy);
}

// Draws the frame shared by the labelled points, with sText as its label. The table pairs dText
// with the label's length: two letters such as LU get 1.5, three letters 1.2 or 1.25, and the free
// text of GPP--- gets 1.0.
void C2GMPoints2525B::ConstructActionPoint(const Construction& c, BSTR sText, double dText) {
  Sketch(c);  // a point anchor before anything is appended
  // The local copy owns the string that the array below points to, so it has to be declared first
  // and outlive the helper call.
  const CComBSTR label(sText);
  const BSTR labels[] = {label};
  RendererHelper::ConstructActionPoint(c.shape, c.symbolId, c.parts, c.symbols, m_dProjectedSize, c.texts.name,
                                       m_sLocation, c.texts.dtg, m_sDTG1, label, m_sInformation, dText,
                                       m_ipTextFactory, labels, 1, m_dProjectedTextSize);
}

// The rectangle and its texts come from the shared minefield helper; only the roof is added here.
// The sketch is made first, so a shape without a point anchor fails before the rectangle is
// appended.
void C2GMPoints2525B::ConstructDummyStaticMinefield(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  RendererHelper::ConstructMinefieldRectangle(m_ipTextFactory, c.shape, c.symbolId, c.parts, c.symbols, c.texts.name,
                                              c.texts.dtg, m_sDTG1, c.texts.type, m_sInformation, m_sLocation,
                                              m_dProjectedSize, m_dProjectedTextSize);
  // The roof of a dummy is dashed whatever the status.
  CComPtr<IGeometryCollection> roof = PointSketch::NewPolyline();
  // An open path of two strokes, left foot to apex to right foot. At a size of 10 it runs from
  // (-40, 20) over (0, 50) to (40, 20) relative to the anchor. The feet must match the corners of
  // the helper's rectangle, or the roof comes loose from it.
  PointSketch::AddPath(roof, {sketch.At(-kRoofHalfWidth, kRoofFoot), sketch.At(0, kRoofApex),
                              sketch.At(kRoofHalfWidth, kRoofFoot)});
  c.Add(IGeometryPtr(roof.p), SymbolHelper::MakeDashedLineSymbol(shapes::AffiliationOf(c.symbolId)));
}

void C2GMPoints2525B::ConstructDownedAirCrew(const Construction& c) {
  const PointSketch sketch = Sketch(c);
  // Same frame as ConstructActionPoint, but with an empty label and a label count of zero, which
  // leaves the inside free for the figure.
  RendererHelper::ConstructActionPoint(c.shape, c.symbolId, c.parts, c.symbols, m_dProjectedSize, c.texts.name,
                                       m_sLocation, c.texts.dtg, m_sDTG1, CComBSTR(L""), m_sInformation, 1.0,
                                       m_ipTextFactory, nullptr, 0, m_dProjectedTextSize);
  CComPtr<ILineSymbol> line = LineOf(c);
  CComPtr<IPoint> centre = sketch.Polar(90, kCrewCentreY);
  // The strokes are four separate paths in one polyline, so they form a single part with one
  // symbol. Joining them into one path would add connecting lines between their ends.
  CComPtr<IGeometryCollection> figure = PointSketch::NewPolyline();
  PointSketch::AddPath(figure, {sketch.Polar(centre, 180, kCrewBaseHalf), sketch.Polar(centre, 0, kCrewBaseHalf)});
  PointSketch::AddPath(figure, {centre, sketch.Polar(centre, 90, kCrewUpright)});
  // The arms rise at 45 degrees to either side; each ends about 0.71 sizes beside and 0.71 above
  // the centre.
  PointSketch::AddPath(figure, {centre, sketch.Polar(centre, 135, kCrewArm)});
  PointSketch::AddPath(figure, {centre, sketch.Polar(centre, 45, kCrewArm)});
  c.Add(IGeometryPtr(figure.p), line);
  // The head is a part of its own because a fill needs a polygon. It spans heights 2.425 to 3.075
  // on the upright, and its centre is 0.75 / 1.414 = 0.53 sizes from each arm, so a radius of
  // 0.325 leaves a gap of about 0.2; a radius above 0.53 would run into the arms.
  CComPtr<IGeometryCollection> head = PointSketch::NewPolygon();
  PointSketch::AddSegments(head, {sketch.Circle(sketch.Polar(centre, 90, kCrewHeadRise), kCrewHeadRadius, false)});
  c.Add(IGeometryPtr(head.p), SolidOf(c));
}
