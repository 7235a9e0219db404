// Force-element symbols drawn the way a host draws them: a graphic factory of the core library made through
// the registry, one graphic a symbol bound to a force element that carries its identifier, location and
// text modifiers, built and drawn on a window-less host display into image files of the host's exporters.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "apps/common/ErrorReport.h"
#include "platform/WinTypes.h"
#include "platform/atl/ComPtr.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/QuolTypes.h"

struct IDisplay;
struct IEngineStatus;
struct IFEGraphicFactory;
struct IFEGraphicStyle;

namespace quolapp {
class ProgramRegistry;
}

namespace quolmap {

class ImageFile;

// Text modifiers: force-element property name and value.
using Labels = std::vector<std::pair<std::string, std::string>>;

// A graphic built at the origin, with its bounds in map units.
struct PreparedSymbol {
  std::string identifier;
  CComPtr<ICachedGraphic> graphic;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  // Texts drawn in a font, a few pixels larger than the scale makes them, so that its bounds hold less than shows.
  bool fontTexts = false;
};

// The engine status after a symbol was built: the number and its display string.
struct EngineStatus {
  LONG number = 0;
  std::string message;
};

// Where the first symbol's location lies in an image drawn at a fixed size: pixels from the left and from
// the top edge.
struct Anchor {
  LONG x = 0;
  LONG y = 0;
};

class SymbolRenderer {
 public:
  // Null, with the failure in `report`, when the libraries are not registered or the core or host classes
  // cannot be created through the registry.
  static std::unique_ptr<SymbolRenderer> Create(quolSymbologyStandardEnum standard,
                                                const quolapp::ProgramRegistry& registry, quolapp::ErrorReport* report);
  ~SymbolRenderer();
  SymbolRenderer(const SymbolRenderer&) = delete;
  SymbolRenderer& operator=(const SymbolRenderer&) = delete;

  // Symbols prepared from now on draw their frame outlines `points` wide (present, planned and unfilled
  // frames of every affiliation) instead of the style's own width; false with the reason in `error`.
  bool SetFrameWidth(double points, std::string* error);

  // Makes and builds the graphic of one identifier at the origin; false with the reason in `error`.
  bool Prepare(const std::string& identifier, const Labels& labels, PreparedSymbol* symbol, std::string* error);
  // The engine status of the last Prepare.
  EngineStatus LastStatus() const;
  // What the symbol leaves out that its identifier asks for: "" when the symbol modifier (positions 11 and
  // 12) is blank or changes what is built with these labels, else a warning that it was dropped.
  std::string DroppedModifier(const PreparedSymbol& symbol, const Labels& labels);

  // Places the symbols side by side (left to right, in order), moving all but the first.
  static void Arrange(std::vector<PreparedSymbol>& symbols);
  // Draws the symbols centred in the square of the device context (filled with `background` first), scaled so
  // that their bounds, or what shows of them when the bounds hold more (blank text modifiers) or less (texts),
  // leave a tenth of its side free all round; drawn once unless what shows misses that, then again fitted to
  // what shows while that comes nearer. False when nothing shows.
  bool DrawInSquare(const std::vector<PreparedSymbol>& symbols, HDC dc, const RECT& square, COLORREF background,
                    std::string* error);
  // An image of px by px pixels holding the symbols fitted; false when nothing shows on it or it cannot be
  // written.
  bool WriteImage(const std::vector<PreparedSymbol>& symbols, LONG px, ImageFile& file, quolapp::ErrorReport* report);
  // The same image drawn into the file, which is left to be finished (ImageFile::Finish, on any thread); false,
  // the file abandoned, when nothing shows on it or it cannot be started.
  bool DrawImage(const std::vector<PreparedSymbol>& symbols, LONG px, ImageFile& file, quolapp::ErrorReport* report);
  // An image of the symbols at a fixed size, `points` the height of one symbol at `dpi`, just large enough for
  // what shows; `anchor` is where the first symbol's location lies in it.
  bool WriteFixedSize(const std::vector<PreparedSymbol>& symbols, double points, double dpi, ImageFile& file,
                      Anchor* anchor, quolapp::ErrorReport* report);

  static constexpr LONG kMaxPixels = 8192;

 private:
  SymbolRenderer() = default;
  // Makes and builds the graphic at the origin, leaving the engine status as the build sets it.
  bool Build(const std::string& identifier, const Labels& labels, PreparedSymbol* symbol, std::string* error);
  // Draws the symbols with the square extent of this side about (cx, cy) filling the device frame less the
  // margins.
  bool DrawFitted(const std::vector<PreparedSymbol>& symbols, HDC dc, double cx, double cy, double extent,
                  std::string* error);
  // Draws the symbols with the map point (left, top) at the device frame's upper left corner and
  // `pixelsPerUnit` pixels a map unit.
  bool DrawAt(const std::vector<PreparedSymbol>& symbols, HDC dc, LONG width, LONG height, double left, double top,
              double pixelsPerUnit, std::string* error);

  // Draws the symbols as the display's transformation stands.
  bool DrawAll(const std::vector<PreparedSymbol>& symbols, HDC dc, std::string* error);

  CComPtr<IFEGraphicFactory> m_factory;
  // The style the graphics are drawn with when it is not the factory's own.
  CComPtr<IFEGraphicStyle> m_style;
  CComPtr<IEngineStatus> m_status;
  CComPtr<IDisplay> m_display;
};

// The text of a failure: the HRESULT in words and the thread's error information when it has some.
std::string FailureText(HRESULT hr);

}  // namespace quolmap
