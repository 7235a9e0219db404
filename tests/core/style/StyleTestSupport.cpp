/*
 * Reads symbols and styles back into plain numbers, pairs and structs that the tests can compare.
 * The colour helpers fetch the colour object first and end in one RGB reader, which turns a
 * missing colour into -1. Pattern and fill style are reached by asking the symbol for a further
 * interface. Variant streams are laid over a caller's stream, so the caller controls the read
 * position.
 */
#include "tests/core/style/StyleTestSupport.h"

#include "platform/atl/ComVariant.h"
#include "typelib/CoreClassIds.h"

namespace styletest {

CComPtr<IFEGraphicStyle> StyleTest::NewStyle() { return Create<IFEGraphicStyle>(CLSID_FEGraphicStyle); }

namespace {

// The result starts at -1, which no packed RGB of three bytes can equal, so a missing colour is
// never mistaken for black, which is 0.
LONG RgbOf(IColor* color) {
  if (!color) return -1;
  LONG rgb = -1;
  EXPECT_EQ(S_OK, color->get_RGB(&rgb));
  return rgb;
}

}  // namespace

LONG ColorOf(IFillSymbol* fill) {
  CComPtr<IColor> color;
  if (fill) fill->get_Color(&color);
  return RgbOf(color);
}

LONG ColorOf(ILineSymbol* line) {
  CComPtr<IColor> color;
  if (line) line->get_Color(&color);
  return RgbOf(color);
}

LONG ColorOf(ITextSymbol* text) {
  CComPtr<IColor> color;
  if (text) text->get_Color(&color);
  return RgbOf(color);
}

LONG OutlineColorOf(IFillSymbol* fill) {
  CComPtr<ILineSymbol> outline;
  if (fill) fill->get_Outline(&outline);
  // Gives -1 both for a missing outline and for an outline without a colour.
  return outline ? ColorOf(outline) : -1;
}

vexoSimpleFillStyle FillStyleOf(IFillSymbol* fill) {
  CComQIPtr<ISimpleFillSymbol> simple(fill);
  // Returned as it stands when the symbol is not a simple fill; the expectation below has then
  // already failed the test.
  vexoSimpleFillStyle style = vexoSFSCross;
  EXPECT_TRUE(simple);
  if (simple) simple->get_Style(&style);
  return style;
}

// The line must not be null, unlike in the colour helpers.
double WidthOf(ILineSymbol* line) {
  double width = -1.0;
  EXPECT_EQ(S_OK, line->get_Width(&width));
  return width;
}

std::vector<std::pair<double, double>> PatternOf(ILineSymbol* line) {
  std::vector<std::pair<double, double>> pattern;
  CComQIPtr<ILineProperties> properties(line);
  // A line without line properties and one without a template both give the empty pattern, so a
  // caller cannot tell them apart.
  if (!properties) return pattern;
  CComPtr<ITemplate> lineTemplate;
  properties->get_Template(&lineTemplate);
  if (!lineTemplate) return pattern;
  LONG count = 0;
  lineTemplate->get_PatternElementCount(&count);
  for (LONG i = 0; i < count; ++i) {
    double mark = 0.0;
    double gap = 0.0;
    lineTemplate->QueryPatternElement(i, &mark, &gap);
    pattern.emplace_back(mark, gap);
  }
  return pattern;
}

AffiliationSymbols SymbolsOf(IFEGraphicStyle* style, Affiliation affiliation) {
  // Starts with empty pointers; a symbol the style does not hold can therefore show up as null.
  AffiliationSymbols symbols;
  switch (affiliation) {
    case Affiliation::Friendly:
      style->get_FriendlyFill(&symbols.fill);
      style->get_FriendlyNoFill(&symbols.noFill);
      style->get_FriendlyFutureFrameFill(&symbols.futureFrameFill);
      style->get_FriendlyPresentFrameFill(&symbols.presentFrameFill);
      style->get_FriendlyLine(&symbols.line);
      break;
    case Affiliation::Hostile:
      style->get_HostileFill(&symbols.fill);
      style->get_HostileNoFill(&symbols.noFill);
      style->get_HostileFutureFrameFill(&symbols.futureFrameFill);
      style->get_HostilePresentFrameFill(&symbols.presentFrameFill);
      style->get_HostileLine(&symbols.line);
      break;
    case Affiliation::Neutral:
      style->get_NeutralFill(&symbols.fill);
      style->get_NeutralNoFill(&symbols.noFill);
      style->get_NeutralFutureFrameFill(&symbols.futureFrameFill);
      style->get_NeutralPresentFrameFill(&symbols.presentFrameFill);
      style->get_NeutralLine(&symbols.line);
      break;
    case Affiliation::Unknown:
      style->get_UnknownFill(&symbols.fill);
      style->get_UnknownNoFill(&symbols.noFill);
      style->get_UnknownFutureFrameFill(&symbols.futureFrameFill);
      style->get_UnknownPresentFrameFill(&symbols.presentFrameFill);
      style->get_UnknownLine(&symbols.line);
      break;
  }
  return symbols;
}

// Each call makes a new variant stream that works on the given stream. To load what was saved,
// rewind that stream first.
CComPtr<IVariantStream> VariantStreamOver(IStream* stream) {
  CComPtr<IVariantStream> items;
  EXPECT_EQ(S_OK, platform::CreateAndRun(CLSID_VariantStream, IID_IVariantStream, reinterpret_cast<void**>(&items)));
  CComQIPtr<IVariantStreamIO> io(items);
  EXPECT_TRUE(io);
  io->putref_Stream(stream);
  return items;
}

}  // namespace styletest
