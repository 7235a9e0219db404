// The obstacle bypasses by difficulty, drawn from three points P0, P1, P2 (a polyline, or a triangle's
// first three corners): a U open towards the base P0 -> P1, its bottom the bar through P2 parallel to the
// base and as long, joined to the base's ends; the bottom plain ('E'), a zigzag of twelve vertices 0.1 of the
// base either side ('D') or broken from 0.45 to 0.55 of its length between two bars ('I'); a filled head on
// each end of the base, arms 0.1 of the side they end. The name, date-time groups and location stack along
// the bottom's normal, away from the U's inside seen from the base's right.
#pragma once

#include "platform/atl/ComBSTR.h"

struct Construction;
struct IGraphicTextFactory;

namespace shapes {

// Draws nothing from fewer than three points.
void ConstructBypassDifficulty(const Construction& c, IGraphicTextFactory* factory, char difficulty, BSTR location,
                               double textSize);

}  // namespace shapes
