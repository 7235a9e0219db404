// The outline of an axis of advance drawn along every vertex of its axis: two edges `halfWidth` either side
// of the axis, mitred at each bend where the offsets of the two segments meet
// (RendererHelper::ConstructAxisElbowPoint, positive distances to the left), joined by the head and open at
// the tail. The attack-arrow, task and APP-6A families draw their multi-point axes with it.
#pragma once

#include <vector>

#include "tacticalrenderers/shapes/AttackArrowParts.h"

namespace shapes {

// The outline's vertices: the tail's left corner, the left elbows from the tail to the tip, the head's
// points (from where the left edge meets it to where the right edge leaves it), the right elbows back from
// the tip, the tail's right corner. `axis` runs from the tail to the tip (at least two vertices; a shorter
// one gives no outline); its inner vertices are the bends.
std::vector<XY> ElbowedAxisOutline(const std::vector<XY>& axis, double halfWidth, const std::vector<XY>& head);

}  // namespace shapes
