// TaskLines2525B: the 26 task graphics drawn from a polyline, each with its own vertex count (two, three,
// four, four or five, or three and more): breach, canalize, bypass, clear, penetrate and contain from three
// points (the first segment the base, the last point the apex); screen, guard and cover (two jogged arrows out
// of a gap); follow and assume or support, fix, and the arc tasks isolate, occupy, retain and secure from two;
// seize, delay, retirement and withdraw (with and without pressure) from four; relief in place from four or
// five; block and disrupt from three; counterattack (and by fire) along any number of points. The line work
// scales with the control points, the letters with the size or the line, the labels with the text size.
#pragma once

#include <initializer_list>

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "tacticalrenderers/shapes/ShapeBuilder.h"
#include "typelib/TacticalRendererClassIds.h"

class TaskLines2525B
    : public FamilyRenderer<TaskLines2525B, &CLSID_TaskLines2525B, ITaskLines2525B, &IID_ITaskLines2525B, 115> {
 public:
  TaskLines2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // The code's vertex count, over all parts, tested after the identifier.
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;
  // "T" (tasks) and status "P".
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructScreen(const Construction& c);
  void ConstructGuard(const Construction& c);
  void ConstructCover(const Construction& c);
  // Screen, guard and cover: the two jogged arrows and the task letter `letter`.
  void ConstructScreenAction(const Construction& c, BSTR letter) const;
  void ConstructSecure(const Construction& c);
  void ConstructIsolate(const Construction& c);
  void ConstructRetain(const Construction& c);
  void ConstructOccupy(const Construction& c);
  // The circle about the first point through the second, open over the 22 degrees counter-clockwise of it,
  // with an arrowhead ("S", "E", "Q") or a cross ("O") at its end, spikes inside ("E") or ticks outside ("Q").
  void ConstructArc(const Construction& c, wchar_t letter) const;
  void ConstructSeize(const Construction& c);
  void ConstructFollowAssume(const Construction& c);
  void ConstructFollowSupport(const Construction& c);
  // The arrow from the second point to the first with a box tail: a hollow head and dashed shaft (assume) or
  // a filled head, solid shaft and notched tail (support).
  void ConstructFollow(const Construction& c, bool support) const;
  void ConstructFix(const Construction& c);
  void ConstructDelay(const Construction& c);
  void ConstructRetirement(const Construction& c);
  void ConstructWithdraw(const Construction& c);
  void ConstructWithdrawUnderPressure(const Construction& c);
  // The arrow from the second point to the first, its tail curled through the third to the fourth, `letter`
  // in a gap of a tenth of the length per letter from the shaft's middle.
  void ConstructDelayAction(const Construction& c, const wchar_t* letter) const;
  void ConstructDisrupt(const Construction& c);
  void ConstructBlock(const Construction& c);
  void ConstructRIP(const Construction& c);
  void ConstructCounterattack(const Construction& c);
  void ConstructCounterattackByFire(const Construction& c);
  // The dashed outline of the axis along all points but the last, whose distance from the last leg gives
  // the half-width; by fire the head moved back behind a bracket and a small solid head.
  void ConstructCATK(const Construction& c, bool byFire) const;
  // The non-empty texts in rows across the guide in the text size (shapes::AddRowsAcross).
  void StackAcross(const Construction& c, ILine* guide, shapes::XY foot, shapes::XY side, double first, double step,
                   std::initializer_list<BSTR> texts, double angle, quolTextJustifyEnum justify) const;
};
