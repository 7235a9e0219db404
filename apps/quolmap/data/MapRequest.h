// What "quolmap map" and "quolmap globe" are asked to draw, as read from the command line: the datasets and
// their classes, the features chosen, the view and the symbols' size.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quolmap {

// The symbol-identifier field that a request names when it names none.
inline constexpr wchar_t kSymbolIdKey[] = L"Symbol_ID";

struct MapRequest {
  std::vector<std::string> data;     // the datasets' paths (see OpenDataset), their classes drawn in this order
  std::vector<std::string> layers;   // feature classes to draw (empty: every area, line and point class)
  std::string field;                 // the symbol-identifier field (empty: "Symbol_ID")
  std::string where;                 // a where clause limiting the features
  std::optional<std::vector<double>> extent;  // xmin, ymin, xmax, ymax, in the data's coordinates
  std::string srs;                   // the coordinate system to draw in (empty: chosen from the data)
  long width = 1024;
  long height = 0;                   // 0: from the extent's aspect
  double points = 24;                // symbol size in points
  bool stack = false;
  bool leader = false;
  std::string renderer;              // "simple" or "quick": plain feature layers drawn by that military renderer
  bool recordStandard = false;       // the data opened for writing, so the layers record its standard
  bool affiliationColours = true;    // tactical graphics in their affiliation's colour, else in black
  std::optional<std::pair<double, double>> select;
};

}  // namespace quolmap
