/*
 * Draws polygon obstacles as fills with labels. Construct picks a builder by function code, and
 * the builder appends shapes and symbols to c.parts and c.symbols, then texts through Stack or
 * AddText. Four builders share AddJaggedOutline, the three mined variants share ConstructMined,
 * and the dynamic minefield makes its own fill. Tooth size follows m_dProjectedSize and label size
 * follows m_dProjectedTextSize, so both must be set before Construct runs.
 */
#include "tacticalrenderers/areaobstacles/AreaObs2525B.h"

#include <string>
#include <vector>

#include "host/display/DisplayClassIds.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/CodeRules.h"
#include "tacticalrenderers/shapes/GalleryLines.h"
#include "tacticalrenderers/shapes/MinefieldRectangle.h"

extern const std::string_view kAreaObs2525BCatalogue;

using shapes::XY;

namespace {

const FamilySpec kAreaObs2525BSpec{&CLSID_AreaObs2525B,
                                   L"Area Obstacles (2525B)",
                                   L"Obstacles defined as polygon features, drawn in black.",
                                   L"vexoMarvenn.AreaObs2525B",
                                   "vexoMarvenn.TacticalAreas",
                                   vexoGeometryPolygon,
                                   kAreaObs2525BCatalogue,
                                   false,
                                   false,
                                   true};

// The scale is multiplied by m_dProjectedSize before use, so a size of 10 gives 7.5; the spacing
// is passed on unmultiplied.
constexpr double kAreaTicScale = 0.75, kAreaTicSpacing = 2.0;  // sizes
constexpr double kAreaFreeSize = 1.5;                          // text sizes
// Applied to both sides of the label point, so the inverted V spans 0.4 of the envelope's width
// and 0.4 of its height.
constexpr double kAreaDecoyReach = 0.2;                        // of the envelope, either side of the label point
// With a text size of 10 the information sits 2 above the envelope's top and the date-time group
// 11 below its bottom.
constexpr double kAreaInfoRise = 0.2, kAreaDtgDrop = 1.1;      // text sizes

struct AreaExtent {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
// A failed envelope or coordinate call throws, so the zero defaults of AreaExtent don't reach the
// label arithmetic as if they were real bounds.
AreaExtent AreaExtentOf(IGeometry* shape) {
  IEnvelopePtr box;
  platform::ThrowIfFailed(Required(shape)->get_Envelope(&box));
  AreaExtent e;
  platform::ThrowIfFailed(Required(box)->QueryCoords(&e.xMin, &e.yMin, &e.xMax, &e.yMax));
  return e;
}

}  // namespace

AreaObs2525B::AreaObs2525B() : FamilyRenderer(kAreaObs2525BSpec) {}

// Keys are the six-character codes with their trailing hyphens. A new obstacle needs a row here
// and a member that takes a Construction; it also needs a look at SampleIdentifier, which repeats
// two of these codes.
void AreaObs2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<AreaObs2525B> kDispatch[] = {
      {L"OGZ---", &AreaObs2525B::ConstructZone},           {L"OGF---", &AreaObs2525B::ConstructFreeArea},
      {L"OGR---", &AreaObs2525B::ConstructRestrictedArea}, {L"OFA---", &AreaObs2525B::ConstructMinedArea},
      {L"PM----", &AreaObs2525B::ConstructDecoyMinedArea}, {L"PY----", &AreaObs2525B::ConstructFencedDecoyMinedArea},
      {L"OGB---", &AreaObs2525B::ConstructBelt},           {L"OFD---", &AreaObs2525B::ConstructDynamicMinefield},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

CComBSTR AreaObs2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                        IGraphicDef* definition) {
  CComBSTR code;
  Required(definition)->get_FunctionCode(&code);
  // A null BSTR is replaced by an empty literal because a wstring can't be built from a null
  // pointer. An empty code then matches neither decoy code and takes "MP".
  const std::wstring function(code.m_str ? code.m_str : L"", code.Length());
  return GetMessageString(affiliation, echelon, definition,
                          function == L"PM----" || function == L"PY----" ? "GP" : "MP");
}

// The definition is ignored, so the same rectangle serves as the sample for each code.
CComPtr<IGeometry> AreaObs2525B::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  return shapes::SampleRectangle(referenceBounds, location);
}

void AreaObs2525B::AddJaggedOutline(const Construction& c, LONG side, CComPtr<IFillSymbol> fill) const {
  // The outline is written into the very symbol the caller passed, so a fill shared with another
  // shape would change there too. Callers therefore hand over a fill obtained for this one
  // drawing.
  platform::ThrowIfFailed(fill->put_Outline(shapes::ArrowLine(c.symbolId)));
  shapes::AppendShape(c.parts, c.symbols,
                      RendererHelper::ConstructJaggedPolygon(IPolygonPtr(c.shape), side,
                                                             kAreaTicScale * m_dProjectedSize, kAreaTicSpacing, false),
                      fill);
}

void AreaObs2525B::Stack(const Construction& c, std::initializer_list<BSTR> texts, IPoint* at, double size) const {
  // Copies the pointers, not the strings. Temporaries such as CComBSTR(L"FREE") live until the
  // calling statement ends, which covers this call; the list must not be kept beyond it.
  const std::vector<BSTR> list(texts);
  // The 0 and 1 after the size are the angle and the incline: the labels stay level however the
  // polygon lies.
  RendererHelper::ConstructStackedText(m_ipTextFactory, at, shapes::AffiliationOf(c.symbolId), c.parts, list.data(),
                                       static_cast<int>(list.size()), c.symbols, size, 0, 1, quolTextJustifyCenter,
                                       nullptr, VARIANT_FALSE, 0, 0, 0, 0);
}

// Differs from the belt only in the second label slot, where the belt puts name1. Side 1 is the
// opposite of the -1 used by the free and restricted areas.
void AreaObs2525B::ConstructZone(const Construction& c) {
  AddJaggedOutline(c, 1, shapes::AsFillSymbol(SymbolHelper::MakeOutlinedFillSymbol(CComBSTR(L"O"))));
  // Plain BSTR for the text list. Nothing here frees it, so the member must keep its string until
  // Stack returns.
  const BSTR location = m_sLocation;
  Stack(c, {c.texts.name, CComBSTR(L""), c.texts.dtg, c.texts.dtg1, location},
        shapes::NewPoint(shapes::LabelPointOf(c.shape)), m_dProjectedTextSize);
}

void AreaObs2525B::ConstructBelt(const Construction& c) {
  AddJaggedOutline(c, 1, shapes::AsFillSymbol(SymbolHelper::MakeOutlinedFillSymbol(CComBSTR(L"O"))));
  const BSTR location = m_sLocation;
  Stack(c, {c.texts.name, c.texts.name1, c.texts.dtg, c.texts.dtg1, location},
        shapes::NewPoint(shapes::LabelPointOf(c.shape)), m_dProjectedTextSize);
}

// "FREE" at the label point; the labels from one text size below it.
void AreaObs2525B::ConstructFreeArea(const Construction& c) {
  AddJaggedOutline(c, -1, shapes::AsFillSymbol(SymbolHelper::MakeOutlinedFillSymbol(CComBSTR(L"O"))));
  // Kept as coordinates because two stacks are placed from it, the second one shifted down.
  const XY at = shapes::LabelPointOf(c.shape);
  // A separate stack, since one Stack call has a single size: with a text size of 10, "FREE" is
  // drawn at 15 and the labels at 10, starting 10 lower.
  Stack(c, {CComBSTR(L"FREE")}, shapes::NewPoint(at), kAreaFreeSize * m_dProjectedTextSize);
  const BSTR location = m_sLocation;
  Stack(c, {c.texts.name, c.texts.dtg, c.texts.dtg1, location}, shapes::NewPoint(at.x, at.y - m_dProjectedTextSize),
        m_dProjectedTextSize);
}

void AreaObs2525B::ConstructRestrictedArea(const Construction& c) {
  CComPtr<ISimpleFillSymbol> hatching = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  platform::ThrowIfFailed(hatching->put_Style(vexoSFSBackwardDiagonal));
  // Style and colour go through two interfaces of one object. The hatching takes the affiliation's
  // colour here, while its boundary line is set later by AddJaggedOutline.
  platform::ThrowIfFailed(
      IFillSymbolPtr(hatching.p)->put_Color(IColorPtr(SymbolHelper::MakeColor(shapes::AffiliationOf(c.symbolId)).p)));
  AddJaggedOutline(c, -1, shapes::AsFillSymbol(hatching));
  const BSTR location = m_sLocation;
  Stack(c, {c.texts.name, c.texts.dtg, c.texts.dtg1, location}, shapes::NewPoint(shapes::LabelPointOf(c.shape)),
        m_dProjectedTextSize);
}

// Uses the polygon's own boundary without teeth; the pattern comes from the gallery line. One
// colour object serves both that outline and the decoy's inverted V.
void AreaObs2525B::ConstructMined(const Construction& c, const wchar_t* outline, bool decoy) {
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const IColorPtr colour(SymbolHelper::MakeColor(affiliation).p);
  CComPtr<IFillSymbol> fill = shapes::AsFillSymbol(SymbolHelper::MakeOutlinedFillSymbol(CComBSTR(L"O")));
  platform::ThrowIfFailed(
      fill->put_Outline(shapes::GalleryLine(L"General Maneuver Deception", CComBSTR(outline), colour)));
  shapes::AppendShape(c.parts, c.symbols, c.shape, fill);
  const XY at = shapes::LabelPointOf(c.shape);
  const BSTR location = m_sLocation;
  Stack(c, {c.texts.name, c.texts.dtg, c.texts.dtg1, location}, shapes::NewPoint(at), m_dProjectedTextSize);
  // Plain mined areas end here; what follows is added on top of the polygon and labels already
  // appended.
  if (!decoy) return;
  const AreaExtent box = AreaExtentOf(c.shape);
  // For an envelope of 100 by 50 with the label point at (50, 25), dx is 20 and dy is 10, so the V
  // runs from (30, 15) up to (50, 35) and down to (70, 15).
  const double dx = kAreaDecoyReach * (box.xMax - box.xMin), dy = kAreaDecoyReach * (box.yMax - box.yMin);
  CComPtr<ILineSymbol> chevron = shapes::GalleryLine(L"General Maneuver Deception", CComBSTR(L"G*GPPD"), colour);
  // A fixed width that doesn't follow m_dProjectedSize.
  platform::ThrowIfFailed(chevron->put_Width(2.0));
  shapes::AppendShape(c.parts, c.symbols,
                      shapes::PolylineOf({{{at.x - dx, at.y - dy}, {at.x, at.y + dy}, {at.x + dx, at.y - dy}}}),
                      chevron);
}

// The mine fill of the type (hollow without one) outlined by the status's line; the name and location at the
// label point, the information above the envelope, the date-time group below it; "ENY" for affiliation "H".
void AreaObs2525B::ConstructDynamicMinefield(const Construction& c) {
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  CComPtr<IFillSymbol> fill =
      MinefieldRectangle::ReturnMineFill(c.texts.type, IColorPtr(SymbolHelper::MakeColor(affiliation).p));
  // The fallback must come before put_Outline, which would otherwise be called on a null fill.
  if (!fill) fill = shapes::AsFillSymbol(SymbolHelper::MakeOutlinedFillSymbol(affiliation));
  platform::ThrowIfFailed(fill->put_Outline(shapes::ArrowLine(c.symbolId)));
  shapes::AppendShape(c.parts, c.symbols, c.shape, fill);
  const double t = m_dProjectedTextSize;
  const BSTR location = m_sLocation;
  Stack(c, {c.texts.name, location}, shapes::NewPoint(shapes::LabelPointOf(c.shape)), t);
  const AreaExtent box = AreaExtentOf(c.shape);
  // Centre of the envelope, which can differ from the label point on an irregular polygon. The two
  // outer texts line up with the envelope, the name and location with the label point.
  const double middle = 0.5 * (box.xMin + box.xMax);
  RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, c.texts.info,
                          shapes::NewPoint(middle, box.yMax + kAreaInfoRise * t), t, 0, quolTextJustifyCenter);
  RendererHelper::AddText(m_ipTextFactory, c.parts, c.symbols, affiliation, c.texts.dtg,
                          shapes::NewPoint(middle, box.yMin - kAreaDtgDrop * t), t, 0, quolTextJustifyCenter);
  // Compares the text by value, with a null affiliation read as empty, so a missing affiliation
  // adds no "ENY".
  if (std::wstring(affiliation.m_str ? affiliation.m_str : L"", affiliation.Length()) == L"H")
    RendererHelper::ConstructENY(ICurvePtr(c.shape), m_ipTextFactory, c.parts, c.symbols, affiliation,
                                 m_dProjectedSize);
}
