/*
 * Draws the bypass symbol from three corners: two parallel arms rise from the base to a cross bar
 * whose middle depends on the difficulty code, zigzag, broken or plain. The outline is gathered as
 * coordinate paths and appended first, then a filled head for each arm, then the labels.
 */
#include "tacticalrenderers/shapes/BypassDifficulty.h"

#include <cmath>
#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "tacticalrenderers/framework/FamilyFrame.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"

namespace shapes {
namespace {

constexpr int kZigzagVertices = 12;
constexpr double kZigzagAmplitude = 0.1;  // of the base
constexpr double kBreakFrom = 0.45, kBreakTo = 0.55, kBreakBar = 0.05;
constexpr double kHeadShare = 0.1;  // of each arm

}  // namespace

void ConstructBypassDifficulty(const Construction& c, IGraphicTextFactory* factory, char difficulty, BSTR location,
                               double textSize) {
  const std::vector<XY> v = VerticesOf(c.shape);
  if (v.size() < 3) return;
  const XY p0 = v[0], p1 = v[1], p2 = v[2];
  const double length = Norm(p1 - p0);
  const XY u = Unit(p1 - p0), n = LeftOf(u);
  // The cross bar through the third corner, parallel to the base and as long, from the second corner's side.
  const XY a = p2 + 0.5 * length * u, b = p2 - 0.5 * length * u;
  const auto bar = [&](double share) { return a + share * (b - a); };
  std::vector<std::vector<XY>> paths{{p1, a}};
  if (difficulty == 'D') {
    // The vertices divide the bar into 13 equal steps, odd ones on the left of the base's
    // direction and even ones on the right. With a base of 100 they swing 10 either side of the
    // bar.
    for (int i = 1; i <= kZigzagVertices; ++i)
      paths.back().push_back(bar(double(i) / (kZigzagVertices + 1)) +
                             (i % 2 == 1 ? 1.0 : -1.0) * kZigzagAmplitude * length * n);
  } else if (difficulty == 'I') {
    const XY from = bar(kBreakFrom), to = bar(kBreakTo), across = kBreakBar * length * n;
    // The first path ends on its own tick and the second begins on the other, so no line crosses
    // the gap. For a base of 100 the gap is 10 wide and each tick 10 long.
    for (const XY at : {from, from + across, from - across}) paths.back().push_back(at);
    paths.push_back({to + across, to - across, to});
  }
  // back() is the second path for 'I' and the first one otherwise; both finish down the other arm.
  paths.back().push_back(b);
  paths.back().push_back(p0);
  AppendShape(c.parts, c.symbols, PolylineOf(paths), ArrowLine(c.symbolId));
  const CComBSTR affiliation = AffiliationOf(c.symbolId);
  const CComPtr<ISimpleFillSymbol> fill = SymbolHelper::MakeSimpleFillSymbol(affiliation);
  AppendShape(c.parts, c.symbols, RendererHelper::ConstructArrowHead(NewLine(p1, a), kHeadShare * Norm(a - p1)),
              fill);
  AppendShape(c.parts, c.symbols, RendererHelper::ConstructArrowHead(NewLine(p0, b), kHeadShare * Norm(b - p0)),
              fill);
  // The labels along the normal of the bar, on the right of the base's direction.
  const double t = textSize;
  const XY end = p2 + length * n;
  const int incline = InclinationOf(p2, end);
  const double angle = std::atan2(n.y, n.x) + (incline == 1 ? 0 : RendererHelper::kPi);
  // Index 9 is the eighth zigzag vertex, after p1 and `a`; being even, it already lies on the
  // label side. Adding points ahead of it would move the anchor. Otherwise the 0.05 share clears
  // the ticks: base 100 and text size 10 put the anchor 10 from the bar.
  const XY anchor = difficulty == 'D' ? paths[0][9] - 0.5 * t * n : p2 - (0.5 * t + 0.05 * length) * n;
  const BSTR texts[] = {c.texts.name, c.texts.dtg, c.texts.dtg1, location};
  RendererHelper::ConstructStackedText2(factory, NewPoint(anchor), affiliation, c.parts, texts, 4, c.symbols, t, angle,
                                        incline, incline == 1 ? quolTextJustifyRight : quolTextJustifyLeft,
                                        NewLine(p2, end), 0, 0.5, 0, 0, false, 0, false);
}

}  // namespace shapes
