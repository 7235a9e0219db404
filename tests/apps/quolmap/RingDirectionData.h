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

// Nine areas whose vertices take their roles from their places (a base side, targets, a closing side with a
// name or an echelon), each within a square of 2 km of the same view, written clockwise or counter-clockwise
// with the same roles: the other way round about the side that places them.
inline std::string VertexRolesCsv(bool clockwise) {
  struct Corner {
    int x, y;
  };
  struct Area {
    const char* symbolId;
    const char* name;
    std::vector<Corner> ring;  // clockwise, within the square
    int side;                  // that places the roles: 0 the first, 1 the second, -1 the closing side
  };
  const std::vector<Corner> triangle = {{300, 300}, {300, 1700}, {1600, 1000}};
  const std::vector<Corner> fourSided = {{500, 300}, {300, 1500}, {1700, 1500}, {1500, 300}};
  const std::vector<Corner> fiveSided = {{300, 300}, {300, 1500}, {1000, 1800}, {1700, 1500}, {1700, 300}};
  const Area areas[] = {{"GFTPH---------X", "", triangle, 0},        {"GFTPY---------X", "", triangle, 0},
                        {"GFTPJ---------X", "", triangle, 0},        {"GFGPOAS-------X", "ALPHA", fourSided, 1},
                        {"GFMPBDD-------X", "", triangle, 0},        {"GFMPBCD-------X", "", triangle, 0},
                        {"GFMPOFG-------X", "ALPHA", fourSided, 1},  {"GFFPAS--------X", "ALPHA", fiveSided, -1},
                        {"GFMPSP-----E--X", "", fiveSided, -1}};
  std::string csv = "WKT,Symbol_ID,Name\n";
  int cell = 0;
  for (const Area& a : areas) {
    const int x0 = 500000 + 2000 * (cell % 3), y0 = 5400000 + 2000 * (cell / 3);
    ++cell;
    const int n = static_cast<int>(a.ring.size());
    const int k = a.side < 0 ? n + a.side : a.side;
    std::string wkt = "POLYGON ((";
    for (int i = 0; i <= n; ++i) {
      // Vertex i of the ring reversed about side k is vertex 2k + 1 - i.
      const int j = clockwise ? i % n : ((2 * k + 1 - i) % n + n) % n;
      wkt += (i ? "," : "") + std::to_string(x0 + a.ring[size_t(j)].x) + " " + std::to_string(y0 + a.ring[size_t(j)].y);
    }
    csv += "\"" + wkt + "))\"," + a.symbolId + "," + a.name + "\n";
  }
  return csv;
}

// The map arguments after --data: one view for every drawing, so that their pixels compare.
inline std::vector<std::string> RingDirectionView(const std::string& out) {
  return {"--extent", "499500,5399500,505500,5405500", "--px", "480", "--out", out};
}

}  // namespace quolmaptest
