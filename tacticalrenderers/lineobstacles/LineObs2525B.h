// LineObs2525B: the obstacles drawn from a polyline, in black (or green while its green variant draws, or
// the affiliation's colour): the antitank ditches (teeth on the line's left, hollow while under
// construction, a circle in each when reinforced with mines), the obstacle line and antitank wall (60-degree
// teeth), the nine wire obstacles (the style file's line symbols), the obstacle belt (a band on the left
// toothed outward on both edges), the roadblocks (two lines either side of the first segment at the third
// point's distance, crossed twice when executed), the four obstacle effects (turn, fix, disrupt, block), the
// abatis (one tooth at the start) and the mine cluster (a dashed half circle on its diameter). The reinforced
// ditch, antitank wall, mine cluster, turn and fix effects reverse the graphic's own line.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class LineObs2525B : public FamilyRenderer<LineObs2525B, &CLSID_LineObs2525B, ILineObs2525B, &IID_ILineObs2525B, 108> {
 public:
  LineObs2525B();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // Three vertices for the roadblocks, the block and the disrupt effects, two for the fix effect and the mine
  // cluster.
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;
  // Category "M", status present.
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  // The ditches ("G*MPOADU", "G*MPOADC", "G*MPOAR"), the jagged line ("G*MPOGL") or the style file's line
  // `symbol`, with the name, date-time group and location at both ends.
  void ConstructObstacleLine(const Construction& c, const wchar_t* symbol);
  void ConstructObstacleBelt(const Construction& c);
  void ConstructAbatis(const Construction& c);
  void ConstructMineCluster(const Construction& c);
  void ConstructTurnEffect(const Construction& c);
  void ConstructFixEffect(const Construction& c);
  void ConstructDisruptEffect(const Construction& c);
  void ConstructBlockEffect(const Construction& c);
  // Two lines parallel to the first segment at the third point's distance; "ORP" dashes both, "ORS" the right.
  void ConstructBlock(const Construction& c, const wchar_t* readiness);
  void ConstructExecutedBlock(const Construction& c);

  void ConstructDitchUnderConstruction(const Construction& c) { ConstructObstacleLine(c, L"G*MPOADU"); }
  void ConstructDitch(const Construction& c) { ConstructObstacleLine(c, L"G*MPOADC"); }
  void ConstructMinedDitch(const Construction& c);
  void ConstructWall(const Construction& c);
  void ConstructLine(const Construction& c) { ConstructObstacleLine(c, L"G*MPOGL"); }
  void ConstructWire(const Construction& c) { ConstructObstacleLine(c, L"G*MPOWU"); }
  void ConstructSingleFence(const Construction& c) { ConstructObstacleLine(c, L"G*MPOWS"); }
  void ConstructDoubleFence(const Construction& c) { ConstructObstacleLine(c, L"G*MPOWD"); }
  void ConstructApronFence(const Construction& c) { ConstructObstacleLine(c, L"G*MPOWA"); }
  void ConstructLowWire(const Construction& c) { ConstructObstacleLine(c, L"G*MPOWL"); }
  void ConstructHighWire(const Construction& c) { ConstructObstacleLine(c, L"G*MPOWH"); }
  void ConstructSingleConcertina(const Construction& c) { ConstructObstacleLine(c, L"G*MPOWCS"); }
  void ConstructDoubleConcertina(const Construction& c) { ConstructObstacleLine(c, L"G*MPOWCD"); }
  void ConstructTripleConcertina(const Construction& c) { ConstructObstacleLine(c, L"G*MPOWCT"); }
  void ConstructPlannedBlock(const Construction& c) { ConstructBlock(c, L"ORP"); }
  void ConstructSafeBlock(const Construction& c) { ConstructBlock(c, L"ORS"); }
  void ConstructArmedBlock(const Construction& c) { ConstructBlock(c, L"ORA"); }

  // The texts stacked from `at` along `guide` (turned to read upright), 0.25 text sizes off: before `at` for
  // a start, beyond it for an `end`; `forward` is the justification of a guide that reads left to right.
  void Stack(const Construction& c, std::initializer_list<BSTR> texts, IPoint* at, ILine* guide,
             quolTextJustifyEnum forward, bool end) const;
  // The name, date-time group and location before the first segment's start and beyond the last one's end;
  // nothing for a shape without segments.
  void AddEndLabels(const Construction& c) const;
};
