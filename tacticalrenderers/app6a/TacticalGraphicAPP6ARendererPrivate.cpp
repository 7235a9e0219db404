// The graphics the APP-6A renderer draws itself: their acceptance (scheme "G", category "C" or, for the delay,
// "T", the code's geometry and point count), their drawing (a new graphic filled by the construction of the
// function code, with the affiliation and status letters the code implies) and their sample elements.
#include <cwctype>
#include <string>

#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComCall.h"
#include "tacticalrenderers/app6a/APP6AParts.h"
#include "tacticalrenderers/app6a/TacticalGraphicAPP6ARenderer.h"
#include "tacticalrenderers/framework/DigitisedRings.h"
#include "tacticalrenderers/framework/GuardedConstruction.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "typelib/CoreClassIds.h"

namespace app6aprivate {

// How a private code is accepted: the shape it needs and its point-count rule.
enum class Group { Area, Point, Line, AttackArrow, AviationArrow, Delay };

// The code is six characters, padded with hyphens, because it is compared with the six characters
// that follow the first four of an identifier. A shorter spelling such as "GLT" would match
// nothing.
struct PrivateCode {
  // Upper case only. PrivateAccepts raises the identifier to upper case before the lookup, and the
  // comparison itself does not fold case.
  const char* code;
  Group group;
};

// Acceptance, sample elements and the extension name read this table, while drawing reads the
// separate row table in Dispatch. A code added here needs a row there too. Without one it would be
// accepted, and Dispatch would run through its rows and return without constructing anything.
constexpr PrivateCode kPrivateCodes[] = {
    {"BOAIL-", Group::Area},          {"BOAIG-", Group::Area},          {"MMPSF-", Group::Area},
    {"MMPSE-", Group::Area},          {"FAZT--", Group::Area},          {"FAZU--", Group::Area},
    {"FARS--", Group::Area},          {"FARU--", Group::Area},          {"FLKP--", Group::Area},
    {"FLKS--", Group::Area},          {"MGAUBM", Group::Area},          {"MGAUBO", Group::Area},
    {"MGAUBR", Group::Area},          {"MMPBL-", Group::Area},          {"MMPBO-", Group::Area},
    {"MGAUAF", Group::Area},          {"MGAUAP", Group::Area},          {"MGAUAE", Group::Area},
    {"MGAUAS", Group::Area},          {"MOOTC-", Group::Area},          {"MOOTF-", Group::Area},
    {"MOOTP-", Group::Area},          {"MSGEF-", Group::Area},          {"MSGEY-", Group::Area},
    {"BOAIN-", Group::Point},         {"BOAIS-", Group::Point},         {"BOAIH-", Group::Point},
    {"BOAID-", Group::Point},         {"BOAV--", Group::Point},         {"BOAMC-", Group::Point},
    {"BWE---", Group::Point},         {"BWI---", Group::Point},         {"BWF---", Group::Point},
    {"BOATD-", Group::Point},         {"MGLBL-", Group::Line},          {"MMDFA-", Group::Line},
    {"MMDFP-", Group::Line},          {"MGLBGF", Group::Line},          {"MGLBGO", Group::Line},
    {"MGLBGK", Group::Line},          {"MGLBGS", Group::Line},          {"MGLBF-", Group::Line},
    {"MOLAO-", Group::AttackArrow},   {"MOLAE-", Group::AttackArrow},   {"MOLAT-", Group::AttackArrow},
    {"MOLDO-", Group::AttackArrow},   {"MOLDG-", Group::AttackArrow},   {"MOLDR-", Group::AttackArrow},
    {"MOLDY-", Group::AviationArrow}, {"MOLDE-", Group::AviationArrow}, {"MOLDT-", Group::AviationArrow},
    {"GLT---", Group::Delay},
};

// The private areas whose closing side carries the echelon or the name.
const CodeRoles kAPP6AAreaRoles[] = {
    {L"MMPSF-", VertexRoles::EchelonSide}, {L"MMPSE-", VertexRoles::EchelonSide},
    {L"MMPBL-", VertexRoles::EchelonSide}, {L"MMPBO-", VertexRoles::EchelonSide},
    {L"FAZT--", VertexRoles::NameSide},    {L"FAZU--", VertexRoles::NameSide},
    {L"FARS--", VertexRoles::NameSide},    {L"FARU--", VertexRoles::NameSide},
};

// Matches the whole six-character code exactly, hyphens and case included. The result points into
// the constant table, so the caller must not free it, and it stays valid for the life of the
// program.
const PrivateCode* PrivateCodeOf(const std::string& code) {
  for (const PrivateCode& row : kPrivateCodes)
    if (code == row.code) return &row;
  // Null means that the code is not one of the private graphics. Callers test for it before they
  // read the group.
  return nullptr;
}

// Several groups share a geometry: lines, both kinds of arrow and the delay fall into the default
// and are polylines. A new group lands there as well unless it gets a case of its own.
vexoGeometryType GeometryOf(Group group) {
  switch (group) {
    case Group::Area:
      return vexoGeometryPolygon;
    case Group::Point:
      return vexoGeometryPoint;
    default:
      return vexoGeometryPolyline;
  }
}

// One character comes out for each one that goes in, so positions in the result are the positions
// in the identifier. A null BSTR has length 0 and gives an empty string.
std::string Narrow(BSTR text) {
  std::string narrow;
  for (size_t i = 0; i < SysStringLen(text); ++i) narrow.push_back(static_cast<char>(text[i] & 0xFF));
  return narrow;
}

}  // namespace app6aprivate

using namespace app6aprivate;

// Goes from the code to its group and from there to the geometry. An unknown code is turned into
// the null geometry, which has no case below, and so ends in the empty string.
const char* PrivateExtensionOf(const std::string& code) {
  const PrivateCode* row = PrivateCodeOf(code);
  switch (row ? GeometryOf(row->group) : vexoGeometryNull) {
    case vexoGeometryPoint:
      return "vexoMarvenn.TacticalPoints";
    case vexoGeometryPolyline:
      return "vexoMarvenn.TacticalLines";
    case vexoGeometryPolygon:
      return "vexoMarvenn.TacticalAreas";
    default:
      return "";
  }
}

// The tests run from cheap to specific: length, scheme letter, table row, category letter,
// geometry, and last the vertex count, which depends on the group and on the curved arrow setting.
// It changes no state, so the callers record the acceptance themselves.
bool TacticalGraphicAPP6ARenderer::PrivateAccepts(IGeometry* shape, BSTR symbolId) const {
  if (!shape) return false;
  std::string id = Narrow(symbolId);
  // This has to come before the fixed positions are read below. It also turns away a null or empty
  // identifier, which Narrow has made into an empty string.
  if (id.size() < RendererHelper::kSymbolIdLength) return false;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char above 127 can have.
  for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (id[0] != 'G') return false;
  // Character 0 is the scheme, 2 the category, and 4 to 9 the function code. For "GFTPGLT---*****"
  // the code is "GLT---", whose group is Delay, so character 2 must be T, as it is here. The same
  // identifier with C in that place is refused.
  const PrivateCode* row = PrivateCodeOf(id.substr(4, 6));
  if (!row || id[2] != (row->group == Group::Delay ? 'T' : 'C')) return false;
  vexoGeometryType type = vexoGeometryNull;
  shape->get_GeometryType(&type);
  if (type != GeometryOf(row->group)) return false;
  // The count stays 0 for a shape that has no point collection. That does not matter for points,
  // areas and plain lines, which are accepted whatever their count, while the arrows and the delay
  // are refused at 0.
  LONG points = 0;
  if (IPointCollectionPtr vertices{shape}) vertices->get_PointCount(&points);
  const bool swoopy = m_bUseSwoopy != VARIANT_FALSE;
  // With curved arrows on, an attack arrow needs exactly four vertices and an aviation arrow is
  // never accepted. With them off, both need at least three. A MOLAO- line of five vertices is
  // therefore accepted only while the setting is off.
  switch (row->group) {
    case Group::AttackArrow:
      return swoopy ? points == 4 : points >= 3;
    case Group::AviationArrow:
      return !swoopy && points >= 3;
    case Group::Delay:
      return points == 4;
    default:
      return true;
  }
}

// Reads the identifier from the message string as it stands, so it has to hold the APP-6A form at
// this moment and not a translated one.
bool TacticalGraphicAPP6ARenderer::PrivateCanRenderTacticalElement(ITacticalElement* element) {
  if (!element) return false;
  IGeometryPtr shape;
  element->get_Shape(&shape);
  CComBSTR id;
  element->get_MessageString(&id);
  if (!PrivateAccepts(shape, id)) return false;
  // Set on acceptance only. A refusal leaves the flag as it was, so clearing an earlier choice is
  // left to the caller.
  m_bCurrentIsSelf = true;
  return true;
}

bool TacticalGraphicAPP6ARenderer::PrivateCanRenderFeature(IFeature* feature) {
  if (!feature) return false;
  VARIANT_BOOL hasOid = VARIANT_FALSE;
  feature->get_HasOID(&hasOid);
  // A feature without an object id is refused before its shape or attributes are read.
  if (hasOid != VARIANT_TRUE) return false;
  IGeometryPtr shape;
  feature->get_Shape(&shape);
  const LONG index = GetFieldNumber(feature);
  if (index == -1) return false;
  CComVariant value;
  feature->get_Value(index, &value);
  // The type is tested before bstrVal is read, since the variant is a union and an empty attribute
  // does not arrive as a string. The short circuit keeps PrivateAccepts from seeing such a value.
  if (value.vt != VT_BSTR || !PrivateAccepts(shape, value.bstrVal)) return false;
  m_bCurrentIsSelf = true;
  return true;
}

// Reads shape and texts from the source into a new graphic, then lets Dispatch fill its parts and
// symbols. The caller's pointer is set to null first and filled only at the end.
HRESULT TacticalGraphicAPP6ARenderer::PrivateGraphic(IDisplay* display, IUnknown* source, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  // The green switch is off again on every way out; the colour switch holds this renderer's setting.
  struct Switches {
    // A destructor does this so that the switch is also cleared when a construction throws and
    // Dispatch does not reach its own reset. The switch is static, so a value left on would carry
    // over into later drawings.
    ~Switches() { SymbolHelper::s_bUseGreenForBlack = VARIANT_FALSE; }
  } switches;
  return platform::ComInvoke([&]() -> HRESULT {
    // The constructions work with the projected sizes, so both are set again from the configured
    // sizes for this draw and nothing is carried over from the one before.
    m_dProjectedSize = m_dSize;
    m_dProjectedTextSize = m_dTextSize;
    SymbolHelper::s_bUseAffiliationColor = m_bUseAffiliationColor;
    SymbolHelper::s_bUseGreenForBlack = VARIANT_FALSE;
    GraphicTexts texts;
    // Held in a local smart pointer until the drawing is complete. A failure on the way releases
    // the unfinished graphic and leaves the caller with null.
    CComPtr<ICachedGraphic> made = NewObject<ICachedGraphic>(CLSID_TacticalGraphic);
    FiniteShape::RequireOfSource(source);
    SetErrorInfo(0, nullptr);  // an empty shape fails with this draw's reason, not an earlier call's
    HRESULT hr = RendererHelper::ProcessObject(display, source, m_ipFieldSet, m_ipStyle,
                                               static_cast<ITacticalGraphicRenderer*>(this), made, texts);
    if (FAILED(hr)) RefuseWithReason(ComError(hr));
    auto [shape, parts, symbols] = RendererHelper::PartsOf(made);
    const Construction construction{display, source, shape, texts.symbolId, texts, parts, symbols, made};
    const std::wstring function(texts.function.m_str ? texts.function.m_str : L"", texts.function.Length());
    GuardedConstruction(display, shape, [&] {
      // Dispatch draws from the construction handed to the callback, not from the one built above,
      // so that the vertex roles listed for the private areas can take effect before the shape is
      // used.
      DigitisedRings::Construct(kAPP6AAreaRoles, function, construction,
                                [&](const Construction& c) { Dispatch(function, c); });
      // A nuclear event shows the direction of the feature or element.
      if (function == L"BWE---" || function == L"BWI---" || function == L"BWF---")
        RendererHelper::ShowDirectionOfMovement(IDirectionAwarePtr(made.p), m_ipFieldSet, IFeaturePtr(source),
                                                ITacticalElementPtr(source));
    });
    RendererHelper::SpatRefIt(parts, display);
    *graphic = made.Detach();
    return S_OK;
  });
}

// Finds the row of the function code, prepares the identifier and the green switch, and runs the
// row's construction. A code without a row draws nothing and reports no error.
void TacticalGraphicAPP6ARenderer::Dispatch(const std::wstring& function, const Construction& c) {
  using Self = TacticalGraphicAPP6ARenderer;
  // The lambdas capture nothing, which lets them be stored as plain function pointers. The table
  // is static and shared by all instances, so the renderer is passed in as the first argument.
  struct Row {
    const wchar_t* code;
    wchar_t affiliation;  // written into the identifier before the construction (0: as read)
    // Takes effect only in a row that also sets an affiliation; 0 keeps the status as read, as for
    // MSGEF- and MSGEY-. Rows such as FLKP-- leave both letters alone and pass the status to the
    // construction as an argument instead.
    wchar_t status;
    bool green;           // green for black while it draws
    void (*construct)(Self&, const Construction&);
  };
  static const Row kRows[] = {
      {L"BOAIL-", 0, 0, true, [](Self& r, const Construction& c) { r.ConstructDynamicMinefield(c, L"AP"); }},
      {L"BOAIG-", 0, 0, true, [](Self& r, const Construction& c) { r.ConstructDynamicMinefield(c, L"AT"); }},
      {L"BOAIN-", 0, 0, true, [](Self& r, const Construction& c) { r.ConstructStaticMinefield(c, c.texts.info, L"AT"); }},
      {L"BOAIS-", 0, 0, true, [](Self& r, const Construction& c) { r.ConstructStaticMinefield(c, CComBSTR(L"S"), L""); }},
      {L"BOAIH-", 0, 0, true, [](Self& r, const Construction& c) { r.ConstructStaticMinefield(c, CComBSTR(L"+S"), L"AP"); }},
      {L"BOAID-", 0, 0, true, [](Self& r, const Construction& c) { r.ConstructStaticMinefield(c, CComBSTR(L"S"), L"AT"); }},
      {L"BOAV--", 0, 0, true, [](Self& r, const Construction& c) { r.ConstructStaticMinefield(c, CComBSTR(L"V"), L"AT"); }},
      {L"MMPSF-", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructStrongPoint(c, L"F"); }},
      {L"MMPSE-", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructStrongPoint(c, L"H"); }},
      {L"BOAMC-", 0, 0, false, [](Self& r, const Construction& c) {
         // The source is either a feature or an element. Both interfaces are asked for, and the
         // one it does not support comes out as a null pointer.
         r.ConstructMine(c, RendererHelper::ReturnDirectionNumber(r.m_ipFieldSet, IFeaturePtr(c.source),
                                                                  ITacticalElementPtr(c.source)));
       }},
      {L"BOATD-", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructAntitankObstacles(c); }},
      {L"FARS--", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructTargetGroup(c); }},
      {L"FARU--", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructTargetGroup(c); }},
      {L"FAZT--", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructTargetGroup(c); }},
      {L"FAZU--", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructTargetGroup(c); }},
      {L"FLKP--", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructSmoke(c, L"A"); }},
      {L"FLKS--", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructSmoke(c, L"P"); }},
      {L"MGAUBM", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructAA(c, L"P"); }},
      {L"MGAUBO", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructAA(c, L"P"); }},
      {L"MGAUBR", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructAA(c, L"A"); }},
      {L"MGLBL-", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructBoundary(c); }},
      {L"MGLBF-", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructBoundary(c); }},
      {L"MMPBL-", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructBattlePositionHelper(c, L"A"); }},
      {L"MMPBO-", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructBattlePositionHelper(c, L"P"); }},
      {L"GLT---", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructDelay(c, L"D"); }},
      {L"MMDFA-", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructFEBATrace(c, L"P"); }},
      {L"MMDFP-", 0, 0, false, [](Self& r, const Construction& c) { r.ConstructFEBATrace(c, L"A"); }},
      {L"BWE---", L'H', L'P', false, [](Self& r, const Construction& c) { r.ConstructNuclearEvent(c); }},
      {L"BWI---", L'H', L'A', false, [](Self& r, const Construction& c) { r.ConstructNuclearEvent(c); }},
      {L"BWF---", L'F', L'A', false, [](Self& r, const Construction& c) { r.ConstructNuclearEvent(c); }},
      {L"MGAUAF", L'F', L'P', false, [](Self& r, const Construction& c) { r.ConstructGeneralArea(c); }},
      {L"MGAUAP", L'F', L'A', false, [](Self& r, const Construction& c) { r.ConstructGeneralArea(c); }},
      {L"MGAUAE", L'H', L'P', false, [](Self& r, const Construction& c) { r.ConstructGeneralArea(c); }},
      {L"MGAUAS", L'H', L'A', false, [](Self& r, const Construction& c) { r.ConstructGeneralArea(c); }},
      {L"MGLBGF", L'F', L'P', false, [](Self& r, const Construction& c) { r.ConstructBoundary(c); }},
      {L"MGLBGO", L'F', L'A', false, [](Self& r, const Construction& c) { r.ConstructBoundary(c); }},
      {L"MGLBGK", L'H', L'P', false, [](Self& r, const Construction& c) { r.ConstructBoundary(c); }},
      {L"MGLBGS", L'H', L'A', false, [](Self& r, const Construction& c) { r.ConstructBoundary(c); }},
      {L"MOLAO-", L'F', L'A', false, [](Self& r, const Construction& c) { r.ConstructAxis(c); }},
      {L"MOLAE-", L'H', L'P', false, [](Self& r, const Construction& c) { r.ConstructAxis(c); }},
      {L"MOLAT-", L'H', L'A', false, [](Self& r, const Construction& c) { r.ConstructAxis(c); }},
      {L"MOLDO-", L'F', L'A', false, [](Self& r, const Construction& c) { r.ConstructDirectionOfAttack(c); }},
      {L"MOLDG-", L'H', L'P', false, [](Self& r, const Construction& c) { r.ConstructDirectionOfAttack(c); }},
      {L"MOLDR-", L'H', L'A', false, [](Self& r, const Construction& c) { r.ConstructDirectionOfAttack(c); }},
      {L"MOLDY-", L'F', L'A', false, [](Self& r, const Construction& c) { r.ConstructAviation(c); }},
      {L"MOLDE-", L'H', L'P', false, [](Self& r, const Construction& c) { r.ConstructAviation(c); }},
      {L"MOLDT-", L'H', L'A', false, [](Self& r, const Construction& c) { r.ConstructAviation(c); }},
      {L"MOOTC-", L'F', L'P', false, [](Self& r, const Construction& c) { r.ConstructAttackPos(c); }},
      {L"MOOTF-", L'F', L'P', false, [](Self& r, const Construction& c) { r.ConstructAttackPos(c); }},
      {L"MOOTP-", L'F', L'A', false, [](Self& r, const Construction& c) { r.ConstructAttackPos(c); }},
      {L"MSGEF-", L'F', 0, false, [](Self& r, const Construction& c) { r.ConstructEncirclement(c); }},
      {L"MSGEY-", L'H', 0, false, [](Self& r, const Construction& c) { r.ConstructEncirclement(c); }},
  };
  for (const Row& row : kRows) {
    if (function != row.code) continue;
    CComBSTR id(c.symbolId);
    // For MOLAO- the row gives F and A, so "gucpmolao-*****" becomes "GFCAMOLAO-*****": first
    // raised to upper case, then characters 1 and 3 replaced. Whatever affiliation and status the
    // identifier held are overridden. Rows without an affiliation pass the identifier on
    // unchanged, its case included.
    if (row.affiliation) {
      // The code decides the letters: the upper-case identifier with them written in.
      std::wstring upper(id.m_str ? id.m_str : L"", id.Length());
      for (wchar_t& ch : upper) ch = static_cast<wchar_t>(std::towupper(ch));
      if (upper.size() > 1) upper[1] = row.affiliation;
      if (row.status && upper.size() > 3) upper[3] = row.status;
      id = upper.c_str();
    }
    // Only the identifier differs from the incoming construction. The texts are passed on as they
    // were read, so a construction that needs the implied letters must take them from symbolId and
    // not from the texts.
    const Construction rewritten{c.display, c.source, c.shape, id, c.texts, c.parts, c.symbols, c.graphic};
    SymbolHelper::s_bUseGreenForBlack = row.green ? VARIANT_TRUE : VARIANT_FALSE;
    row.construct(*this, rewritten);
    SymbolHelper::s_bUseGreenForBlack = VARIANT_FALSE;
    return;
  }
}

// Serves three codes that differ in the letters Dispatch has already written into the identifier:
// H and P for BWE---, H and A for BWI---, F and A for BWF---.
void TacticalGraphicAPP6ARenderer::ConstructNuclearEvent(const Construction& c) {
  RendererHelper::ConstructNukePoint(m_ipTextFactory, IPointPtr(c.shape), m_dProjectedSize, c.symbolId, c.parts,
                                     c.texts.name, c.texts.dtg, c.texts.info, c.texts.info1, c.texts.location,
                                     c.texts.type, c.texts.quantity, CComBSTR(L"NZ"), c.symbols, m_dProjectedTextSize);
}

// Builds a shape that suits the code's group inside the reference bounds, then gives the element
// that shape and a matching identifier. A code that is not in the private table still returns
// S_OK, with an element that has had neither set.
HRESULT TacticalGraphicAPP6ARenderer::PrivateSample(quol2525BAffiliationsEnum affiliation,
                                                    quol2525BEchelonsEnum echelon, IGraphicDef* definition,
                                                    IEnvelope* referenceBounds, IPoint* location, VARIANT_BOOL hasZ,
                                                    ITacticalElement** element) {
  if (!referenceBounds || !location) return E_POINTER;
  CComPtr<ITacticalElement> made = NewObject<ITacticalElement>(CLSID_TacticalElement);
  CComBSTR code;
  definition->get_FunctionCode(&code);
  const PrivateCode* row = PrivateCodeOf(Narrow(code));
  IGeometryPtr sample;
  // The first letter agrees with the category that PrivateAccepts demands: C for all groups but
  // the delay, which changes it to T below.
  const char* letters = "CP";
  if (row) {
    switch (row->group) {
      case Group::Delay:
        sample = RendererHelper::Construct4PointLShapedPolyline(referenceBounds, location, hasZ);
        letters = "TP";
        break;
      case Group::Point:
        sample = RendererHelper::CopyOfPoint(location);
        if (hasZ == VARIANT_TRUE) RendererHelper::MakeZAware(sample);
        break;
      case Group::AttackArrow:
      case Group::AviationArrow: {
        IPolylinePtr line = RendererHelper::Construct3PointPolyline(referenceBounds, location, hasZ);
        IPointCollectionPtr vertices(Required(line));
        const shapes::XY first = shapes::CoordsOf(shapes::VertexOf(vertices, 0));
        const shapes::XY second = shapes::CoordsOf(shapes::VertexOf(vertices, 1));
        // The midpoint of the first segment goes in as vertex 1. With ends at (0, 0) and (10, 4)
        // it is (5, 2), so the line keeps its course. Three vertices become four, a count that
        // suits an attack arrow whether curved arrows are on or off.
        CComPtr<IPoint> middle = shapes::NewPoint(0.5 * (first.x + second.x), 0.5 * (first.y + second.y));
        IPoint* inserted[] = {middle.p};
        vertices->InsertPoints(1, 1, inserted);
        sample = line;
        // Done after the insertion, because the new vertex was made from x and y alone.
        if (hasZ == VARIANT_TRUE) RendererHelper::MakeZAware(sample);
        break;
      }
      case Group::Line:
        sample = RendererHelper::Construct4PointPolyline(referenceBounds, location, hasZ);
        break;
      case Group::Area: {
        sample = IGeometryPtr(RendererHelper::ConstructSampleArea(referenceBounds, location));
        if (hasZ == VARIANT_TRUE) RendererHelper::MakeZAware(sample);
        break;
      }
    }
  }
  if (sample) {
    ISpatialReferencePtr reference;
    // The sample takes the spatial reference of the bounds it was laid out in, and gets it before
    // the element receives the shape.
    referenceBounds->get_SpatialReference(&reference);
    sample->putref_SpatialReference(reference);
    made->putref_Shape(sample);
    made->put_MessageString(GetMessageString(affiliation, echelon, definition, letters));
  }
  *element = made.Detach();
  return S_OK;
}
