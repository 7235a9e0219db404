/*
 * Builds the factories, graphics, elements and features that the graphic tests work on, and reads
 * back what they report as plain C++ values. Make and Element both place their object through
 * Point and return it held by a smart pointer. A graphic from Make has its geometry and size but
 * is not yet refreshed; a test does that through Refresh, with the display it chooses.
 */
#include "tests/core/graphic/GraphicTestSupport.h"

namespace graphictest {

IFEGraphicFactoryPtr GraphicTest::NewFactory() { return IFEGraphicFactoryPtr(Create<IFEGraphicFactory>(CLSID_FEGraphicFactory)); }

IFEGraphicPtr GraphicTest::Make(const wchar_t* symbolId, double x, double y, double size, IFEGraphicFactory* factory) {
  // Detach gives up the reference without releasing it, so no release runs during static
  // destruction. Every call without a factory gets this one, so label changes on it would reach
  // later tests.
  static IFEGraphicFactory* shared = NewFactory().Detach();  // kept for the program
  IFEGraphicPtr graphic;
  EXPECT_EQ(S_OK, (factory ? factory : shared)->Make(CComBSTR(symbolId), &graphic)) << symbolId;
  // The expectation above does not stop the test, so a failed Make comes back as a null graphic.
  if (!graphic) return graphic;
  ICachedGraphicPtr cached(graphic);
  cached->putref_Geometry(Point(x, y));
  cached->put_Size(size);
  return graphic;
}

IPointPtr GraphicTest::Point(double x, double y) {
  IPointPtr point(Create<IPoint>(CLSID_Point));
  point->PutCoords(x, y);
  return point;
}

IForceElementPtr GraphicTest::Element(const wchar_t* symbolId, double x, double y,
                                      std::vector<std::pair<std::wstring, CComVariant>> attributes) {
  IForceElementPtr element(Create<IForceElement>(CLSID_ForceElement));
  element->put_MessageString(CComBSTR(symbolId));
  element->putref_Shape(Point(x, y));
  IPropertySetPtr properties;
  element->get_PropertySet(&properties);
  // Nothing puts the set back on the element, so the values count only if get_PropertySet hands
  // out the element's own set.
  for (auto& [name, value] : attributes) properties->SetProperty(CComBSTR(name.c_str()), value);
  return element;
}

IFEGraphicStylePtr GraphicTest::VectorTextStyle() {
  IFEGraphicStylePtr style(Create<IFEGraphicStyle>(CLSID_FEGraphicStyle));
  style->put_UseFonts(VARIANT_FALSE);
  return style;
}

void GraphicTest::Refresh(IUnknown* graphic, IDisplay* display) {
  EXPECT_EQ(S_OK, ICachedGraphicPtr(graphic)->Refresh(display));
}

VARIANT_BOOL GraphicTest::Dirty(IUnknown* graphic) {
  VARIANT_BOOL dirty = 0;
  ICachedGraphicPtr(graphic)->get_IsDirty(&dirty);
  return dirty;
}

Box GraphicTest::BoundsOn(IUnknown* graphic, IDisplay* display) {
  IEnvelopePtr bounds(Create<IEnvelope>(CLSID_Envelope));
  // A borrowed pointer: QueryBounds must fill this envelope in place, because the coordinates are
  // read from bounds.
  IEnvelope* target = bounds;
  EXPECT_EQ(S_OK, ICachedGraphicPtr(graphic)->QueryBounds(display, &target));
  Box box{};
  bounds->QueryCoords(&box[0], &box[1], &box[2], &box[3]);
  return box;
}

Box GraphicTest::BoxOf(IGeometry* geometry) {
  IEnvelopePtr envelope;
  IGeometryPtr(geometry)->get_Envelope(&envelope);
  Box box{};
  envelope->QueryCoords(&box[0], &box[1], &box[2], &box[3]);
  return box;
}

std::vector<std::pair<std::wstring, IAttributeTextPtr>> GraphicTest::Texts(IUnknown* graphic) {
  std::vector<std::pair<std::wstring, IAttributeTextPtr>> texts;
  ISetPtr set;
  ILabeledGraphicPtr(graphic)->get_AttributeText(&set);
  set->Reset();
  IUnknownPtr member;
  while (set->Next(&member) == S_OK) {
    IAttributeTextPtr text(member);
    CComBSTR name;
    text->get_Name(&name);
    // An unset name is a null BSTR, from which a wstring can't be built. Equal names stay as
    // separate pairs, in the set's order.
    texts.emplace_back(std::wstring(name.m_str ? name.m_str : L""), text);
  }
  return texts;
}

IFeaturePtr ShapedFeature::Make(IPoint* shape, LONG oid, std::vector<coretest::FakeColumn> columns) {
  CComObject<ShapedFeature>* feature = nullptr;
  CComObject<ShapedFeature>::CreateInstance(&feature);
  // CreateInstance leaves the reference count at zero; this takes the first reference before the
  // members are filled.
  IFeaturePtr result(static_cast<IFeature*>(feature));
  feature->m_values = coretest::FakeFeature::Make(std::move(columns));
  feature->m_shape = shape;
  feature->m_oid = oid;
  return result;
}

STDMETHODIMP ShapedFeature::get_OID(LONG* oid) {
  *oid = m_oid;
  return S_OK;
}

// CopyTo adds a reference for the caller; a feature made without a shape yields null with S_OK.
STDMETHODIMP ShapedFeature::get_Shape(IGeometry** shape) { return m_shape.CopyTo(shape); }

}  // namespace graphictest
