#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"


namespace c2generaltest {

std::vector<std::wstring> CatalogueCodes(IUnknown* renderer) {
  std::vector<std::wstring> codes;
  ISetPtr rows;
  IGraphicDefSetPtr(renderer)->get_GraphicDefSet(&rows);
  rows->Reset();
  IUnknownPtr member;
  while (rows->Next(&member) == S_OK) {
    CComBSTR code;
    IGraphicDefPtr(member)->get_FunctionCode(&code);
    codes.emplace_back(code.m_str, code.Length());
  }
  return codes;
}

IGraphicDefPtr DefinitionOf(IUnknown* renderer, const std::wstring& code) {
  ISetPtr rows;
  IGraphicDefSetPtr(renderer)->get_GraphicDefSet(&rows);
  rows->Reset();
  IUnknownPtr member;
  while (rows->Next(&member) == S_OK) {
    CComBSTR held;
    IGraphicDefPtr(member)->get_FunctionCode(&held);
    if (code == std::wstring(held.m_str, held.Length())) return IGraphicDefPtr(member);
  }
  return nullptr;
}

void C2GeneralTest::SetUp() {
  shapestest::ShapesTest::SetUp();
  screen = std::make_unique<testsupport::TestDisplay>(100, 100, -50, -50, 50, 50);
}

ICacheRendererPtr C2GeneralTest::Renderer(REFCLSID clsid) {
  ICacheRendererPtr renderer = Create<ICacheRenderer>(clsid).p;
  EXPECT_TRUE(renderer);
  return renderer;
}

ITacticalElementPtr C2GeneralTest::Element(const std::wstring& id, IGeometry* shape) {
  ITacticalElementPtr element = Create<ITacticalElement>(CLSID_TacticalElement).p;
  element->put_MessageString(CComBSTR(id.c_str()));
  element->putref_Shape(shape);
  return element;
}

quolRendererStatusEnum C2GeneralTest::Status(IUnknown* renderer) {
  quolRendererStatusEnum status = quolRendererStatusUnknownError;
  IRendererInfoPtr(renderer)->get_CanRenderStatus(&status);
  return status;
}

bool C2GeneralTest::Accepts(IUnknown* renderer, ITacticalElement* element, quolRendererStatusEnum* status) {
  VARIANT_BOOL accepted = VARIANT_FALSE;
  EXPECT_EQ(S_OK, ITacticalGraphicRendererPtr(renderer)->CanRenderTacticalElement(element, &accepted));
  if (status) *status = Status(renderer);
  return accepted == VARIANT_TRUE;
}

C2GeneralTest::Built C2GeneralTest::Build(IUnknown* renderer, ITacticalElement* element, double size,
                                          double textSize, bool labelled, bool affiliationColours) {
  ITacticalGraphicRendererPtr tactical(renderer);
  tactical->put_TextSize(textSize);
  ITacticalGraphicRenderer2Ptr(renderer)->put_Size(size);
  tactical->put_UsesAffiliationColor(affiliationColours ? VARIANT_TRUE : VARIANT_FALSE);
  ITacticalGraphicStylePtr style = NewStyle();
  style->put_UseFonts(labelled ? VARIANT_TRUE : VARIANT_FALSE);
  tactical->putref_Style(style);
  Built built;
  built.result = tactical->GraphicByTacticalElement(screen->Display(), element, &built.graphic);
  if (!built.graphic) return built;
  ITacticalGraphicPtr graphic(built.graphic);
  IGeometryBagPtr bag;
  graphic->get_Geometries(&bag);
  built.set.geometries = bag;
  graphic->get_Symbols(&built.set.symbols);
  ISetPtr texts;
  ILabeledGraphicPtr(built.graphic)->get_AttributeText(&texts);
  if (texts) built.texts = frameworktest::ReadPlacedTexts(texts);
  return built;
}

void C2GeneralTest::Picture(const Built& built, double xMin, double yMin, double xMax, double yMax,
                            const std::string& name, LONG pixels) {
  ASSERT_TRUE(built.set.geometries);
  Draw(built.set, xMin, yMin, xMax, yMax, name, pixels);
}

bool C2GeneralTest::Dashed(const ShapeSet& set, LONG index) {
  IUnknownPtr symbol = set.Symbol(index);
  if (IFillSymbolPtr fill{symbol}) symbol = OutlineOf(fill);
  return !frameworktest::DashesOf(symbol).empty();
}

LONG C2GeneralTest::GlyphCount(const ShapeSet& set, LONG from) {
  LONG glyphs = 0;
  for (LONG i = from; i < set.SymbolCount(); ++i) {
    ISimpleFillSymbolPtr fill(set.Symbol(i));
    vexoSimpleFillStyle style = vexoSFSHollow;
    if (fill) fill->get_Style(&style);
    if (fill && style == vexoSFSSolid) ++glyphs;
  }
  return glyphs;
}

}  // namespace c2generaltest
