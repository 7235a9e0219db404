/*
 * Draws support and holding areas on polygons: an outline, a stack of label words and a stack of
 * attribute texts. Construct looks the function code up in a table, and the methods listed there
 * differ just in the words they hand to ConstructServiceSupportArea, which does the drawing. That
 * method appends outline, words and attributes in this order to c.parts and c.symbols. Both text
 * stacks are placed from the same label point, so the second depends on the number of words in the
 * first.
 */
#include "tacticalrenderers/cssareas/CSSAreas2525B.h"

#include <vector>

#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"

// The extern is needed because a const at namespace scope otherwise has internal linkage and could
// not refer to a definition in another translation unit.
extern const std::string_view kCSSAreas2525BCatalogue;

namespace {

const FamilySpec kCSSAreas2525BSpec{&CLSID_CSSAreas2525B,
                                    L"Combat Service Support Area Graphics (2525B)",
                                    L"Combat service support areas.  Compliant with 2525B.",
                                    L"vexoMarvenn.CSSAreas2525B",
                                    "vexoMarvenn.TacticalAreas",
                                    vexoGeometryPolygon,
                                    kCSSAreas2525BCatalogue};

constexpr double kSupportWordsToAttributes = 0.2;  // the gap below the last word, in S, before one T

}  // namespace

CSSAreas2525B::CSSAreas2525B() : FamilyRenderer(kCSSAreas2525BSpec) {}

void CSSAreas2525B::Construct(const std::wstring& function, const Construction& c) {
  // The table is built once, on the first call. Keys are six characters, padded with hyphens; a
  // new area needs a row here and a method that passes its words.
  static const DispatchEntry<CSSAreas2525B> kDispatch[] = {
      {L"ASB---", &CSSAreas2525B::ConstructBSA},     {L"ASD---", &CSSAreas2525B::ConstructDSA},
      {L"ASR---", &CSSAreas2525B::ConstructRSA},     {L"AE----", &CSSAreas2525B::ConstructEPW},
      {L"AD----", &CSSAreas2525B::ConstructDetainee}, {L"AR----", &CSSAreas2525B::ConstructFARP},
      {L"AH----", &CSSAreas2525B::ConstructRefugee},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

CComPtr<IGeometry> CSSAreas2525B::SampleGeometry(IGraphicDef*, IEnvelope* referenceBounds, IPoint* location) {
  // The CComPtr adds its own reference to the raw pointer, so the geometry outlives the temporary
  // smart pointer it is taken from.
  return CComPtr<IGeometry>(IGeometryPtr(RendererHelper::ConstructSampleArea(referenceBounds, location)).GetInterfacePtr());
}

CComBSTR CSSAreas2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                         IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "SP");
}

void CSSAreas2525B::ConstructServiceSupportArea(const Construction& c, std::initializer_list<const wchar_t*> words) {
  RendererHelper::ConstructArea(c.shape, CComBSTR(c.symbolId), c.parts, c.symbols);
  CComPtr<IPoint> label = RendererHelper::ReturnPointForPolygon(IAreaPtr(Required(c.shape)));
  const shapes::XY at = shapes::CoordsOf(label);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const double S = m_dProjectedSize, T = m_dProjectedTextSize;
  // held owns the strings and lines just borrows their pointers for the call. held must therefore
  // stay alive, and must not be changed, once lines is filled.
  std::vector<CComBSTR> held(words.begin(), words.end());
  std::vector<BSTR> lines(held.begin(), held.end());
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(at), affiliation, c.parts, lines.data(),
                                       static_cast<int>(lines.size()), c.symbols, S, 0, 1, quolTextJustifyCenter,
                                       nullptr, VARIANT_FALSE, 0, 0, 0, 0);
  // range is a named local because the array below borrows its pointer until the second stack is
  // built.
  const CComBSTR range = RendererHelper::DateTimeRange(c.texts.dtg, c.texts.dtg1);
  BSTR attributes[] = {c.texts.name, range, c.texts.location};
  // Counts one S for each word after the first, then the gap, then one T. With S = 10 and T = 5,
  // one word gives 0 + 2 + 5 = 7 and three words give 20 + 2 + 5 = 27. The size is cast before 1
  // is subtracted, which keeps the arithmetic out of unsigned integers.
  const double below = (static_cast<double>(words.size()) - 1) * S + kSupportWordsToAttributes * S + T;
  RendererHelper::ConstructStackedText(m_ipTextFactory, shapes::NewPoint(at.x, at.y - below), affiliation, c.parts,
                                       attributes, 3, c.symbols, T, 0, 1, quolTextJustifyCenter, nullptr,
                                       VARIANT_FALSE, 0, 0, 0, 0);
}
