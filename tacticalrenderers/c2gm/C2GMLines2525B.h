// C2GMLines2525B: the command-and-control and general-manoeuvre lines on polylines: the labelled control
// lines (final coordination line, release line, limit of advance, line of departure, of departure and
// contact, probable line of deployment), holding line and bridgehead as phase lines, the dummy line and the
// FEBA's vertex marks, the limited access area as a box on a leader, the infiltration lane of Bezier edges,
// the ambush, the principal direction of fire, the air corridor, routes and flight route, and the search
// area's line form.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class C2GMLines2525B
    : public FamilyRenderer<C2GMLines2525B, &CLSID_C2GMLines2525B, IC2GMLines2525B, &IID_IC2GMLines2525B, 117> {
 public:
  C2GMLines2525B();

  // A polyline of one cubic Bezier segment between the line's ends, S-shaped: its inner control points lie
  // a quarter of the length to the right of the point at 0.2 and to the left of the point at 0.45.
  static CComPtr<IGeometry> ConvertLineToBezier(ILine* ipSeedLine);
  // The opposite direction in degrees as text ("90" gives "270", "180" gives "0"); empty when the text is
  // not a number.
  static CComBSTR ReverseDirection(BSTR direction);

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;

 private:
  void ConstructLine(const Construction& c, BSTR symbolId, const wchar_t* type);
  void ConstructFEBA(const Construction& c);
  void ConstructDummyLine(const Construction& c);
  void ConstructPDF(const Construction& c);
  void ConstructAirCorridor(const Construction& c);
  void ConstructRoute(const Construction& c, const wchar_t* abbreviation);
  void ConstructSAAFR(const Construction& c);
  void ConstructInfiltration(const Construction& c);
  void ConstructSearchArea(const Construction& c);
  void ConstructLimited(const Construction& c);
  void ConstructAmbush(const Construction& c);
  void ConstructPhaseLine(const Construction& c, const wchar_t* suffix);

  // The side lines 1.5 sizes either side of a two-point line, after its shortened centre line when asked.
  void AddCorridorLines(const Construction& c, ILineSymbol* line, bool centre) const;
  // Texts along the middle of the first segment, the first raised by `yOffset` text sizes.
  void AddMiddleLabels(const Construction& c, std::initializer_list<BSTR> lines, double yOffset,
                       double spacing) const;
};
