// Shared ground of the command-and-control point renderer tests: the built library's renderer, point elements
// of an identifier with every modifier text the points read, and their graphics at a size and text size.
#pragma once

#include <string>

#include "tests/tacticalrenderers/c2general/C2GeneralTestSupport.h"

namespace c2gmpointstest {

using c2generaltest::Box;
using c2generaltest::Part;
using c2generaltest::PlacedText;
using c2generaltest::ShapeSet;
using c2generaltest::XY;

// The symbol size and text size the tests draw at.
constexpr double kS = 10;
constexpr double kT = 2;

// The modifier texts of a point element (empty ones are not set).
struct PointTexts {
  std::wstring name{}, dtg{}, dtg1{}, location{}, info{}, info1{}, type{};
};

// The identifier of a code: scheme and category "G", the affiliation and status letters, "----X".
std::wstring IdOf(const std::wstring& code, wchar_t affiliation = L'F', wchar_t status = L'P');

class C2GMPointsTest : public c2generaltest::C2GeneralTest {
 protected:
  void SetUp() override;

  ITacticalElementPtr PointElement(const std::wstring& id, const PointTexts& texts = {}, double x = 0, double y = 0);
  // The graphic of a point element at (0, 0) of the code at size S and text size T.
  Built Draw(const std::wstring& id, const PointTexts& texts = {}, bool labelled = true, double size = 10,
             double textSize = 2, bool affiliationColours = false);
  // Whether the entry is a solid fill (glyphs, dots and solid figures).
  static bool Solid(const ShapeSet& set, LONG index);

  ICacheRendererPtr points;
};

}  // namespace c2gmpointstest
