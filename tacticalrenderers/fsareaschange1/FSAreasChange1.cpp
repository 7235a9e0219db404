/*
 * Draws polygon areas by function code, from one dedicated construction and a table of labels and
 * switches that feeds a shared helper. Construct asks the dispatch table first and scans the rows
 * only when no entry took the code. Both routes pass on the shape, the lists for parts and
 * symbols, the texts and the two projected sizes held as members, so those sizes have to be
 * current before Construct runs. The spec given to the base in the constructor supplies the
 * identity, geometry type, catalogue and vertex roles.
 */
#include "tacticalrenderers/fsareaschange1/FSAreasChange1.h"

#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

// A const at namespace scope has internal linkage by default; extern is what lets this name refer
// to a definition in another translation unit.
extern const std::string_view kFSAreasChange1Catalogue;

namespace {

const CodeRoles kFSAreaChange1Roles[] = {
    {L"ATG---", VertexRoles::Sequence},  // the group of targets: its name from the first vertex along the first side
};

// Designated initialisers have to follow the order in which FamilySpec declares its members; a
// member left out takes its default.
const FamilySpec kFSAreasChange1Spec{
    .clsid = &CLSID_FSAreasChange1,
    .name = L"Fire Support Area Graphics 2",
    .description = L"Additional fire support areas. Compliant with the latest version of 2525B.",
    .progId = L"vexoMarvenn.FSAreasChange1",
    .extension = "vexoMarvenn.TacticalAreas",
    .geometryType = vexoGeometryPolygon,
    .catalogue = kFSAreasChange1Catalogue,
    .vertexRoles = kFSAreaChange1Roles,
};

constexpr double kFsAreaSampleShare = 0.1;  // of the reference width and height, either side of the location

// The labels and switches of an area drawn by the fire-support area construction.
struct FireSupportAreaRow {
  const wchar_t* code;
  const wchar_t* text;     // at the label point, size S
  const wchar_t* topText;  // one S above it
  bool drawDtgLeft;
  bool isNfa;
  bool isTargetGroup;
};

// The codes are distinct, so at most one row applies and the order of rows has no effect. Label
// position depends on the column: FSA goes in text, FFA in topText, and the other stays an empty
// string.
const FireSupportAreaRow kFireSupportAreaRows[] = {
    {L"AT----", L"", L"", true, false, false},
    {L"ATG---", L"", L"", true, false, true},
    {L"ATS---", L"SMOKE", L"", false, false, false},
    {L"ATB---", L"BOMB", L"", true, false, false},
    {L"ACSI--", L"FSA", L"", true, false, false},
    {L"ACFI--", L"", L"FFA", false, false, false},
    {L"ACNI--", L"", L"NFA", false, true, false},
    {L"ACRI--", L"", L"RFA", false, false, false},
    {L"AZII--", L"", L"ATI ZONE", true, false, false},
    {L"AZXI--", L"", L"CFF ZONE", true, false, false},
    {L"AZSI--", L"", L"SENSOR ZONE", true, false, false},
    {L"AZCI--", L"", L"CENSOR ZONE", true, false, false},
    {L"AZDI--", L"", L"DA", true, false, false},
    {L"AZFI--", L"", L"CF ZONE", true, false, false},
    {L"AZZI--", L"", L"ZOR", true, false, false},
    {L"AZBI--", L"", L"TBA", true, false, false},
    {L"AZVI--", L"", L"TVAR", true, false, false},
};

}  // namespace

FSAreasChange1::FSAreasChange1() : FamilyRenderer(kFSAreasChange1Spec) {}

void FSAreasChange1::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<FSAreasChange1> kDispatch[] = {
      {L"ACAI--", &FSAreasChange1::ConstructAirspaceCoordinationArea},
  };
  // A code handled here must not reach the rows below, or its area would be drawn twice if it were
  // also listed there.
  if (DispatchByCode(*this, kDispatch, function, c)) return;
  for (const FireSupportAreaRow& row : kFireSupportAreaRows) {
    // The whole code is compared, padding hyphens included: "ACFI--" matches, "ACFI" does not. A
    // code found in neither table adds nothing and raises no error.
    if (function != row.code) continue;
    RendererHelper::ConstructFireSupportArea(c.shape, c.symbolId, c.parts, c.symbols, CComBSTR(row.text),
                                             CComBSTR(row.topText), c.texts.name, c.texts.dtg, c.texts.dtg1,
                                             m_dProjectedSize, m_dProjectedTextSize, row.drawDtgLeft, row.isNfa,
                                             row.isTargetGroup);
    return;
  }
}

void FSAreasChange1::ConstructAirspaceCoordinationArea(const Construction& c) {
  // The array borrows the strings owned by c.texts, so nothing here is freed. The order is the
  // order of the column, and the count 6 in the call has to change with the number of entries.
  const BSTR column[] = {c.texts.name, c.texts.info, c.texts.info1, c.texts.info2, c.texts.dtg, c.texts.dtg1};
  RendererHelper::ConstructAirspaceCoordinationArea(c.shape, c.symbolId, c.parts, c.symbols, column, 6,
                                                    m_dProjectedSize, m_dProjectedTextSize);
}

CComPtr<IGeometry> FSAreasChange1::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  return shapes::AsGeometry(RendererHelper::ConstructSampleArea(referenceBounds, location, kFsAreaSampleShare));
}

CComBSTR FSAreasChange1::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                          IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "FP");
}
