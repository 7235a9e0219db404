// SwoopArrows: the six attack arrows drawn curved from exactly four points: the shaft is the circular arc
// from the first point through the second to the third, the tip; the fourth lies back beside the tip and sets
// the back of the head and the width. The axes of advance (supporting, main with the sides run on into the
// head, feint with a dashed outer head) have two side arcs, waisted at the second point; the directions of
// attack (supporting, main with a doubled head, feint) an arc shaft and an open head along the arc's end
// tangent. Every length comes from the points; only the labels behind the tail scale.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "tacticalrenderers/shapes/SwoopedArrowBodies.h"
#include "typelib/TacticalRendererClassIds.h"

class SwoopArrows : public FamilyRenderer<SwoopArrows, &CLSID_SwoopArrows, ISwoopArrows, &IID_ISwoopArrows, 213> {
 public:
  SwoopArrows();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Four points; an element's last leg within 45 degrees of the leg before it, a feature's within 90.
  bool AcceptsShape(IGeometry* shape, bool feature, quolRendererStatusEnum* status) override;

 private:
  void ConstructSupportAxisAttackArrow(const Construction& c);
  void ConstructMainAxisAttackArrow(const Construction& c);
  void ConstructFeintAxis(const Construction& c);
  void ConstructSupportAttackArrow(const Construction& c);
  void ConstructMainAttackArrow(const Construction& c);
  void ConstructFeintAttack(const Construction& c);

  // The axis from the four points, its outline (with the main axis's inner head) appended with the labels.
  shapes::SwoopedAxis AxisOf(const Construction& c, bool withInnerHead) const;
  // The direction of attack from the four points, and its shaft and head (the main attack's doubled)
  // appended with the labels.
  shapes::SwoopedAttack AttackOf(const Construction& c) const;
  void AppendAttack(const Construction& c, const shapes::SwoopedAttack& a, bool main) const;
  // The name, date-time group and location behind the tail along the arc's start tangent.
  void AddLabels(const Construction& c, const shapes::ThreePointArc& arc, shapes::XY tail) const;
};
