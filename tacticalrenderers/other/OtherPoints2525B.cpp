/*
 * Draws small fixed figures at a map point and sets labels beside them. The figures are constant
 * tables of vertices, in symbol sizes about the point. Construct picks a method by function code,
 * that method picks a table or assembles one from shared parts, and Draw scales the result and
 * adds the labels. Each method also hands Draw the distances at which the labels start, so a
 * figure and its factors belong together: a figure widened without its factor runs into the text.
 */
#include "tacticalrenderers/other/OtherPoints2525B.h"

#include "tacticalrenderers/framework/HostObjects.h"

// The extern is needed because a const at namespace scope is private to its source file by
// default; without it this line would define a separate, empty view.
extern const std::string_view kOtherPoints2525BCatalogue;

namespace {

using shapes::FigureInk;
using shapes::FigurePath;
using shapes::PointFigure;

const FamilySpec kOtherPoints2525BSpec{&CLSID_OtherPoints2525B,
                                       L"Other Point Graphics (2525B)",
                                       L"Point graphics from the Other category of MIL-STD 2525B.",
                                       L"vexoMarvenn.OtherPoints2525B",
                                       "vexoMarvenn.TacticalPoints",
                                       vexoGeometryPoint,
                                       kOtherPoints2525BCatalogue};

// The widest figure using this factor is the fix zigzag, which reaches 1.9, so 2.0 leaves a tenth
// of a size before the text.
constexpr double kLabelFactor = 2.0;         // most figures' labels, in sizes beside the point
constexpr double kAnomalyLabelFactor = 1.4;
constexpr double kFishLeftFactor = 0.2;      // the fish's nose is on the point
constexpr double kFishRightFactor = 3.6;

// The sea surface of the emergency points.
const FigurePath kWave{{{-1.8, 0}, {-1.2, 0.6}, {-0.6, 0}, {0, 0.6}, {0.6, 0}, {1.2, 0.6}, {1.8, 0}}};

// The second stroke is the first one lowered by 0.5, so move both together to keep them parallel.
const PointFigure kAnomaly{
    {FigureInk::StatusLine,
     {{{{-1.2, 0}, {-0.8, 0.5}, {0, -0.5}, {0.8, 0.5}, {1.2, 0}}},
      {{{-1.2, -0.5}, {-0.8, 0}, {0, -1}, {0.8, 0}, {1.2, -0.5}}}}}};

// The body starts at 0.85 while the head ends at 0.8, which leaves a thin slit between the two
// fills. The tail ends at 3.2, hence the right label factor of 3.6.
const PointFigure kMarineLife{
    {FigureInk::Fill,
     {{{{0, 0}, {0.8, 0.6}, {0.8, -0.6}, {0, 0}}},
      {{{0.85, 0.6}, {2.4, 0}, {0.85, -0.6}, {0.85, 0.6}}},
      {{{2.4, 0}, {3.2, 0.3}, {3.2, -0.3}, {2.4, 0}}}}}};

// Repeats its first vertex at the end, so it is closed whether it is filled or drawn as an
// outline.
const FigurePath kMound{{{-1.8, 0}, {-1.3, 1}, {-0.9, 0.3}, {0, 2.4}, {0.6, 0.3}, {1.2, 1.4}, {1.8, 0}, {-1.8, 0}}};

const PointFigure kOilRig{
    {FigureInk::StatusLine,
     {{{{-1.8, -1}, {-1.8, 0}, {1.8, 0}}},
      {{{1.5, 0}, {1.5, -1}}},
      {{{0.9, 0}, {0.9, -1}}},
      {{{-1.2, 0}, {-1.2, 1.2}}}}},
    {FigureInk::Fill, {{{{-1.2, 0}, {-1.2, 0.5}, {-0.6, 0.5}, {-0.6, 0}, {-1.2, 0}}}}}};

const PointFigure kIceberg{
    {FigureInk::StatusLine, {{{{-1.8, 0}, {1.8, 0}}}}},
    {FigureInk::Fill,
     {{{{-1.2, 0}, {0, 1.4}, {1.2, 0}, {1, -0.6}, {0.7, -0.2}, {0, -1}, {-0.7, -0.2}, {-1, -0.6}, {-1.2, 0}}}}}};

// The horns start at the middles of the body's upper slanted edges and of its top.
const PointFigure kSeaMineLike{
    {FigureInk::StatusLine,
     {{{{-0.55, 0.55}, {-1, 1}}}, {{{0, 0.8}, {0, 1.4}}}, {{{0.55, 0.55}, {1, 1}}}}},
    {FigureInk::Fill,
     {{{{-0.8, -0.3}, {-0.8, 0.3}, {-0.3, 0.8}, {0.3, 0.8}, {0.8, 0.3}, {0.8, -0.3}, {0.3, -0.8}, {-0.3, -0.8},
        {-0.8, -0.3}}}}}};

// The hull's underside lies on the wave: at x = -0.2 the wave is 0.4 high, and both pass through
// (0, 0.6) and (0.6, 0). The mast starts at (0.2, 1.2), on the hull's long edge where x + y = 1.4.
// Moving kWave opens gaps here and in the next two figures.
const PointFigure kDistressedVessel{
    {FigureInk::StatusLine, {kWave, {{{0.2, 1.2}, {1.2, 2.2}}}}},
    {FigureInk::Fill, {{{{-0.2, 0.4}, {-0.8, 1}, {-0.8, 2.2}, {1, 0.4}, {0.6, 0}, {0, 0.6}, {-0.2, 0.4}}}}}};

// The neck joins the wave's crest at 0.6 to the head's flat bottom at 1. Each arm's lower end sits
// on the wave, for example (-1.5, 0.3) and (-1.3, 0.5).
const PointFigure kPersonInWater{
    {FigureInk::StatusLine, {kWave, {{{0, 0.6}, {0, 1}}}}},
    {FigureInk::Fill,
     {{{{-1.3, 0.5}, {-1.5, 0.3}, {-1.6, 0.5}, {-1.6, 1.2}, {-1.4, 1.2}, {-1.4, 0.6}, {-1.3, 0.5}}},
      {{{1.3, 0.5}, {1.4, 0.6}, {1.4, 1.2}, {1.6, 1.2}, {1.6, 0.5}, {1.5, 0.3}, {1.3, 0.5}}},
      {{{-0.2, 1}, {-0.6, 1.4}, {-0.6, 1.8}, {-0.2, 2.2}, {0.2, 2.2}, {0.6, 1.8}, {0.6, 1.4}, {0.2, 1}, {-0.2, 1}}}}}};

// The lower edge follows the wave from (-0.8, 0.2) through (-0.6, 0) and (0, 0.6) to (0.4, 0.2).
const PointFigure kDitchedAircraft{
    {FigureInk::StatusLine, {kWave}},
    {FigureInk::Fill,
     {{{{-0.8, 0.2}, {0.6, 1.6}, {0.2, 2}, {0.5, 2.3}, {1.2, 1.8}, {0.4, 0.2}, {0, 0.6}, {-0.6, 0}, {-0.8, 0.2}}}}}};

// A bare list of paths, not a whole figure, so that ConstructFix can add a further path to the
// same piece.
const std::vector<FigurePath> kFixStar{
    {{{0, 1.5}, {0, -1.5}}}, {{{1.8, 1.5}, {-1.8, -1.5}}}, {{{-1.8, 1.5}, {1.8, -1.5}}}};
const FigurePath kFixZigZag{{{-1.9, 0.25}, {-1.3, -0.25}, {-1.1, 0.25}, {-0.5, -0.25}, {-0.3, 0.25},
                             {0.3, -0.25}, {0.5, 0.25}, {1.1, -0.25}, {1.3, 0.25}, {1.9, -0.25}}};
const FigurePath kFixEllipse{{}, {1.4, 0.2}};

// A hull bar crossed by a mast and a rib either side.
const FigurePath kWreckOutline{{{0.1, 0.1},   {0.8, 0.1},   {0.8, 0.4},   {1, 0.4},     {1, 0.1},     {1.4, 0.1},
                                {1.4, -0.1},  {1, -0.1},    {1, -0.4},    {0.8, -0.4},  {0.8, -0.1},  {0.1, -0.1},
                                {0.1, -0.7},  {-0.1, -0.7}, {-0.1, -0.1}, {-0.8, -0.1}, {-0.8, -0.4}, {-1, -0.4},
                                {-1, -0.1},   {-1.4, -0.1}, {-1.4, 0.1},  {-1, 0.1},    {-1, 0.4},    {-0.8, 0.4},
                                {-0.8, 0.1},  {-0.1, 0.1},  {-0.1, 0.7},  {0.1, 0.7},   {0.1, 0.1}}};
// Has no vertices, just a pair of extents; 1.5 and 0.75 exceed the outline's reach of 1.4 sideways
// and 0.7 up and down.
const FigurePath kWreckDanger{{}, {1.5, 0.75}};

}  // namespace

OtherPoints2525B::OtherPoints2525B() : FamilyRenderer(kOtherPoints2525BSpec) {}

void OtherPoints2525B::Construct(const std::wstring& function, const Construction& c) {
  // The table sits inside the method because the entries name private members, which code outside
  // the class cannot do. An entry holds just a member pointer, so kinds that need an extra
  // argument go through one-line wrappers.
  static const DispatchEntry<OtherPoints2525B> kDispatch[] = {
      {L"ED----", &OtherPoints2525B::ConstructDitchedAircraft},
      {L"EP----", &OtherPoints2525B::ConstructPersoninWater},
      {L"EV----", &OtherPoints2525B::ConstructDistressedVessel},
      {L"HM----", &OtherPoints2525B::ConstructSeaMineLike},
      {L"HI----", &OtherPoints2525B::ConstructIceberg},
      {L"HO----", &OtherPoints2525B::ConstructOilRig},
      {L"SB----", &OtherPoints2525B::ConstructBottomReturnSB},
      {L"SBM---", &OtherPoints2525B::ConstructBottomReturnSBM},
      {L"SBN---", &OtherPoints2525B::ConstructBottomReturnSBN},
      {L"SBW---", &OtherPoints2525B::ConstructWreckSafe},
      {L"SBWD--", &OtherPoints2525B::ConstructWreckDangerous},
      {L"SM----", &OtherPoints2525B::ConstructMarineLife},
      {L"SS----", &OtherPoints2525B::ConstructAnomaly},
      {L"FA----", &OtherPoints2525B::ConstructFixFA},
      {L"FE----", &OtherPoints2525B::ConstructFixFE},
      {L"FO----", &OtherPoints2525B::ConstructFixFO},
  };
  DispatchByCode(*this, kDispatch, function, c);
}

CComBSTR OtherPoints2525B::SampleIdentifier(quol2525BAffiliationsEnum affiliation, quol2525BEchelonsEnum echelon,
                                            IGraphicDef* definition) {
  // The last argument joins two letters: O for the category and P for the present status.
  return GetMessageString(affiliation, echelon, definition, "OP");
}

CComPtr<IGeometry> OtherPoints2525B::SampleGeometry(IGraphicDef*, IEnvelope*, IPoint* location) {
  return shapes::AsGeometry(shapes::CopyXY(Required(location)));
}

void OtherPoints2525B::Draw(const Construction& c, const PointFigure& figure, double leftFactor,
                            double rightFactor) {
  // Two checks for two failures: the inner one catches a null shape, the outer one a shape that is
  // not a point, for which the converted pointer is null. Both come before anything is added.
  IPointPtr at(Required(c.shape));
  shapes::AddPointFigure(c, Required(at), m_dProjectedSize, figure);
  // The order is name, date-time group, information, location; a swapped pair would still compile
  // and land on the wrong side. The factors count symbol sizes, not text sizes: at a projected
  // size of 50, a factor of 2 is 100 map units.
  RendererHelper::ConstructPointText4(m_ipTextFactory, c.shape, c.symbolId, c.parts, c.texts.name, c.texts.dtg,
                                      c.texts.info, c.texts.location, c.symbols, m_dProjectedSize, leftFactor,
                                      rightFactor, m_dProjectedTextSize);
}

void OtherPoints2525B::ConstructAnomaly(const Construction& c) {
  Draw(c, kAnomaly, kAnomalyLabelFactor, kAnomalyLabelFactor);
}

void OtherPoints2525B::ConstructMarineLife(const Construction& c) {
  Draw(c, kMarineLife, kFishLeftFactor, kFishRightFactor);
}

void OtherPoints2525B::ConstructBottomReturn(const Construction& c, const wchar_t* id) {
  // The man-made installation is the mound's outline only.
  const FigureInk ink = std::wstring_view(id) == L"SBM" ? FigureInk::Outline : FigureInk::Fill;
  // The temporary figure lives until Draw returns, which is long enough for the reference
  // parameter.
  Draw(c, {{ink, {kMound}}}, kLabelFactor, kLabelFactor);
}

void OtherPoints2525B::ConstructOilRig(const Construction& c) { Draw(c, kOilRig, kLabelFactor, kLabelFactor); }

void OtherPoints2525B::ConstructIceberg(const Construction& c) { Draw(c, kIceberg, kLabelFactor, kLabelFactor); }

void OtherPoints2525B::ConstructSeaMineLike(const Construction& c) {
  Draw(c, kSeaMineLike, kLabelFactor, kLabelFactor);
}

void OtherPoints2525B::ConstructDistressedVessel(const Construction& c) {
  Draw(c, kDistressedVessel, kLabelFactor, kLabelFactor);
}

void OtherPoints2525B::ConstructPersoninWater(const Construction& c) {
  Draw(c, kPersonInWater, kLabelFactor, kLabelFactor);
}

void OtherPoints2525B::ConstructDitchedAircraft(const Construction& c) {
  Draw(c, kDitchedAircraft, kLabelFactor, kLabelFactor);
}

void OtherPoints2525B::ConstructFix(const Construction& c, const wchar_t* id) {
  // Copies the star, so the push_back calls below leave the shared table as it is. Kind FA matches
  // neither test and stays a plain star.
  shapes::FigurePiece lines{FigureInk::StatusLine, kFixStar};
  const std::wstring_view kind(id);
  if (kind == L"FE") lines.paths.push_back(kFixZigZag);
  if (kind == L"FO") lines.paths.push_back(kFixEllipse);
  Draw(c, {lines}, kLabelFactor, kLabelFactor);
}

void OtherPoints2525B::ConstructWreck(const Construction& c, bool isDangerous) {
  PointFigure wreck{{FigureInk::Fill, {kWreckOutline}}};
  // The ring needs a piece of its own because a piece has a single ink, and the wreck itself is
  // filled.
  if (isDangerous) wreck.push_back({FigureInk::DottedLine, {kWreckDanger}});
  Draw(c, wreck, kLabelFactor, kLabelFactor);
}
