#include "tacticalrenderers/mspoints/MSPoints2525B.h"

#include <cmath>
#include <vector>

#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryConstructions.h"
#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "typelib/GraphicInterfaces.h"

extern const std::string_view kMSPoints2525BCatalogue;

using shapes::XY;

namespace {

const FamilySpec kMSPoints2525BSpec{&CLSID_MSPoints2525B,
                                    L"Mobility-Survivability Point Graphics (2525B)",
                                    L"Mobility/survivability points.  Compliant with 2525B",
                                    L"vexoMarvenn.MSPoints2525B",
                                    "vexoMarvenn.TacticalPoints",
                                    vexoGeometryPoint,
                                    kMSPoints2525BCatalogue,
                                    false,
                                    false,
                                    false,
                                    true};

constexpr double kTrapWidth = 3, kTrapHeight = 1.5, kRoof = 2.5;  // sizes
constexpr double kRoofFrom = 0.15, kRoofTo = 0.85;                // of the ellipse
constexpr double kFortHalf = 1.25, kFortTick = 1;                 // sizes
constexpr double kEarthworkHalf = 1.5, kBarHalf = 2;              // sizes
constexpr double kTrapTextOffset = 1.75, kFortTextOffset = 2, kEarthworkTextOffset = 2.5;  // sizes
constexpr double kEngineerText = 1.2, kDeconText = 1.0;

XY At(IGeometry* shape) { return shapes::CoordsOf(IPointPtr(Required(shape))); }

CComPtr<IGeometry> SquareAbout(XY at, double half) {
  CComPtr<IGeometryCollection> square = NewObject<IGeometryCollection>(CLSID_Polygon);
  shapes::AddRingOf(square, {shapes::NewPoint(at.x - half, at.y - half), shapes::NewPoint(at.x - half, at.y + half),
                             shapes::NewPoint(at.x + half, at.y + half), shapes::NewPoint(at.x + half, at.y - half),
                             shapes::NewPoint(at.x - half, at.y - half)});
  return shapes::AsGeometry(square);
}

bool Planned(BSTR symbolId) { return SysStringLen(symbolId) > 3 && symbolId[3] == L'A'; }

}  // namespace

MSPoints2525B::MSPoints2525B() : FamilyRenderer(kMSPoints2525BSpec) {}

void MSPoints2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<MSPoints2525B> kDispatch[] = {
      {L"NEB---", &MSPoints2525B::ConstructBioEvent},
      {L"NEC---", &MSPoints2525B::ConstructChemEvent},
      {L"NDP---", &MSPoints2525B::ConstructDeconUnspecified},
      {L"NDA---", &MSPoints2525B::ConstructDeconAlternate},
      {L"NDT---", &MSPoints2525B::ConstructDeconTroops},
      {L"NDE---", &MSPoints2525B::ConstructDeconEquipment},
      {L"NDB---", &MSPoints2525B::ConstructDeconBoth},
      {L"NDO---", &MSPoints2525B::ConstructDeconOperational},
      {L"NDD---", &MSPoints2525B::ConstructDeconThorough},
      {L"OAOF--", &MSPoints2525B::ConstructFixed},
      {L"OAOM--", &MSPoints2525B::ConstructMoveable},
      {L"OAOP--", &MSPoints2525B::ConstructPrefab},
      {L"OB----", &MSPoints2525B::ConstructBoobyTrap},
      {L"BCP---", &MSPoints2525B::ConstructEngineerPoint},
      {L"SE----", &MSPoints2525B::ConstructEarthwork},
      {L"SF----", &MSPoints2525B::ConstructFort},
      {L"SS----", &MSPoints2525B::ConstructSurfaceShelter},
      {L"SU----", &MSPoints2525B::ConstructUndergroundShelter},
      {L"NZ----", &MSPoints2525B::ConstructDetonation},
      {L"NF----", &MSPoints2525B::ConstructFallout},
  };
  platform::ThrowIfFailed(Required(c.graphic)->put_Size(m_dSize));
  DispatchByCode(*this, kDispatch, function, c);
}

CComBSTR MSPoints2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                         IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "MP");
}

CComPtr<IGeometry> MSPoints2525B::SampleGeometry(IGraphicDef*, IEnvelope*, IPoint* location) {
  return shapes::AsGeometry(shapes::CopyXY(Required(location)));
}

void MSPoints2525B::ShowDirection(const Construction& c, bool labelled) const {
  IFeaturePtr feature(c.source);
  ITacticalElementPtr element(c.source);
  IDirectionAwarePtr aware(c.graphic);
  if (!aware) return;
  if (labelled) {
    platform::ThrowIfFailed(aware->put_Location(c.texts.location));
    platform::ThrowIfFailed(aware->put_TextSize(m_dProjectedTextSize));
  }
  RendererHelper::ShowDirectionOfMovement(aware, m_ipFieldSet, feature, feature ? nullptr : element);
}

void MSPoints2525B::ConstructBioEvent(const Construction& c) {
  RendererHelper::ConstructBIOPoint(m_ipTextFactory, IPointPtr(c.shape), m_dProjectedSize, c.symbolId, c.parts,
                                    c.texts.name, c.texts.dtg, c.texts.info, c.texts.info1, c.texts.location,
                                    c.symbols, m_dProjectedTextSize);
  ShowDirection(c, true);
}

void MSPoints2525B::ConstructChemEvent(const Construction& c) {
  RendererHelper::ConstructCHEMPoint(m_ipTextFactory, IPointPtr(c.shape), m_dProjectedSize, c.symbolId, c.parts,
                                     c.texts.name, c.texts.dtg, c.texts.info, c.texts.info1, c.texts.location,
                                     c.symbols, m_dProjectedTextSize);
  ShowDirection(c, true);
}

void MSPoints2525B::ConstructDetonation(const Construction& c) {
  RendererHelper::ConstructNukePoint(m_ipTextFactory, IPointPtr(c.shape), m_dProjectedSize, c.symbolId, c.parts,
                                     c.texts.name, c.texts.dtg, c.texts.info, c.texts.info1, c.texts.location,
                                     c.texts.type, c.texts.quantity, CComBSTR(L"NZ"), c.symbols, m_dProjectedTextSize);
  ShowDirection(c, true);
}

void MSPoints2525B::ConstructFallout(const Construction& c) {
  RendererHelper::ConstructNukePoint(m_ipTextFactory, IPointPtr(c.shape), m_dProjectedSize, c.symbolId, c.parts,
                                     c.texts.name, c.texts.dtg, c.texts.info, c.texts.info1, c.texts.location,
                                     c.texts.type, c.texts.quantity, CComBSTR(L"NF"), c.symbols, m_dProjectedTextSize);
  ShowDirection(c, false);
}

void MSPoints2525B::ConstructFixed(const Construction& c) {
  const SymbolHelper::GreenForBlack green;
  RendererHelper::ConstructFixed(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg, m_sLocation,
                                 m_dProjectedSize, m_dProjectedTextSize, m_ipTextFactory);
}

void MSPoints2525B::ConstructMoveable(const Construction& c) {
  const SymbolHelper::GreenForBlack green;
  RendererHelper::ConstructMoveable(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg, m_sLocation,
                                    m_dProjectedSize, m_dProjectedTextSize, m_ipTextFactory);
}

void MSPoints2525B::ConstructPrefab(const Construction& c) {
  const SymbolHelper::GreenForBlack green;
  RendererHelper::ConstructPrefab(c.shape, c.symbolId, c.parts, c.symbols, c.texts.name, c.texts.dtg, m_sLocation,
                                  m_dProjectedSize, m_dProjectedTextSize, m_ipTextFactory);
}

void MSPoints2525B::ConstructBoobyTrap(const Construction& c) {
  const SymbolHelper::GreenForBlack green;
  const double s = m_dProjectedSize;
  const XY at = At(c.shape);
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  CComPtr<IPolyline> ellipse = RendererHelper::ConstructEllipseOutline(shapes::NewPoint(at), kTrapWidth * s,
                                                                       kTrapHeight * s);
  shapes::AppendShape(c.parts, c.symbols, ellipse, line);
  const auto along = [&](double ratio) {
    CComPtr<IPoint> point = NewObject<IPoint>(CLSID_Point);
    platform::ThrowIfFailed(IConstructPointPtr(point.p)->ConstructAlong(ICurvePtr(ellipse.p), vexoNoExtension, ratio,
                                                                        VARIANT_TRUE));
    return shapes::CoordsOf(point);
  };
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf({{along(kRoofFrom), {at.x, at.y + kRoof * s}, along(kRoofTo)}}),
                      line);
  RendererHelper::ConstructPointText2(m_ipTextFactory, c.shape, c.symbolId, c.parts, c.texts.name, c.texts.dtg,
                                      m_sLocation, c.symbols, s, kTrapTextOffset, m_dProjectedTextSize);
}

void MSPoints2525B::ConstructEngineerPoint(const Construction& c) {
  const CComBSTR text(L"ERP");
  const BSTR inner[] = {text};
  RendererHelper::ConstructActionPoint(c.shape, c.symbolId, c.parts, c.symbols, m_dProjectedSize, c.texts.name,
                                       m_sLocation, c.texts.dtg, c.texts.dtg1, text, c.texts.info, kEngineerText,
                                       m_ipTextFactory, inner, 1, m_dProjectedTextSize);
}

void MSPoints2525B::ConstructDecon(const Construction& c, const wchar_t* variant) {
  const CComBSTR text(L"DCN"), second(variant);
  const BSTR inner[] = {text, second};
  RendererHelper::ConstructActionPoint(c.shape, c.symbolId, c.parts, c.symbols, m_dProjectedSize, c.texts.name,
                                       m_sLocation, c.texts.dtg, c.texts.dtg1, text, c.texts.info, kDeconText,
                                       m_ipTextFactory, inner, 2, m_dProjectedTextSize);
}

// The fort, earthwork and shelters write the information where the others write the location.
void MSPoints2525B::ConstructFort(const Construction& c) {
  const double s = m_dProjectedSize;
  const XY at = At(c.shape);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const bool planned = Planned(c.symbolId);
  shapes::AppendShape(c.parts, c.symbols, SquareAbout(at, kFortHalf * s),
                      planned ? SymbolHelper::MakeDashedOutlinedFillSymbol(affiliation)
                              : SymbolHelper::MakeOutlinedFillSymbol(affiliation));
  const double corner = kFortHalf * s, tick = kFortTick * s / std::sqrt(2.0);
  std::vector<std::vector<XY>> ticks;
  for (const XY diagonal : {XY{-1, -1}, XY{-1, 1}, XY{1, 1}, XY{1, -1}})
    ticks.push_back({at + corner * diagonal, at + (corner + tick) * diagonal});
  shapes::AppendShape(c.parts, c.symbols, shapes::PolylineOf(ticks), shapes::ArrowLine(c.symbolId));
  RendererHelper::ConstructPointText3(m_ipTextFactory, c.shape, c.symbolId, c.parts, c.texts.name, c.texts.dtg,
                                      c.texts.dtg1, c.texts.info, c.symbols, s, kFortTextOffset, m_dProjectedTextSize);
}

void MSPoints2525B::ConstructEarthwork(const Construction& c) {
  const double s = m_dProjectedSize;
  shapes::AppendShape(c.parts, c.symbols, SquareAbout(At(c.shape), kEarthworkHalf * s),
                      SymbolHelper::MakeSimpleFillSymbol(shapes::AffiliationOf(c.symbolId)));
  RendererHelper::ConstructPointText3(m_ipTextFactory, c.shape, c.symbolId, c.parts, c.texts.name, c.texts.dtg,
                                      c.texts.dtg1, c.texts.info, c.symbols, s, kEarthworkTextOffset,
                                      m_dProjectedTextSize);
}

void MSPoints2525B::ConstructSurfaceShelter(const Construction& c) { ConstructShelter(c, true); }
void MSPoints2525B::ConstructUndergroundShelter(const Construction& c) { ConstructShelter(c, false); }

void MSPoints2525B::ConstructShelter(const Construction& c, bool surface) {
  const CComPtr<ILineSymbol> line = shapes::ArrowLine(c.symbolId);
  ConstructEarthwork(c);
  const double s = m_dProjectedSize;
  const XY at = At(c.shape), base{at.x, at.y + (surface ? -1 : 1) * kEarthworkHalf * s};
  shapes::AppendShape(c.parts, c.symbols,
                      shapes::PolylineOf({{{base.x - kBarHalf * s, base.y}, {base.x + kBarHalf * s, base.y}}}), line);
}
