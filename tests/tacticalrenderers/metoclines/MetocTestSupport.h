// Shared ground of the meteorological renderer tests: a drawing compared with what the shared constructions
// draw for the same shape, part by part, with the same pens and fills.
#pragma once

#include <functional>

#include "tacticalrenderers/framework/RendererHelper.h"
#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2generaltest {

// A shared construction drawing a line of a code into a shape set.
using Direct = std::function<void(IGeometry* line, BSTR code, const ShapeSet& set)>;

inline Direct FrontOfSize(double size) {
  return [size](IGeometry* line, BSTR code, const ShapeSet& set) {
    RendererHelper::ConstructFront(line, set.geometries, set.symbols, CComBSTR(L""), CComBSTR(L""), code, size);
  };
}
inline Direct PressureLineOfSize(double size) {
  return [size](IGeometry* line, BSTR code, const ShapeSet& set) {
    RendererHelper::ConstructPressureLines(line, CComBSTR(L""), set.geometries, set.symbols, CComBSTR(L""),
                                           CComBSTR(L""), code, size);
  };
}
inline Direct JetStreamOfSize(double spacing, double size) {
  return [spacing, size](IGeometry* line, BSTR code, const ShapeSet& set) {
    RendererHelper::ConstructJetStream(line, CComBSTR(L""), set.geometries, set.symbols, CComBSTR(L""), CComBSTR(L""),
                                       code, spacing, size);
  };
}

class MetocTest : public C2GeneralTest {
 protected:
  static void ExpectSameDrawing(const ShapeSet& expected, const ShapeSet& drawn, LONG from = 0) {
    ASSERT_EQ(expected.GeometryCount() + from, drawn.GeometryCount());
    ASSERT_EQ(drawn.GeometryCount(), drawn.SymbolCount());
    for (LONG i = 0; i < expected.GeometryCount(); ++i) {
      SCOPED_TRACE(i);
      const std::vector<Part> want = PartsOf(expected.Geometry(i));
      const std::vector<Part> got = PartsOf(drawn.Geometry(from + i));
      ASSERT_EQ(want.size(), got.size());
      for (size_t k = 0; k < want.size(); ++k) ExpectPart(want[k], got[k], 1e-9);
      EXPECT_EQ(ColourAt(expected, i), ColourAt(drawn, from + i));
      EXPECT_EQ(ColorOf(expected.Symbol(i)), ColorOf(drawn.Symbol(from + i)));
      EXPECT_EQ(Dashed(expected, i), Dashed(drawn, from + i));
      if (ISimpleFillSymbolPtr{expected.Symbol(i)}) {
        EXPECT_EQ(FillStyleOf(expected.Symbol(i)), FillStyleOf(drawn.Symbol(from + i)));
      }
    }
  }
};

}  // namespace c2generaltest
