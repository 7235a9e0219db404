// Shared ground of the general command-and-control renderer tests: the built library's renderers created by
// class identifier, tactical elements of an identifier and shape, graphics built for a display at a given
// size and text size (texts as glyphs, or as placed attribute texts with a style that draws with fonts), the
// shape set of a built graphic and a picture of it.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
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

// The modifier texts an element carries (empty ones are not set).
struct Texts {
  Texts(std::wstring name_ = L"", std::wstring name1_ = L"", std::wstring dtg_ = L"", std::wstring location_ = L"")
      : name(std::move(name_)), name1(std::move(name1_)), dtg(std::move(dtg_)), location(std::move(location_)) {}
  std::wstring name, name1, dtg, location;
};

class C2GeneralTest : public shapestest::ShapesTest {
 protected:
  void SetUp() override;

  ICacheRendererPtr Renderer(REFCLSID clsid);
  ITacticalElementPtr Element(const std::wstring& id, IGeometry* shape);
  ITacticalElementPtr Element(const std::wstring& id, IGeometry* shape, const Texts& texts);
  quolRendererStatusEnum Status(IUnknown* renderer);
  // Whether the renderer accepts the element; its status in `status`.
  bool Accepts(IUnknown* renderer, ITacticalElement* element, quolRendererStatusEnum* status = nullptr);

  // The graphic of the element at size S and text size T (labelled: texts as attribute texts).
  struct Built {
    HRESULT result = E_FAIL;
    ICachedGraphicPtr graphic;
    ShapeSet set;
    std::vector<PlacedText> texts;
    std::wstring reason;  // the description of the error information the build left on the thread
    bool inPart = false;  // the reason tells what the build left out of the graphic (GUID_GraphicDrawnInPart)
  };
  // `source` is a tactical element or a feature.
  Built Build(IUnknown* renderer, IUnknown* source, double size, double textSize, bool labelled = false,
              bool affiliationColours = false);
  // A sample element drawn at size 2 and text size 1.5 gives a graphic with a symbol for every shape and an extent.
  void ExpectSampleDraws(IUnknown* renderer, ITacticalElement* sample);
  // A stored feature of a new class of the shape's geometry type; the identifier is kept as given.
  IFeaturePtr Feature(const std::wstring& id, IGeometry* shape);
  // A straight segment.
  ISegmentPtr Segment(double x0, double y0, double x1, double y1);
  // Draws the graphic on a display of `pixels` square over the map box and dumps it under `name`.
  void Picture(const Built& built, double xMin, double yMin, double xMax, double yMax, const std::string& name,
               LONG pixels = 200);
  // The colour of the line symbol, or of the fill symbol's outline, at an index of the set.
  static COLORREF ColourAt(const ShapeSet& set, LONG index);
  // Whether the line symbol, or the outline of the fill symbol, at an index of the set is dashed.
  static bool Dashed(const ShapeSet& set, LONG index);
  // How many entries from `from` on are drawn with solid fills (text glyphs and dots).
  static LONG GlyphCount(const ShapeSet& set, LONG from = 0);
  // The box of the set's entries from `from` up to `to` (the end when negative).
  static Box BoxOf(const ShapeSet& set, LONG from, LONG to = -1);
  // How many of the placed texts read `text`.
  static size_t CountOf(const std::vector<PlacedText>& texts, const std::wstring& text);
  static void ExpectBox(const Box& expected, const Box& actual, double tolerance = 1e-6);
  // The box of a text as the shared text factory lays it out, centred at (x, y) and turned by the angle.
  Box TextBox(const std::wstring& text, double x, double y, double height, double angle);
  // Whether a pixel of the last picture within the map box is near the colour.
  bool AnyNear(const Box& box, COLORREF colour, int tolerance = 60) const;

  // Family checks: every code's sample element (a batallion, in each affiliation, about the origin, asked for Z)
  // is made with the code, Z-aware, accepted, and drawn with geometry and bounds; an element reaches the all-graphics renderer and is
  // drawn by the renderer of class `drawer`.
  void ExpectSamplesDraw(IUnknown* renderer, const std::vector<std::wstring>& codes,
                         std::initializer_list<quol2525BAffiliationsEnum> affiliations);
  void ExpectDrawnThrough(IUnknown* all, ITacticalElement* element, REFCLSID drawer);
  // The friendly platoon sample of the code for the map box -50..50 by -25..25 about (x, y): its identifier and
  // shape (null ones on failure).
  std::pair<std::wstring, IGeometryPtr> SampleOf(IUnknown* renderer, const std::wstring& code, double x = 0,
                                                 double y = 0);
  // Whether an element and a feature of the identifier and shape are accepted, and with which status.
  // A feature whose identifier field holds no text (null, a number) is refused with the field status, not failed.
  void ExpectIdentifierThatIsNoTextRefused(IUnknown* renderer, const std::wstring& id, IGeometry* shape);
  void ExpectAcceptance(IUnknown* renderer, const std::wstring& id, IGeometry* shape, bool accepted,
                        quolRendererStatusEnum status);
  // A code's acceptance and refusals with their status: the element of `id` and of each of `alsoAccepted` with
  // `shape` accepted (status OK), and a feature of each with its identifier in lower case accepted; the element of
  // `id` refused with `wrongShape` for its geometry, cut to 14 letters for the identifier's field, and with each
  // letter change (position, letter) for the identifier.
  void ExpectCodeAcceptance(IUnknown* renderer, const std::wstring& id, IGeometry* shape, IGeometry* wrongShape,
                            std::initializer_list<std::pair<size_t, wchar_t>> changes,
                            std::initializer_list<std::wstring> alsoAccepted = {});
  // The elements of the identifiers (codes of other families, say) with `shape` refused with `status`.
  void ExpectRefused(IUnknown* renderer, std::initializer_list<std::wstring> ids, IGeometry* shape,
                     quolRendererStatusEnum status = quolRendererStatusSymbolID);
  // The renderer's name, description, ProgID, persisted class and its identity interface's error info.
  static void ExpectIdentity(IUnknown* renderer, const wchar_t* name, const wchar_t* description, const wchar_t* progId,
                             REFCLSID clsid, REFIID identity);

  // A line of the identifier, with names, of 200 segments from the screen's middle far to the east, built
  // for the screen: the markers and names of the segments the screen cannot show are not built (under a tenth
  // of the texts of the line built for a display of it all, which writes the label once a segment), and the
  // screen shows the same picture of both.
  void ExpectSegmentMarksBuiltForTheView(IUnknown* renderer, const std::wstring& id, const wchar_t* label = L"NORTH");

  // The display graphics are built for: 100 pixels over (-50, -50) to (50, 50).
  std::unique_ptr<testsupport::TestDisplay> screen;
};

}  // namespace c2generaltest
