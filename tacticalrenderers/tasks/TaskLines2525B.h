// TaskLines2525B: the task graphics drawn from a polyline, each with its own vertex count (two, three, four,
// four or five, or three and more). Built so far: breach, canalize, bypass, clear, penetrate and contain from
// three points (the first segment the base, the last point the apex), and screen, guard and cover from four
// (two arrows out of a gap, each shaft jogged half-way, the task letter at both inner ends); the line work
// scales with the line, the letters with the size and the labels with the text size. The catalogue lists only
// the graphics drawn: the rows of the other seventeen wait, commented in their places, in the catalogue file; a row joins
// the table with its entry in the dispatch table (their vertex counts and samples are already here), so that
// the renderers after this one keep drawing what it cannot.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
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
};
