// Test-only family renderers registered under the class identifiers of real families, each accepting a code
// or two from its catalogue table and drawing it with the framework's symbols: enough to run the all-graphics
// renderer's dispatch, union catalogue, identifier search, samples, settings, persistence and green variant.
//   StubPoints (Points2525B): a square of half the size around the point, outlined in the affiliation colour.
//   StubLines (Lines2525B), StubArrows (MultipointArrows), StubSwoops (SwoopArrows, only lines of three or more
//   vertices): the line in the affiliation colour, dashed for status "A"; the swoops draw it twice as wide.
//   StubAreas (Areas2525B): the outline in the affiliation colour.
//   StubObstacles (AreaObs2525B) and StubGreenObstacles (AreaObs2525BG, its green variant): the outline black.
#pragma once

#include "tacticalrenderers/framework/FamilyFrame.h"
#include "tacticalrenderers/framework/TacticalGraphicRendererBG.h"
#include "typelib/TacticalRendererClassIds.h"

class StubPoints : public FamilyRenderer<StubPoints, &CLSID_Points2525B, IPoints2525B, &IID_IPoints2525B, 114> {
 public:
  StubPoints();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* bounds, IPoint* location) override;

 private:
  void ConstructSquare(const Construction& c);
};

class StubLines : public FamilyRenderer<StubLines, &CLSID_Lines2525B, ILines2525B, &IID_ILines2525B, 110> {
 public:
  // The name of a phase line whose construction runs out of memory.
  static constexpr const wchar_t* kNoMemoryName = L"NO MEMORY";
  // The name of a phase line whose construction refuses its shape without a reason, as a construction does
  // that finds no segment where it needs one.
  static constexpr const wchar_t* kRefusedName = L"REFUSED";

  StubLines();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* bounds, IPoint* location) override;
};

class StubAreas : public FamilyRenderer<StubAreas, &CLSID_Areas2525B, IAreas2525B, &IID_IAreas2525B, 103> {
 public:
  StubAreas();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* bounds, IPoint* location) override;
};

class StubArrows
    : public FamilyRenderer<StubArrows, &CLSID_MultipointArrows, IMultipointArrows, &IID_IMultipointArrows, 111> {
 public:
  StubArrows();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* bounds, IPoint* location) override;
};

class StubSwoops : public FamilyRenderer<StubSwoops, &CLSID_SwoopArrows, ISwoopArrows, &IID_ISwoopArrows, 213> {
 public:
  StubSwoops();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* bounds, IPoint* location) override;
  bool AcceptsFurther(const std::string& symbolId, IGeometry* shape, quolRendererStatusEnum* status) override;
};

class StubObstacles
    : public FamilyRenderer<StubObstacles, &CLSID_AreaObs2525B, IAreaObs2525B, &IID_IAreaObs2525B, 101> {
 public:
  StubObstacles();

 protected:
  void Construct(const std::wstring& function, const Construction& c) override;
  CComPtr<IGeometry> SampleGeometry(IGraphicDef* definition, IEnvelope* bounds, IPoint* location) override;
};

class StubGreenObstacles : public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<StubGreenObstacles, &CLSID_AreaObs2525BG>,
                           public ISupportErrorInfoImpl<&IID_IAreaObs2525BG>,
                           public TacticalGraphicRendererBG,
                           public IAreaObs2525BG {
 public:
  DECLARE_REGISTRY_RESOURCEID(102)
  BEGIN_COM_MAP(StubGreenObstacles)
    COM_INTERFACE_ENTRY(IAreaObs2525BG)
    TACTICAL_RENDERER_INTERFACES()
  END_COM_MAP()
  StubGreenObstacles();
  STDMETHOD(GetClassID)(CLSID* clsid) override;
  STDMETHOD(get_ID)(IUID** id) override;
};
