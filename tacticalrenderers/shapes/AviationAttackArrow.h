// The direction of an aviation attack: a shaft from the tail to the tip in two curves that make a flat S
// (the rear one to the half-way point bulging to the left, the front one from 0.6 of the way bulging to the
// right), a bow tie across the gap between them (its bars at 0.5 and 0.6, a tenth of the shaft wide, its
// diagonals crossing on the shaft), an open head whose back the third point sets, and "ENY" on the rear
// curve of a hostile one. The 2525B and APP-6A families draw it.
#pragma once

#include "tacticalrenderers/shapes/AttackArrowParts.h"

namespace shapes {

// Appends the head, the bow tie, the rear and the front curve, each followed by its symbol (the bow tie's
// `bowTieLine`, the others' `line`); then, for a hostile affiliation, "ENY" at 0.7 of the rear curve, turned
// 10 degrees clockwise from the shaft (upright) and a quarter of the text size below that point.
void AppendAviationAttackArrow(IGraphicTextFactory* factory, XY tail, XY tip, XY back, BSTR symbolId,
                               ILineSymbol* line, ILineSymbol* bowTieLine, IGeometryCollection* parts,
                               IArray* symbols, double textSize);

}  // namespace shapes
