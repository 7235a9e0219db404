// TaskAreas2525B: the six task graphics drawn from a triangle whose first segment is the base and whose third
// vertex is the apex: breach and canalize (the fork with end slashes leaning together or apart), bypass, clear,
// penetrate and contain. The figure scales with the triangle; the name, date-time groups and location with the
// text size.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class TaskAreas2525B
    : public FamilyRenderer<TaskAreas2525B, &CLSID_TaskAreas2525B, ITaskAreas2525B, &IID_ITaskAreas2525B, 127> {
 public:
  TaskAreas2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Three vertices (four points with the closing one), tested after the identifier.
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;
  // "T" (tasks) and status "P".
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;
};
