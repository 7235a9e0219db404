// Force-element symbols drawn the way a host draws them: a graphic factory of the core library made through
// the registry, one graphic a symbol bound to a force element that carries its identifier, location and
// text modifiers, built and drawn on a window-less host display, and PNG files written by the host's image
// exporter.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/WinTypes.h"
#include "platform/atl/ComPtr.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/QuolTypes.h"

struct IDisplay;
struct IEngineStatus;
struct IFEGraphicFactory;

namespace quolmap {

// Text modifiers: force-element property name and value.
using Labels = std::vector<std::pair<std::string, std::string>>;

// A graphic built at the origin, with its bounds in map units.
struct PreparedSymbol {
  std::string identifier;
  CComPtr<ICachedGraphic> graphic;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The engine status after a symbol was built: the number and its display string.
struct EngineStatus {
  LONG number = 0;
  std::string message;
};

class SymbolRenderer {
 public:
  // Null, with the reason in `error`, when the core or host libraries cannot be created through the registry.
  static std::unique_ptr<SymbolRenderer> Create(quolSymbologyStandardEnum standard, std::string* error);
  ~SymbolRenderer();
  SymbolRenderer(const SymbolRenderer&) = delete;
  SymbolRenderer& operator=(const SymbolRenderer&) = delete;

  // "" for a force-element identifier (15 letters, digits, "-" or "*", a force-element coding scheme and a
  // known affiliation), else what is wrong with it.
  static std::string CheckIdentifier(const std::string& identifier);

  // Makes and builds the graphic of one identifier at the origin; false with the reason in `error`.
  bool Prepare(const std::string& identifier, const Labels& labels, PreparedSymbol* symbol, std::string* error);
  // The engine status of the last Prepare.
  EngineStatus LastStatus() const;

  // Places the symbols side by side (left to right, in order), moving all but the first.
  static void Arrange(std::vector<PreparedSymbol>& symbols);
  // Draws the symbols centred in the square of the device context (white before), scaled so that their bounds,
  // or what shows of them when the bounds hold more (blank text modifiers), leave a tenth of its side free all
  // round; drawn once unless what shows falls short of that. False when nothing shows.
  bool DrawInSquare(const std::vector<PreparedSymbol>& symbols, HDC dc, const RECT& square, std::string* error);
  // A PNG file of px by px pixels on white; false when it cannot be written or nothing shows on it.
  bool WriteImage(const std::vector<PreparedSymbol>& symbols, LONG px, const std::string& path, std::string* error);

 private:
  SymbolRenderer() = default;
  // Draws the symbols with the square extent of this side about (cx, cy) filling the device frame less the
  // margins.
  bool DrawFitted(const std::vector<PreparedSymbol>& symbols, HDC dc, double cx, double cy, double extent,
                  std::string* error);

  CComPtr<IFEGraphicFactory> m_factory;
  CComPtr<IEngineStatus> m_status;
  CComPtr<IDisplay> m_display;
};

// The text of a failure: the thread's error information when it has some, else the code.
std::string FailureText(HRESULT hr);

}  // namespace quolmap
