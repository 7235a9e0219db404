// Shared ground of the style tests: new styles, and the colours, styles and patterns of host symbols, memory
// streams and variant streams.
#pragma once

#include <vector>

#include "host/data/StreamInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "tests/core/style/CoreObjectTest.h"
#include "tests/host/data/DataTestSupport.h"
#include "typelib/GraphicInterfaces.h"

namespace styletest {

// Packed RGB, red in the low byte.
constexpr LONG Rgb(LONG red, LONG green, LONG blue) { return red | (green << 8) | (blue << 16); }

class StyleTest : public coreobjects::CoreObjectTest {
 protected:
  CComPtr<IFEGraphicStyle> NewStyle();
};

// The RGB value of a symbol's colour; -1 when it has none.
LONG ColorOf(IFillSymbol* fill);
LONG ColorOf(ILineSymbol* line);
LONG ColorOf(ITextSymbol* text);
// The RGB value of a fill's outline; -1 when it has no outline.
LONG OutlineColorOf(IFillSymbol* fill);
// The fill style of a simple fill symbol.
vexoSimpleFillStyle FillStyleOf(IFillSymbol* fill);
double WidthOf(ILineSymbol* line);
// The (mark, gap) pairs of a line's template; empty for a line without one.
std::vector<std::pair<double, double>> PatternOf(ILineSymbol* line);

// The five symbols of one affiliation, read through the style's getters.
struct AffiliationSymbols {
  CComPtr<IFillSymbol> fill, noFill, futureFrameFill, presentFrameFill;
  CComPtr<ILineSymbol> line;
};
enum class Affiliation { Friendly, Hostile, Neutral, Unknown };
AffiliationSymbols SymbolsOf(IFEGraphicStyle* style, Affiliation affiliation);
constexpr Affiliation kAffiliations[] = {Affiliation::Friendly, Affiliation::Hostile, Affiliation::Neutral,
                                         Affiliation::Unknown};

// Memory streams (those of the host data tests) and variant streams over them.
using datatest::NewMemoryStream;
using datatest::Rewind;
using datatest::StreamBytes;
CComPtr<IVariantStream> VariantStreamOver(IStream* stream);

}  // namespace styletest
