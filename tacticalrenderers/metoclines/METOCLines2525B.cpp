/*
 * Draws ten line codes by sending each to one of three thin handlers, which forward the
 * construction and m_dProjectedSize to the shared routines in metoclines. The spec given to the
 * base class admits any category, and AcceptsFurther then narrows that to one. No geometry is
 * computed here, so a change to how a front or a trough looks belongs in the shared routines and
 * also reaches the other renderer that calls them.
 */
#include "tacticalrenderers/metoclines/METOCLines2525B.h"

#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/metoclines/MetocLineDrawing.h"

extern const std::string_view kMETOCLines2525BCatalogue;

namespace {

const FamilySpec kMETOCLines2525BSpec{&CLSID_METOCLines2525B,
                                      L"Meteorology Linear Graphics (2525B)",
                                      L"Meteorology line symbols defined in MIL-STD 2525B, Appendix C.",
                                      L"vexoMarvenn.METOCLines2525B",
                                      "vexoMarvenn.TacticalLines",
                                      vexoGeometryPolyline,
                                      kMETOCLines2525BCatalogue,
                                      /*testsArc=*/true,
                                      /*anyCategory=*/true};

}  // namespace

METOCLines2525B::METOCLines2525B() : FamilyRenderer(kMETOCLines2525BSpec) {}

void METOCLines2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<METOCLines2525B> kDispatch[] = {
      {L"PFC---", &METOCLines2525B::ConstructFront},        {L"PFCU--", &METOCLines2525B::ConstructFront},
      {L"PFW---", &METOCLines2525B::ConstructFront},        {L"PFWU--", &METOCLines2525B::ConstructFront},
      {L"PFO---", &METOCLines2525B::ConstructFront},        {L"PFS---", &METOCLines2525B::ConstructFront},
      {L"PXT---", &METOCLines2525B::ConstructPressureLine}, {L"PXR---", &METOCLines2525B::ConstructPressureLine},
      {L"PXS---", &METOCLines2525B::ConstructPressureLine}, {L"WJ----", &METOCLines2525B::ConstructJetStream},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

bool METOCLines2525B::AcceptsFurther(const std::string& symbolId, IGeometry*, quolRendererStatusEnum* status) {
  // The match is exact, so a lower-case 'a' is refused with the symbol-identifier status. Needs an
  // identifier of at least two characters.
  if (symbolId[1] == 'A') return true;
  *status = quolRendererStatusSymbolID;
  return false;
}

CComBSTR METOCLines2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum,
                                           IGraphicDef* definition) {
  return GetMETOCMessageString(affiliation, definition);
}

CComPtr<IGeometry> METOCLines2525B::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  return metoclines::SampleLine(referenceBounds, location);
}

void METOCLines2525B::ConstructFront(const Construction& c) { metoclines::DrawFront(c, m_dProjectedSize); }

void METOCLines2525B::ConstructPressureLine(const Construction& c) {
  metoclines::DrawPressureLine(c, m_dProjectedSize);
}

// The 0.0 is the spacing between arrowheads, which leaves just the one at the line's end;
// m_dProjectedSize goes in as the size.
void METOCLines2525B::ConstructJetStream(const Construction& c) { metoclines::DrawJetStream(c, 0.0, m_dProjectedSize); }
