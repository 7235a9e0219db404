// One PNG image holding many symbols in a grid, each in a square cell with its identifier written below it
// (in red, with the reason, for one that could not be drawn).
#pragma once

#include <string>
#include <vector>

#include "apps/quolmap/output/SymbolRenderer.h"

namespace quolmap {

struct SheetEntry {
  std::string identifier;
  PreparedSymbol symbol;  // no graphic when it could not be drawn
};

class ContactSheet {
 public:
  static constexpr LONG kCell = 144;
  static constexpr LONG kCaption = 20;
  static constexpr LONG kColumns = 8;

  explicit ContactSheet(SymbolRenderer& renderer) : m_renderer(renderer) {}

  // Writes the grid of the entries to `path` (any image format); false with the failure in `report`.
  bool Write(const std::vector<SheetEntry>& entries, const std::string& path, quolapp::ErrorReport* report);

 private:
  SymbolRenderer& m_renderer;
};

}  // namespace quolmap
