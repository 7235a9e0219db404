// PointFigure: a point graphic's drawing given as data, in symbol sizes about the point. A figure is a list of
// pieces appended in order, each one geometry with its symbol: a polyline of paths drawn with the status line
// (dashed for status "A") or a dotted, dashed or solid line, or a polygon of rings filled solid or only
// outlined. A path is a list of vertices (rings repeat their first vertex) or, where it has none, the full
// ellipse of the given half-axes about the point. Colours are the affiliation's, as the symbol helper makes them.
#pragma once

#include <vector>

#include "tacticalrenderers/shapes/ShapeBuilder.h"

struct Construction;

namespace shapes {

struct FigurePath {
  std::vector<XY> vertices;
  XY ellipse{};  // half-axes, for a path without vertices
};

enum class FigureInk {
  StatusLine,  // solid, or dashed for status "A"
  DottedLine,  // dotted and thin, whatever the status
  DashedLine,  // dashed, whatever the status
  SolidLine,   // solid, whatever the status
  Fill,        // solid fill without outline
  Outline,     // hollow with a solid outline
};

struct FigurePiece {
  FigureInk ink;
  std::vector<FigurePath> paths;
};

using PointFigure = std::vector<FigurePiece>;

// Appends the figure's pieces at the point, scaled by `size`, each followed by its symbol.
void AddPointFigure(const Construction& c, IPoint* at, double size, const PointFigure& figure);

}  // namespace shapes
