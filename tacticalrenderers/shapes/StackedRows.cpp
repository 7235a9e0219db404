/*
 * Writes label rows across a guide line by calling ConstructStackedText2 once per non-empty text,
 * each time with a single text and its own anchor.
 */
#include "tacticalrenderers/shapes/StackedRows.h"

#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"

namespace shapes {

void AddRowsAcross(IGraphicTextFactory* factory, IGeometryCollection* parts, IArray* symbols, BSTR affiliation,
                   ILine* guide, XY foot, XY side, double first, double step, std::initializer_list<BSTR> texts,
                   double size, double angle, quolTextJustifyEnum justify) {
  double length = 0;
  ICurvePtr(Required(guide))->get_Length(&length);
  if (length == 0) return;
  const CComBSTR colour(affiliation);
  int row = 0;
  for (BSTR text : texts) {
    if (!text || SysStringLen(text) == 0) continue;
    const BSTR one[] = {text};
    RendererHelper::ConstructStackedText2(factory, NewPoint(foot + (first + row * step) * side), colour, parts, one,
                                          1, symbols, size, angle, 1, justify, guide, 0, 0.5, 0, 0, false, 0, false);
    // Counts only written rows: with first 2, step 3 and texts A, empty, B, A stands at 2 and B at
    // 5.
    ++row;
  }
}

}  // namespace shapes
