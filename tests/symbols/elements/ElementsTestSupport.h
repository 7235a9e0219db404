// Shared ground of the element tests: the symbol test's libraries and the host carto library, marker elements
// of military marker symbols, and the coordinates of points and elements.
#pragma once

#include "host/carto/HostCarto.h"
#include "tests/symbols/symbols/SymbolsTestSupport.h"

namespace symboltest {

class ElementsTest : public SymbolTest {
 protected:
  void SetUp() override;

  // A marker element at (x, y) whose symbol is a new military marker symbol of the identifier and size.
  static CComPtr<IElement> QuolMarker(double x, double y, double size = 32.0,
                                      const wchar_t* symbolId = L"SUGP-----------");
  static CComPtr<IMarkerSymbol> SymbolOf(IElement* element);
  static std::pair<double, double> XY(IGeometry* geometry);
  static std::pair<double, double> ElementXY(IElement* element);
  static std::pair<double, double> OffsetsOf(IElement* element);
};

}  // namespace symboltest
