// Shared ground of the atmospheric point renderer's tests: the renderer, identifiers of a code, elements at a
// point with attribute texts, the graphic of one, and the arcs, colours and widths of what it appends.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace metocpointstest {

using c2generaltest::Box;
using c2generaltest::Part;
using c2generaltest::PlacedText;
using c2generaltest::ShapeSet;
using c2generaltest::XY;

// The glyphs' colours.
inline constexpr COLORREF kMetocRed = RGB(255, 0, 0);
inline constexpr COLORREF kMetocBlue = RGB(0, 0, 255);
inline constexpr COLORREF kMetocYellow = RGB(255, 255, 0);
inline constexpr COLORREF kMetocGreen = RGB(0, 255, 0);
inline constexpr COLORREF kMetocBrown = RGB(156, 101, 0);
inline constexpr COLORREF kMetocBlack = RGB(0, 0, 0);

// The 49 function codes of the catalogue, in its order.
extern const std::vector<std::wstring> kMetocCodes;

// The arc facts of a circular-arc segment.
struct ArcFacts {
  XY from, to, centre;
  double radius = 0;
  bool ccw = false;
  double sweep = 0;  // signed, radians
};

class MetocTest : public c2generaltest::C2GeneralTest {
 protected:
  void SetUp() override;

  // "W", affiliation, "--", code, "-----".
  static std::wstring IdOf(const std::wstring& code, wchar_t affiliation = L'A');
  // An element of the code at the point with the attribute texts (key to value).
  ITacticalElementPtr At(const std::wstring& code, double x, double y,
                         const std::map<std::wstring, std::wstring>& texts = {});
  // The graphic of the code at the point, size S and text size T.
  Built Draw(const std::wstring& code, double x, double y, double size, double textSize = 1,
             const std::map<std::wstring, std::wstring>& texts = {});

  // The segments of a part of a polyline or polygon.
  static std::vector<ISegmentPtr> SegmentsOf(IUnknown* geometry, LONG part);
  static ArcFacts ArcOf(ISegment* segment);
  static bool IsArc(ISegment* segment);
  // The colour of a symbol (a fill's own colour) and of a fill's outline.
  static COLORREF FillColour(const ShapeSet& set, LONG index);
  static COLORREF LineColour(const ShapeSet& set, LONG index);
  static double LineWidth(const ShapeSet& set, LONG index);
  static bool IsPolygon(IUnknown* geometry);
  static bool IsPolyline(IUnknown* geometry);

  ICacheRendererPtr metoc;
};

}  // namespace metocpointstest
