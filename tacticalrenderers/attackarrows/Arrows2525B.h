// Arrows2525B: the ten attack arrows drawn from exactly three points, the tail, the tip and a third point
// beside the tip that sets the back of the head and, for the axes, their width: the axes of advance
// (supporting, main with its inner chevron, feint with a dashed outer head, aviation and airborne crossed
// into a bow-tie, rotary wing with bars and a rotor) and the directions of attack (supporting, main with a
// doubled head, feint, and the aviation arrow's S-curved shaft with a bow-tie and "ENY" for a hostile one).
// Every length comes from the points; only the labels behind the tail scale, with the text size.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "typelib/TacticalRendererClassIds.h"

class Arrows2525B : public FamilyRenderer<Arrows2525B, &CLSID_Arrows2525B, IArrows2525B, &IID_IArrows2525B, 104> {
 public:
  Arrows2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  bool AcceptsShape(IGeometry* shape, bool feature, quolRendererStatusEnum* status) override;

 private:
  void ConstructSupportAxisAttackArrow(const Construction& c);
  void ConstructMainAxisAttackArrow(const Construction& c);
  void ConstructFeintAxis(const Construction& c);
  void ConstructAviationAxisAttackArrow(const Construction& c);
  void ConstructAirborneAxisArrow(const Construction& c);
  void ConstructRotaryWingAxisAttackArrow(const Construction& c);
  void ConstructSupportAttackArrow(const Construction& c);
  void ConstructMainAttackArrow(const Construction& c);
  void ConstructFeintAttack(const Construction& c);
  void ConstructAviationArrow(const Construction& c);

  // A direction of attack: its tail, direction, the third point's foot on the shaft and the head there.
  struct Attack {
    shapes::XY tail, u;
    shapes::Foot foot;
    shapes::ArrowHead head;
  };
  Attack AttackOf(const Construction& c) const;
  // The axis outline V0 .. V6, open at the tail; crossed: V6, V1 .. V5, V0 (the bow-tie of the air axes).
  std::vector<shapes::XY> AxisOutline(const Construction& c) const;
  std::vector<shapes::XY> CrossedOutline(const Construction& c) const;
  // The paths as one polyline in the identifier's line symbol, then the labels behind the tail.
  void AppendWithLabels(const Construction& c, const std::vector<std::vector<shapes::XY>>& paths) const;
  void AddLabels(const Construction& c) const;
};
