// LineMarkers: the markers a host line symbol sets along its line (a marker line, or the marker-line layers
// of a multi-layer line), taken apart for a display that draws lines only. Each row keeps its template (the
// middles of its marks within one repeat), its sideways offset and its marker's figure: the marker's outline
// as strokes in points, x along the line and y to its left, as the 2D symbol paints it. Placing a row along a
// geographic path gives the strokes of every marker there, turned with the segment it stands on; letters and
// digits, on a segment turned more than a quarter turn from east, half a turn more about their own places,
// as the 2D symbol turns them. The symbol's other line layers that stand beside the line (an offset) are
// placed as strokes of the path moved by their offsets.
#pragma once

#include <cstddef>
#include <vector>

#include "host/display/SymbolInterfaces.h"

namespace halvo {

class LineMarkers {
 public:
  struct Point {
    double x, y;
  };
  // A geographic vertex: longitude and latitude in degrees, height in metres.
  struct Vertex {
    double lon, lat, z;
  };
  struct Stroke {
    std::vector<Point> points;  // a closed stroke repeats its first point at the end
    double width;               // points
  };
  // A stroke of a placed marker, in geographic vertices.
  struct PlacedStroke {
    std::vector<Vertex> points;
    double width;  // points
  };
  // Where markers may stand (degrees); markers outside are not placed.
  struct Extent {
    double xMin, yMin, xMax, yMax;
  };

  // The marker rows of the symbol; none for a symbol without marker lines. Never throws: a layer whose
  // parts cannot be read is left out.
  static LineMarkers Of(ILineSymbol* symbol);

  bool Empty() const { return m_Rows.empty(); }
  // Whether the symbol also draws a line (a layer that is no marker line), and the widest such layer's
  // width; without one, the widest stroke of the markers' figures.
  bool DrawsLine() const { return m_DrawsLine; }
  double LineWidth() const { return m_LineWidth; }

  // Appends the strokes of the lines beside the path and of every marker of every row along it (closed: its
  // last vertex joins its first), in geographic vertices, at `degreesPerPoint` degrees of latitude per point.
  // No more than `*budget` markers are placed; the budget shrinks by those placed, and `*leftOut` (when given)
  // grows by the markers in view that it left no room for.
  void Place(const std::vector<Vertex>& path, bool closed, double degreesPerPoint, const Extent& view,
             size_t* budget, std::vector<PlacedStroke>* strokes, size_t* leftOut = nullptr) const;

 private:
  struct Row {
    double period = 0;             // points
    std::vector<double> middles;   // points from the start of a repeat
    double offset = 0;             // points, positive to the right of the line
    std::vector<Stroke> figure;
    std::vector<Stroke> westward;  // the figure with its letters half turned; empty without letters
  };
  // A line layer beside the line.
  struct Beside {
    double offset;  // points, positive to the right of the line
    double width;   // points
  };

  void AddLayer(ILineSymbol* layer);
  void PlaceRow(const Row& row, const std::vector<Vertex>& path, bool closed, double degreesPerPoint,
                const Extent& view, size_t* budget, std::vector<PlacedStroke>* strokes, size_t* leftOut) const;

  std::vector<Row> m_Rows;
  std::vector<Beside> m_Beside;
  bool m_DrawsLine = false;
  double m_LineWidth = 0;
};

}  // namespace halvo
