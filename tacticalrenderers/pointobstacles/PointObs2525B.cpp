/*
 * Draws mines and static minefields from a single point. Construct sends each mine code through a
 * wrapper that names its kind to ConstructMine, which adds a disc, the lines found for that name,
 * an arrow for the directional kind and two blocks of text. The minefield goes to a shared helper
 * instead, and its rectangle is then read back from the parts list to letter a hostile one. Sizes
 * are factors of the projected symbol size, while text height has its own projected size.
 */
#include "tacticalrenderers/pointobstacles/PointObs2525B.h"

#include <cmath>
#include <string>
#include <vector>

#include "host/geometry/GeometryInterfaces.h"
#include "tacticalrenderers/framework/GraphicShortfall.h"
#include "tacticalrenderers/framework/HostObjects.h"
#include "tacticalrenderers/framework/SymbolHelper.h"
#include "tacticalrenderers/shapes/AttackArrowParts.h"
#include "tacticalrenderers/shapes/PointSketch.h"

extern const std::string_view kPointObs2525BCatalogue;

namespace {

const FamilySpec kPointObs2525BSpec{&CLSID_PointObs2525B,
                                    L"Point Obstacle Graphics (2525B)",
                                    L"Obstacles defined as point features, drawn in black.",
                                    L"vexoMarvenn.PointObs2525B",
                                    "vexoMarvenn.TacticalPoints",
                                    vexoGeometryPoint,
                                    kPointObs2525BCatalogue,
                                    false,
                                    false,
                                    true};

// At a projected size of 40 the disc has radius 20 and the arrow's tip lies 70 from the centre, 50
// of it outside the disc.
constexpr double kMineBodyRadius = 0.5, kMineArrowLength = 1.75, kMineArrowHead = 0.5;  // sizes
// The directional mine's right block starts at 2.0 because its arrow can reach 1.75 to the right,
// past the usual 1.0.
constexpr double kMineRightBlock = 1.0, kMineDirectionalRightBlock = 2.0, kMineLeftBlock = 1.2,
                 kMineBlockRise = 1.0;  // sizes

// The kind's lines as (a, b) offsets in sizes.
struct MineKindLines {
  // Compared by its text with the name ConstructMine receives, so it must be spelled exactly as in
  // the header's wrappers.
  const wchar_t* kind;
  std::vector<std::pair<double, double>> vertices;
};
// Kinds without a row, such as ATMine and UnspecifiedMine, get no lines and differ by the disc's
// fill alone.
const MineKindLines kMineKindLines[] = {
    {L"ATHDMine", {{0, 0}, {0, -1.5}, {0.5, -1.25}}},
    {L"APMine", {{-0.75, 0.75}, {0, 0}, {0.75, 0.75}}},
    {L"ATWideMine", {{-1, 0}, {-0.5, -1}, {0, 0}, {0.5, -1}, {1, 0}}},
};

// An azimuth as whole degrees counter-clockwise from east, truncated, between -359 and 359.
int MineMathDegrees(double azimuth) {
  // 450 is 90 plus a full turn, which keeps the usual azimuths positive. Azimuth 0 gives 450 and
  // then 90 (north), 90 gives 360 and then 0 (east), and 45.5 gives 404.5, cut to 404 and then 44.
  const double turned = std::trunc(450 - azimuth);
  // The remainder is taken before the cast, so a large finite azimuth is first brought into int
  // range. fmod keeps the sign: azimuth 500 gives -50.
  return static_cast<int>(std::fmod(turned, 360.0));
}

}  // namespace

PointObs2525B::PointObs2525B() : FamilyRenderer(kPointObs2525BSpec) {}

void PointObs2525B::Construct(const std::wstring& function, const Construction& c) {
  static const DispatchEntry<PointObs2525B> kDispatch[] = {
      {L"OMU---", &PointObs2525B::ConstructUnspecifiedMine}, {L"OMT---", &PointObs2525B::ConstructAntitankMine},
      {L"OMD---", &PointObs2525B::ConstructHandlingMine},    {L"OME---", &PointObs2525B::ConstructDirectionalMine},
      {L"OMP---", &PointObs2525B::ConstructPersonnelMine},   {L"OMW---", &PointObs2525B::ConstructWideMine},
      {L"OFS---", &PointObs2525B::ConstructStaticMinefield},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

CComBSTR PointObs2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                         IGraphicDef* definition) {
  return GetMessageString(affiliation, echelon, definition, "MP");
}

CComPtr<IGeometry> PointObs2525B::SampleGeometry(IGraphicDef*, IEnvelope*, IPoint* location) {
  return shapes::AsGeometry(shapes::CopyXY(Required(location)));
}

void PointObs2525B::ConstructMine(const Construction& c, const wchar_t* kind) {
  const std::wstring name(kind);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  const PointSketch sketch(c.shape, m_dProjectedSize);
  const double s = m_dProjectedSize;
  CComPtr<IGeometryCollection> body = PointSketch::NewPolygon();
  PointSketch::AddSegments(body, {sketch.Circle(sketch.Anchor(), kMineBodyRadius, false)});
  // Both choices are wrapped as IUnknownPtr so that the conditional has a single type.
  c.Add(IGeometryPtr(body.p), name == L"UnspecifiedMine"
                                  ? IUnknownPtr(SymbolHelper::MakeOutlinedFillSymbol(affiliation).p)
                                  : IUnknownPtr(SymbolHelper::MakeSimpleFillSymbol(affiliation).p));
  // One line symbol serves the kind's lines, the arrow's shaft and its head.
  const IUnknownPtr line(SymbolHelper::MakeSimpleLineSymbol(affiliation).p);
  // The loop does not stop at a match, so a kind given two rows would have both drawn, each as a
  // separate polyline.
  for (const MineKindLines& lines : kMineKindLines) {
    if (name != lines.kind) continue;
    std::vector<shapes::XY> at;
    for (auto [a, b] : lines.vertices) at.push_back(shapes::CoordsOf(sketch.At(a, b)));
    c.Add(shapes::PolylineOf({at}), line);
  }
  const bool directional = name == L"ATDirMine";
  // The direction is an azimuth (north when it is empty); the arrow of one that is no number is left out.
  const FieldNumber azimuth = FieldNumber::Of(c.texts.direction);
  // Drawing goes on after the note: the disc is already added and the labels still follow.
  if (directional && azimuth.reading == FieldNumber::Reading::kNotANumber)
    GraphicShortfall::Note(L"The direction (Direction) is not a number; the mine's arrow is left out.");
  if (directional && azimuth.reading != FieldNumber::Reading::kNotANumber) {
    // The length is passed in sizes and the angle in degrees counter-clockwise from east, so an
    // azimuth must be converted first.
    const CComPtr<IPoint> tip = sketch.Polar(MineMathDegrees(azimuth.value), kMineArrowLength);
    c.Add(shapes::PolylineOf({{shapes::CoordsOf(sketch.Anchor()), shapes::CoordsOf(tip)}}), line);
    // This line runs from the tip back to the centre, the reverse of the shaft, so keep the order
    // of its ends. The head's length is in map units here, hence the factor s.
    c.Add(RendererHelper::ConstructArrowHead2(shapes::NewLine(tip, sketch.Anchor()), kMineArrowHead * s), line);
  }
  const double t = m_dProjectedTextSize;
  const BSTR location = m_sLocation;
  // These arrays hold plain BSTR pointers and own nothing; the strings belong to the construction
  // and the renderer, which outlast both calls.
  const BSTR right[] = {c.texts.name, location}, left[] = {c.texts.dtg, c.texts.dtg1};
  const double rightAt = directional ? kMineDirectionalRightBlock : kMineRightBlock;
  RendererHelper::ConstructStackedText(m_ipTextFactory, sketch.Anchor(), affiliation, c.parts, right, 2, c.symbols, t,
                                       0, 1, quolTextJustifyLeft, nullptr, VARIANT_FALSE, 0, rightAt, kMineBlockRise,
                                       s);
  // The negated offset and right justification make this block end beside the mine and grow away
  // from it, mirroring the right block.
  RendererHelper::ConstructStackedText(m_ipTextFactory, sketch.Anchor(), affiliation, c.parts, left, 2, c.symbols, t, 0,
                                       1, quolTextJustifyRight, nullptr, VARIANT_FALSE, 0, -kMineLeftBlock,
                                       kMineBlockRise, s);
}

// The rectangle of the type's mine fill with its labels; "ENY" along it for affiliation "H".
void PointObs2525B::ConstructStaticMinefield(const Construction& c) {
  // The count is taken before the helper appends, so it is the index of the first geometry added:
  // with 3 parts present, the rectangle is at index 3. Reading it afterwards would point past the
  // end.
  LONG before = 0;
  Required(c.parts)->get_GeometryCount(&before);
  RendererHelper::ConstructMinefieldRectangle(m_ipTextFactory, c.shape, c.symbolId, c.parts, c.symbols, c.texts.name,
                                              c.texts.dtg, c.texts.dtg1, c.texts.type, c.texts.info, m_sLocation,
                                              m_dProjectedSize, m_dProjectedTextSize);
  const CComBSTR affiliation = shapes::AffiliationOf(c.symbolId);
  // An empty BSTR may be a null pointer, which wstring's constructor must not get, so an empty
  // literal of length 0 stands in for it.
  if (std::wstring(affiliation.m_str ? affiliation.m_str : L"", affiliation.Length()) != L"H") return;
  IGeometryPtr rectangle;
  // A failed lookup throws here, before the lettering could be given a null rectangle.
  platform::ThrowIfFailed(c.parts->get_Geometry(before, &rectangle));
  RendererHelper::ConstructENY(ICurvePtr(rectangle), m_ipTextFactory, c.parts, c.symbols, affiliation,
                               m_dProjectedSize);
}
