// Shared ground of the command-and-control area and line renderer tests: the general command-and-control
// test ground with elements that carry any of the modifier texts, and the placed texts read by content.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2gmtest {

using c2generaltest::Box;
using c2generaltest::PlacedText;
using c2generaltest::ShapeSet;

// Modifier texts by attribute key ("Name", "Name1", "DTG", "DTG1", "EType", "Info", "Info1", "Info2",
// "Location", "Direction").
using Attributes = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

inline constexpr double kHalfTurn = 3.141592653589793;
inline constexpr COLORREF kFriendColour = RGB(128, 224, 255);
inline constexpr COLORREF kHostileColour = RGB(255, 128, 128);

class C2GMTest : public c2generaltest::C2GeneralTest {
 protected:
  void SetUp() override;

  using C2GeneralTest::Element;
  ITacticalElementPtr Element(const std::wstring& id, IGeometry* shape, Attributes attributes);
  // The element built at size S and text size T, texts placed as attribute texts.
  Built Drawn(IUnknown* renderer, const std::wstring& id, IGeometry* shape, Attributes attributes = {},
             double size = 10, double textSize = 2, bool labelled = true);
  static void ExpectAt(const PlacedText& text, double x, double y, double tolerance = 1e-6);
  // The text of that content is placed there, of that height and justification, at that angle (in radians,
  // the same modulo a full turn).
  static void ExpectLabel(const std::vector<PlacedText>& texts, const std::wstring& text, double x, double y,
                          double height, quolTextJustifyEnum justify, double angle = 0, double tolerance = 1e-6);

  ICacheRendererPtr areas;
  ICacheRendererPtr lines;
};

}  // namespace c2gmtest
