// TaskPoints2525B: the task graphics drawn at one point, in symbol sizes about it: destroy and neutralize (two
// lines crossing at the point, 6 sizes long: both dashed, or for neutralize the second solid) and interdict (a
// diagonal and a horizontal line, each with an open arrowhead at its first end, dashed for status "A"). The
// name and location stand right of the figure, the date-time group left of it.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "tacticalrenderers/shapes/PointFigure.h"
#include "typelib/TacticalRendererClassIds.h"

class TaskPoints2525B : public FamilyRenderer<TaskPoints2525B, &CLSID_TaskPoints2525B, ITaskPoints2525B,
                                              &IID_ITaskPoints2525B, 204> {
 public:
  TaskPoints2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Category "T", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  void ConstructDestroy(const Construction& c);
  void ConstructNeutralize(const Construction& c);
  void ConstructInterdict(const Construction& c);
  // The figure at the point, then the name and location right of it and the date-time group left of it.
  void Draw(const Construction& c, const shapes::PointFigure& figure);
};
