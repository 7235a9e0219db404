// MultipointArrows: the seven attack arrows drawn along three points or more: the shaft runs through every
// point but the last, whose tip is the last but one; the last point lies beside the last shaft segment and
// sets the back of the head and the width. The axes of advance (supporting, main with an inner V, feint with a
// dashed outer head) are outlines of constant width mitred at every bend; the directions of attack
// (supporting, main with a doubled head, aviation with a bow-tie in every shaft segment, feint) are the shaft
// and an open head. Every length comes from the points; only the labels behind the tail scale.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "typelib/TacticalRendererClassIds.h"

class MultipointArrows
    : public FamilyRenderer<MultipointArrows, &CLSID_MultipointArrows, IMultipointArrows, &IID_IMultipointArrows, 111> {
 public:
  MultipointArrows();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  bool AcceptsShape(IGeometry* shape, bool feature, quolRendererStatusEnum* status) override;

 private:
  void ConstructSupportAxisAttackArrow(const Construction& c);
  void ConstructMainAxisAttackArrow(const Construction& c);
  void ConstructFeintAxis(const Construction& c);
  void ConstructSupportAttackArrow(const Construction& c);
  void ConstructMainAttackArrow(const Construction& c);
  void ConstructAviationArrow(const Construction& c);
  void ConstructFeintAttack(const Construction& c);

  // The shaft (every point but the last), the last shaft segment's direction, the width point's foot on it
  // and its distance, and the head there.
  struct Arrow {
    std::vector<shapes::XY> shaft;
    shapes::XY u;
    shapes::Foot foot;
    shapes::ArrowHead head;
  };
  Arrow ArrowOf(const Construction& c) const;
  // The axis outline: 2N + 1 points, the left edge out to the tip and the right edge back, open at the tail.
  std::vector<shapes::XY> AxisOutline(const Arrow& arrow) const;
  // The paths as one polyline in the identifier's line symbol, then the labels behind the tail.
  void AppendWithLabels(const Construction& c, const std::vector<std::vector<shapes::XY>>& paths) const;
};
