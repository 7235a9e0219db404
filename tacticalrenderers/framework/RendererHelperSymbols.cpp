// The symbols of RendererHelper: of a symbol identifier's affiliation and status, and of explicit colours.
#include "host/display/DisplayClassIds.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/RendererHelper.h"
#include "tacticalrenderers/framework/SymbolHelper.h"

namespace {

// Used for the edge that FetchColorFillSymbol makes when the caller gives none.
constexpr double kOutlineWidth = 1;

CComPtr<IRgbColor> ColorOf(LONG red, LONG green, LONG blue) {
  CComPtr<IRgbColor> color = NewObject<IRgbColor>(CLSID_RgbColor);
  color->put_Red(red);
  color->put_Green(green);
  color->put_Blue(blue);
  return color;
}

// The affiliation (position 2) as a one-letter string and whether the status (position 4) is "A".
void AffiliationAndStatus(BSTR symbolId, CComBSTR& affiliation, bool* anticipated) {
  // The length guards both reads, and a null identifier has length 0. "SFGA" gives "F" and true;
  // "S" gives an empty affiliation and false. The status must be a capital A.
  const size_t length = SysStringLen(symbolId);
  affiliation = length > 1 ? CComBSTR(1, symbolId + 1) : CComBSTR(L"");
  *anticipated = length > 3 && symbolId[3] == L'A';
}

// The line must offer ILineProperties, which is why the callers here make cartographic line
// symbols. The second mark and gap are read only when the flag is set.
void AddDash(ILineSymbol* line, double mark1, double gap1, double mark2, double gap2, bool second) {
  CComPtr<ITemplate> pattern = NewObject<ITemplate>(CLSID_Template);
  pattern->put_Interval(1);
  pattern->AddPatternElement(mark1, gap1);
  if (second) pattern->AddPatternElement(mark2, gap2);
  ILinePropertiesPtr properties(line);
  Required(properties)->putref_Template(pattern);
  properties->put_Offset(0);
}

}  // namespace

// Either output may be null and is then skipped. What ppSymbol points to must be null or a
// reference the caller owns, since it is released; the string is simply overwritten, so pass it
// empty. The caller owns both results.
HRESULT RendererHelper::FetchLineSymbol(BSTR sSymbolID, ILineSymbol** ppSymbol, BSTR* pBstrAffil) {
  CComBSTR affiliation;
  bool anticipated = false;
  AffiliationAndStatus(sSymbolID, affiliation, &anticipated);
  if (ppSymbol) {
    // The two makers return different interfaces, so both branches are converted to one type for
    // the conditional.
    ILineSymbolPtr line(anticipated ? ILineSymbolPtr(SymbolHelper::MakeDashedLineSymbol(affiliation).p)
                                    : ILineSymbolPtr(SymbolHelper::MakeSimpleLineSymbol(affiliation).p));
    // The old symbol goes only after the new one exists, so an exception while making it leaves
    // the caller's pointer valid.
    if (*ppSymbol) (*ppSymbol)->Release();
    *ppSymbol = line.Detach();
  }
  if (pBstrAffil) *pBstrAffil = affiliation.Detach();
  return S_OK;
}

// Treats its outputs as FetchLineSymbol does; the status chooses between a dashed and a solid
// outline around a hollow fill.
HRESULT RendererHelper::FetchFillSymbol(BSTR sSymbolID, IFillSymbol** ppSymbol, BSTR* pBstrAffil) {
  CComBSTR affiliation;
  bool anticipated = false;
  AffiliationAndStatus(sSymbolID, affiliation, &anticipated);
  if (ppSymbol) {
    // The temporary that owns the raw pointer lives to the end of this statement, by which time
    // the smart pointer holds its own reference.
    IFillSymbolPtr fill(anticipated ? SymbolHelper::MakeDashedOutlinedFillSymbol(affiliation).p
                                    : SymbolHelper::MakeOutlinedFillSymbol(affiliation).p);
    if (*ppSymbol) (*ppSymbol)->Release();
    *ppSymbol = fill.Detach();
  }
  if (pBstrAffil) *pBstrAffil = affiliation.Detach();
  return S_OK;
}

CComPtr<ILineSymbol> RendererHelper::FetchColorLineSymbol(LONG red, LONG green, LONG blue, double Width) {
  CComPtr<ILineSymbol> line = NewObject<ILineSymbol>(CLSID_SimpleLineSymbol);
  line->put_Color(IColorPtr(ColorOf(red, green, blue).p));
  line->put_Width(Width);
  return line;
}

CComPtr<ILineSymbol> RendererHelper::FetchDashedLineSymbol(LONG red, LONG green, LONG blue, double Width, double Mark,
                                                           double Gap) {
  // A cartographic line rather than a simple one, as AddDash needs a symbol that takes a template.
  CComPtr<ILineSymbol> line = NewObject<ILineSymbol>(CLSID_CartographicLineSymbol);
  line->put_Color(IColorPtr(ColorOf(red, green, blue).p));
  line->put_Width(Width);
  AddDash(line, Mark, Gap, 0, 0, false);
  return line;
}

CComPtr<IFillSymbol> RendererHelper::FetchColorFillSymbol(LONG red, LONG green, LONG blue, ILineSymbol* outline) {
  CComPtr<IFillSymbol> fill = NewObject<IFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Color(IColorPtr(ColorOf(red, green, blue).p));
  // Takes its own reference to a given outline, so the caller keeps theirs. Without one, the edge
  // has the fill's colour and width 1.
  CComPtr<ILineSymbol> edge = outline ? CComPtr<ILineSymbol>(outline) : FetchColorLineSymbol(red, green, blue, kOutlineWidth);
  fill->put_Outline(edge);
  return fill;
}

// Sets colour and style only; the outline stays as the new symbol brings it.
CComPtr<ISimpleFillSymbol> RendererHelper::MakeFillSymbol(IRgbColor* color) {
  CComPtr<ISimpleFillSymbol> fill = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  IFillSymbolPtr(fill.p)->put_Color(IColorPtr(color));
  fill->put_Style(vexoSFSSolid);
  return fill;
}

// The colour goes to the outline alone, as the inside is hollow.
CComPtr<ISimpleFillSymbol> RendererHelper::MakeOutlinedFillSymbol(IRgbColor* color, double width) {
  CComPtr<ISimpleFillSymbol> fill = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Style(vexoSFSHollow);
  CComPtr<ILineSymbol> outline = NewObject<ILineSymbol>(CLSID_SimpleLineSymbol);
  outline->put_Color(IColorPtr(color));
  outline->put_Width(width);
  IFillSymbolPtr(fill.p)->put_Outline(outline);
  return fill;
}

CComPtr<ISimpleFillSymbol> RendererHelper::MakeDashedOutlinedFillSymbol(IRgbColor* color, double width, double mark1,
                                                                        double gap1, double mark2, double gap2) {
  CComPtr<ISimpleFillSymbol> fill = NewObject<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
  fill->put_Style(vexoSFSHollow);
  CComPtr<ILineSymbol> outline = NewObject<ILineSymbol>(CLSID_CartographicLineSymbol);
  outline->put_Color(IColorPtr(color));
  outline->put_Width(width);
  // One positive value is enough for the second pair: 4, 2, 0, 3 gives two pattern elements, 4, 2,
  // 0, 0 only one.
  AddDash(outline, mark1, gap1, mark2, gap2, mark2 > 0 || gap2 > 0);
  IFillSymbolPtr(fill.p)->put_Outline(outline);
  return fill;
}
