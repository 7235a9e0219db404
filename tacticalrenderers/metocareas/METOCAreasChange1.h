// METOCAreasChange1: the meteorological and oceanographic areas, 85 polygons of scheme "W" in any category:
// bounded weather areas, tropical storm wind areas, hydrographic, port and danger areas, bioluminescence,
// beach slope, mine-warfare bottom descriptors, limits and structures. Most are the shared coloured fills,
// outlines and dotted boundaries; the anchorage, MVFR, dotted-filled, foul-ground, kelp, depth, fish-stake,
// icing, centred-circle and storm-wind areas are built here.
#pragma once

#include "platform/ole/OleFont.h"
#include "tacticalrenderers/framework/FamilyFrame.h"
#include "typelib/TacticalRendererClassIds.h"

class METOCAreasChange1 : public FamilyRenderer<METOCAreasChange1, &CLSID_METOCAreasChange1, IMETOCAreasChange1,
                                                &IID_IMETOCAreasChange1, 221> {
 public:
  METOCAreasChange1();

  // The marker fonts, made by the first area that needs them and kept.
  static constexpr const wchar_t* kMarkerFace = L"VEXO Default Marker";
  static constexpr const wchar_t* kFoulGroundFace = L"Arial";

  // A row of the areas drawn by the shared fills, outlines and dotted boundaries.
  struct Row;

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  // A square of 0.2 W by 0.2 H about the location; for the storm wind areas a ring ending at the location.
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* referenceBounds, IPoint* location) override;
  // "W", the affiliation's letter, "--", the code, "-----".
  CComBSTR SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                            IGraphicDef* definition) override;

 private:
  // The rows drawn by the shared fills, outlines and dotted boundaries (and dotted fills), in their order.
  void DrawRow(const Row& row, const Construction& c);

  void ConstructTropicalStormWindArea(const Construction& c);
  void ConstructMVFRArea(const Construction& c);
  void ConstructIcingArea(const Construction& c);
  void ConstructFishStakesArea(const Construction& c);
  void ConstructDepthArea(const Construction& c);
  void ConstructAnchorArea(const Construction& c);
  void ConstructFoulGroundArea(const Construction& c);
  void ConstructKelpArea(const Construction& c);
  void ConstructTrainingArea(const Construction& c);

  // The polygon filled with marker characters of the colour; the solid outline with the name when the font
  // cannot be had.
  void ConstructColorDottedFilledArea(const Construction& c, LONG R, LONG G, LONG B, bool isOutlined);
  void AddCharacterFill(const Construction& c, IFontDisp* font, LONG code, LONG R, LONG G, LONG B,
                        bool isOutlined) const;
  // One fish-stake mark: a box 2 s by s about the centre with a stake s long from its top's middle.
  static void ConstructFishStakesSymbol(IPoint* ipCenter, double Size, IGeometryCollection* pGeometryCollection,
                                        IArray* pSymbolSet);
  // A magenta ring of radius `size` about the centroid with the text 1.5 size high inside, always as glyphs.
  static void ConstructCenteredCircleWithText(IGeometry* pShape, IGeometryCollection* pGeometryCollection,
                                              IArray* pSymbolSet, BSTR text, double size);

  CComPtr<IFontDisp> m_ipFontDispArial;
  CComPtr<IFontDisp> m_ipFontDispMarker;
};
