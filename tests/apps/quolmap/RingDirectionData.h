// Four areas whose decorations stand on one side of their boundary (obstacle zone and obstacle-free area
// teeth, strong-point tics, fortified-area crenels), each a square of 2 km in UTM zone 32N written with its
// ring clockwise or counter-clockwise, as a CSV for GDAL's translator; and the fixed view they are drawn in.
#pragma once

#include <string>
#include <vector>

namespace quolmaptest {

inline std::string RingDirectionCsv(bool clockwise) {
  struct Area {
    const char* symbolId;
    double x, y;
  };
  const Area areas[] = {{"GFMPOGZ-------X", 500000, 5400000},
                        {"GFMPOGF-------X", 503000, 5400000},
                        {"GFMPSP--------X", 500000, 5403000},
                        {"GFGPGAF-------X", 503000, 5403000}};
  std::string csv = "WKT,Symbol_ID\n";
  for (const Area& a : areas) {
    const std::string x0 = std::to_string(int(a.x)), x1 = std::to_string(int(a.x) + 2000);
    const std::string y0 = std::to_string(int(a.y)), y1 = std::to_string(int(a.y) + 2000);
    const std::string far = clockwise ? x0 + " " + y1 : x1 + " " + y0;
    const std::string near = clockwise ? x1 + " " + y0 : x0 + " " + y1;
    csv += "\"POLYGON ((" + x0 + " " + y0 + "," + far + "," + x1 + " " + y1 + "," + near + "," + x0 + " " + y0 +
           "))\"," + a.symbolId + "\n";
  }
  return csv;
}

// The map arguments after --data: one view for every drawing, so that their pixels compare.
inline std::vector<std::string> RingDirectionView(const std::string& out) {
  return {"--extent", "499500,5399500,505500,5405500", "--px", "480", "--out", out};
}

}  // namespace quolmaptest
