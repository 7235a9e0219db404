// METOCPoints2525B: the 49 atmospheric point graphics of the meteorological category (scheme "W", affiliation
// "A"): pressure centres, turbulence, icing, the wind barb, flight rules, cloud coverage, precipitation,
// storms, storm systems and obstructions to visibility, each a glyph of fixed colours about the point in
// symbol sizes. The wind barb needs its speed and direction: a feature's class must have both fields, an
// element both values. The renderer's glyphs are its own but the wind barb, which it shares with the weather
// symbols of RendererHelper (without the name label).
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class METOCPoints2525B
    : public FamilyRenderer<METOCPoints2525B, &CLSID_METOCPoints2525B, IMETOCPoints2525B, &IID_IMETOCPoints2525B, 212> {
 public:
  METOCPoints2525B();

  // The shared acceptance, then the wind barb's speed and direction (status 14 without them).
  STDMETHOD(CanRenderFeature)(IFeature* feature, VARIANT_BOOL* canRender) override;
  STDMETHOD(CanRenderTacticalElement)(ITacticalElement* element, VARIANT_BOOL* canRender) override;

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // The affiliation must be the atmosphere's "A".
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;
  // "W", affiliation, "--", code, "-----".
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  // Pressure centres, fog, turbulence, smoke, dust devil, blowing snow, icing, coverage, sand and dust storm
  // (METOCPointsGlyphs.cpp).
  void ConstructLowPressure(const Construction& c);
  void ConstructHighPressure(const Construction& c);
  void ConstructFog(const Construction& c);
  void ConstructFreezingFog(const Construction& c);
  void ConstructTurbulence(const Construction& c);
  void ConstructSmoke(const Construction& c);
  void ConstructDustDevil(const Construction& c);
  void ConstructBlowingSnow(const Construction& c);
  void ConstructIcing(const Construction& c);
  void ConstructMixedIcing(const Construction& c);
  void ConstructCoverage(const Construction& c);
  void ConstructSand(const Construction& c);
  void ConstructDustStorm(const Construction& c);
  // The S curve and its arrow: upward, closed and filled for blowing sand, rightward and open for the storm.
  void ConstructSandCurve(const Construction& c, bool blowing);
  // Storms, storm systems, precipitation, the wind barb, flight rules and haze (METOCPointsWeather.cpp).
  void ConstructStorm(const Construction& c);
  void ConstructStormSystem(const Construction& c);
  void ConstructPrecipitation(const Construction& c);
  void ConstructWindBarb(const Construction& c);
  void ConstructFlightRule(const Construction& c);
  void ConstructHaze(const Construction& c);

  // Whether the wind barb's speed and direction are there; sets status 14 when not.
  bool HasWind(IFeature* feature, ITacticalElement* element);
};
