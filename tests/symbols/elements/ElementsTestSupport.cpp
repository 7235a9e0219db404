/*
 * Makes marker elements for the element tests and reads back their symbols, positions and offsets.
 * The helpers check their calls with EXPECT, so a failing step is reported while the helper still
 * runs on. ElementXY and OffsetsOf build on XY and SymbolOf.
 */
#include "tests/symbols/elements/ElementsTestSupport.h"

namespace symboltest {

void ElementsTest::SetUp() {
  // The base fixture is set up first; the carto library is then added for the element classes.
  SymbolTest::SetUp();
  testsupport::UseSharedRegistry({"hostcarto.so"});
}

CComPtr<IElement> ElementsTest::QuolMarker(double x, double y, double size, const wchar_t* symbolId) {
  CComPtr<IMarkerSymbol> symbol = Make<IMarkerSymbol>(CLSID_QuolMarkerSymbol);
  EXPECT_EQ(S_OK, As<IQuolSymbol>(symbol.p)->put_SymbolID(CComBSTR(symbolId)));
  EXPECT_EQ(S_OK, symbol->put_Size(size));
  CComPtr<IElement> element = Make<IElement>(CLSID_MarkerElement);
  EXPECT_EQ(S_OK, As<IMarkerElement>(element.p)->put_Symbol(symbol));
  // The geometry is set last, once the symbol is in place.
  EXPECT_EQ(S_OK, element->put_Geometry(NewPoint(x, y)));
  return element;
}

CComPtr<IMarkerSymbol> ElementsTest::SymbolOf(IElement* element) {
  CComPtr<IMarkerSymbol> symbol;
  EXPECT_EQ(S_OK, As<IMarkerElement>(element)->get_Symbol(&symbol));
  return symbol;
}

std::pair<double, double> ElementsTest::XY(IGeometry* geometry) {
  double x = 0, y = 0;
  CComPtr<IPoint> point = As<IPoint>(geometry);
  EXPECT_TRUE(point);
  // A geometry that is no point fails the expectation above and yields (0, 0) instead of a crash.
  if (point) point->QueryCoords(&x, &y);
  return {x, y};
}

std::pair<double, double> ElementsTest::ElementXY(IElement* element) {
  CComPtr<IGeometry> geometry;
  EXPECT_EQ(S_OK, element->get_Geometry(&geometry));
  return XY(geometry);
}

std::pair<double, double> ElementsTest::OffsetsOf(IElement* element) {
  double x = 0, y = 0;
  // The offsets are read from the symbol the element hands out, not from its geometry, so they
  // show a shift that ElementXY does not.
  CComPtr<IMarkerSymbol> symbol = SymbolOf(element);
  symbol->get_XOffset(&x);
  symbol->get_YOffset(&y);
  return {x, y};
}

}  // namespace symboltest
