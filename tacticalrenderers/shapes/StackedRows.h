// Label rows across a guide line at even steps: the non-empty texts, one row each, at `first`, `first` +
// `step`, ... from `foot` (a point of the guide) towards `side` (a unit vector), each centred or justified on
// its own anchor. Empty texts take no row; a guide of no length writes nothing. Unlike the stacked-text
// routines, whose further rows stand at whole line spacings from the guide itself, the first row's distance
// does not change the spacing of the rows after it.
#pragma once

#include <initializer_list>

#include "tacticalrenderers/shapes/ShapeBuilder.h"

struct IGraphicTextFactory;

namespace shapes {

void AddRowsAcross(IGraphicTextFactory* factory, IGeometryCollection* parts, IArray* symbols, BSTR affiliation,
                   ILine* guide, XY foot, XY side, double first, double step, std::initializer_list<BSTR> texts,
                   double size, double angle, quolTextJustifyEnum justify);

}  // namespace shapes
