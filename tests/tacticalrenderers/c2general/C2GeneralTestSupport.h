// Shared ground of the general command-and-control renderer tests: the built library's renderers created by
// class identifier, tactical elements of an identifier and shape, graphics built for a display at a given
// size and text size (texts as glyphs, or as placed attribute texts with a style that draws with fonts), the
// shape set of a built graphic and a picture of it.
#pragma once

#include <string>
#include <vector>

#include "tests/tacticalrenderers/shapes/ShapesTestSupport.h"
#include "typelib/TacticalRendererClassIds.h"

namespace c2generaltest {

using shapestest::Box;
using shapestest::Part;
using shapestest::PlacedText;
using shapestest::ShapeSet;
using shapestest::XY;

// The function codes of a renderer's catalogue, in its order.
std::vector<std::wstring> CatalogueCodes(IUnknown* renderer);
// The definition of a code in a renderer's catalogue (null when it has none).
IGraphicDefPtr DefinitionOf(IUnknown* renderer, const std::wstring& code);

class C2GeneralTest : public shapestest::ShapesTest {
 protected:
  void SetUp() override;

  ICacheRendererPtr Renderer(REFCLSID clsid);
  ITacticalElementPtr Element(const std::wstring& id, IGeometry* shape);
  quolRendererStatusEnum Status(IUnknown* renderer);
  // Whether the renderer accepts the element; its status in `status`.
  bool Accepts(IUnknown* renderer, ITacticalElement* element, quolRendererStatusEnum* status = nullptr);

  // The graphic of the element at size S and text size T (labelled: texts as attribute texts).
  struct Built {
    HRESULT result = E_FAIL;
    ICachedGraphicPtr graphic;
    ShapeSet set;
    std::vector<PlacedText> texts;
  };
  Built Build(IUnknown* renderer, ITacticalElement* element, double size, double textSize, bool labelled = false,
              bool affiliationColours = false);
  // Draws the graphic on a display of `pixels` square over the map box and dumps it under `name`.
  void Picture(const Built& built, double xMin, double yMin, double xMax, double yMax, const std::string& name,
               LONG pixels = 200);
  // Whether the line symbol, or the outline of the fill symbol, at an index of the set is dashed.
  static bool Dashed(const ShapeSet& set, LONG index);
  // How many entries from `from` on are drawn with solid fills (text glyphs and dots).
  static LONG GlyphCount(const ShapeSet& set, LONG from = 0);

  // The display graphics are built for: 100 pixels over (-50, -50) to (50, 50).
  std::unique_ptr<testsupport::TestDisplay> screen;
};

}  // namespace c2generaltest
