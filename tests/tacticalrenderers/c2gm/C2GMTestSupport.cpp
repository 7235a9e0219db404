/*
 * Prepares the area and line renderers for each test, builds elements with modifier texts through
 * them and checks where the placed texts land. Drawn makes the element, hands it to Build and
 * checks the outcome before returning it, so a test can go straight to shapes and texts.
 * ExpectLabel finds its text by content and leaves the position to ExpectAt.
 */
#include "tests/tacticalrenderers/c2gm/C2GMTestSupport.h"

#include <cmath>

namespace c2gmtest {

void C2GMTest::SetUp() {
  C2GeneralTest::SetUp();
  areas = Renderer(CLSID_C2GMAreas2525B);
  lines = Renderer(CLSID_C2GMLines2525B);
}

ITacticalElementPtr C2GMTest::Element(const std::wstring& id, IGeometry* shape, Attributes attributes) {
  ITacticalElementPtr element = C2GeneralTest::Element(id, shape);
  IPropertySetPtr properties;
  element->get_PropertySet(&properties);
  for (const auto& [key, value] : attributes) properties->SetProperty(CComBSTR(key), CComVariant(value));
  return element;
}

C2GMTest::Built C2GMTest::Drawn(IUnknown* renderer, const std::wstring& id, IGeometry* shape, Attributes attributes,
                               double size, double textSize, bool labelled) {
  Built built = Build(renderer, Element(id, shape, attributes), size, textSize, labelled);
  EXPECT_EQ(S_OK, built.result);
  EXPECT_TRUE(built.graphic);
  // Without a graphic there may be no geometries to count; the failure is already recorded above.
  if (built.set.geometries) {
    EXPECT_EQ(built.set.GeometryCount(), built.set.SymbolCount());
  }
  return built;
}

void C2GMTest::ExpectAt(const PlacedText& text, double x, double y, double tolerance) {
  EXPECT_NEAR(x, text.x, tolerance) << std::string(text.text.begin(), text.text.end());
  EXPECT_NEAR(y, text.y, tolerance) << std::string(text.text.begin(), text.text.end());
}

void C2GMTest::ExpectLabel(const std::vector<PlacedText>& texts, const std::wstring& text, double x, double y,
                           double height, quolTextJustifyEnum justify, double angle, double tolerance) {
  SCOPED_TRACE(std::string(text.begin(), text.end()));
  const PlacedText placed = TextOf(texts, text);
  ExpectAt(placed, x, y, tolerance);
  EXPECT_NEAR(height, placed.height, 1e-12);
  EXPECT_EQ(justify, placed.justify);
  // Four times acos(0) is a full turn, and the remainder brings the difference to the nearest
  // multiple of it.
  EXPECT_NEAR(std::remainder(angle - placed.angle, 4 * std::acos(0.0)), 0, 1e-9);
}

}  // namespace c2gmtest
