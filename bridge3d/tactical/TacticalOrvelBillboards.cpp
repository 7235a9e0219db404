// TacticalOrvel's point graphics as billboards: a labelled billboard at the graphic's position whose texture is
// the graphic's 2D symbol, drawn once per image key by the layer's renderer into a square bitmap kept in the
// bridge's picture cache, as large on the globe as the layer's map draws it, with the layer's transparency,
// visibility, callout and the graphic's direction.
#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "bridge3d/tactical/OrvelFrame.h"
#include "bridge3d/helpers/PungereHelfen.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "bridge3d/helpers/GlobeScale.h"
#include "bridge3d/helpers/LabelsAloneBillboard.h"
#include "bridge3d/helpers/PlainBitmap.h"
#include "bridge3d/helpers/SICHelfen.h"
#include "bridge3d/tactical/TacticalOrvel.h"
#include "host/carto/LayerInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComBSTR.h"
#include "platform/Resources.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DirectionFigure.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/LayerInterfaces.h"

namespace quolddd {

namespace {

constexpr wchar_t kTacticalOrvelBillboardsSource[] = L"./TacticalOrvelBillboards";

// The picture's background, the texture's transparent colour.
constexpr LONG kBackground = 254;
constexpr LONG kSmallestImage = 128;
// The smallest side of a picture drawn at the size it is shown at.
constexpr LONG kSmallestShownImage = 16;
// How far the scale of a view may stand off by rounding, as a share of it.
constexpr double kScaleRounding = 1e-9;
// A graphic without a size is drawn at this one for its picture.
constexpr double kSizelessDrawingSize = 50.0;
// A picture holds its drawing with this share of its side to spare, for the strokes along the drawing's edges.
constexpr double kPictureMargin = 1.1;
// A billboard's labels are a fifth of its side high: one holding labels is at least five text sizes across,
// so that they read as large as on the map.
constexpr double kSidePerTextSize = 5.0;
// Texts within this share of a height of each other stand on one billboard.
constexpr double kSameHeight = 0.05;
// The picture of a billboard of labels alone, in the picture cache.
constexpr wchar_t kBlankKey[] = L"(labels alone)";
constexpr LONG kBlankSide = 16;
// The element's shape: only its identifier matters.
constexpr double kElementCoordinate = 1.0;
constexpr WORD kPlaceholderBitmap = 201;

// The largest power of two not above the size, at least 128.
LONG ImageSide(LONG requested) {
  if (requested < kSmallestImage) {
    Logger::Debug(L"Invalid QUOL Image Size: %d; substituting 128.", static_cast<int>(requested));
    requested = kSmallestImage;
  }
  LONG side = kSmallestImage;
  while (side * 2 <= requested && side * 2 > side) side *= 2;
  return side;
}

}  // namespace

CComPtr<ITacticalElement> TacticalOrvel::MakeTacticalElement(const std::wstring& symbolId) {
  try {
    CComPtr<IPoint> point(Create<IPoint>(CLSID_Point));
    point->PutCoords(kElementCoordinate, kElementCoordinate);
    CComPtr<ITacticalElement> element(Create<ITacticalElement>(CLSID_TacticalElement));
    Check(element->put_MessageString(CComBSTR(symbolId.c_str())));
    Check(element->putref_Shape(QueryOrRaise<IGeometry>(point)));
    return element;
  } catch (...) {
    LogException(kTacticalOrvelBillboardsSource, __LINE__);
    return nullptr;
  }
}

CComPtr<ITacticalGraphicRenderer> TacticalOrvel::GetTGRenderer(ITacticalElement* element) {
  try {
    CComPtr<ICacheRendererCollection> renderers =
        QueryOrNull<ICacheRendererCollection>(m_LayerSettings.LookupSettings(m_LayerIdString));
    LONG count = 0;
    if (renderers) renderers->get_RendererCount(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<ICacheRenderer> renderer;
      renderers->Renderer(i, &renderer);
      CComPtr<ITacticalGraphicRenderer> tactical = QueryOrNull<ITacticalGraphicRenderer>(renderer);
      if (!tactical) continue;
      VARIANT_BOOL accepts = VARIANT_FALSE;
      tactical->CanRenderTacticalElement(element, &accepts);
      if (accepts == VARIANT_TRUE) return tactical;
    }
    Logger::Warning(L"Cannot get a renderer for the tactical element...");
  } catch (...) {
    LogException(kTacticalOrvelBillboardsSource, __LINE__);
  }
  return nullptr;
}

OLE_HANDLE TacticalOrvel::GetQUOLImage(ITacticalElement* element, VARIANT_BOOL usesAffiliationColor, double TextSize,
                                    LONG QuolImageSize, const std::wstring& key, ITacticalGraphicRenderer* renderer,
                                    double LabelSize) {
  try {
    if (OLE_HANDLE cached = m_ImageTable->LookupImage(key)) {
      Logger::Debug(L"Using cached image for hash key = %ls", key.c_str());
      return cached;
    }
    if (!renderer) {
      Logger::Warning(L"No QUOL renderer for hash key: %ls...", key.c_str());
      const OLE_HANDLE placeholder = static_cast<OLE_HANDLE>(reinterpret_cast<uintptr_t>(
          LoadImageW(platform::ThisModule().GetResourceInstance(), MAKEINTRESOURCEW(kPlaceholderBitmap), IMAGE_BITMAP,
                     0, 0, LR_CREATEDIBSECTION)));
      m_ImageTable->AddImage(key, placeholder);
      return placeholder;
    }
    renderer->put_UsesAffiliationColor(usesAffiliationColor);
    if (TextSize > 0.0) renderer->put_TextSize(TextSize);
    CComPtr<ICachedGraphic> graphic;
    Check(renderer->GraphicByTacticalElement(m_SimpleDisplay, element, &graphic));
    if (!graphic) throw ComError{E_POINTER};
    CComPtr<IRgbColor> background(Create<IRgbColor>(CLSID_RgbColor));
    background->put_Red(kBackground);
    background->put_Green(kBackground);
    background->put_Blue(kBackground);
    LONG side = ImageSide(QuolImageSize);
    double size = 0.0;
    graphic->get_Size(&size);
    if (!(size > 0.0)) {
      graphic->put_Size(kSizelessDrawingSize);
      graphic->Refresh(m_SimpleDisplay);
    }
    // The square about the drawing, with room for its strokes and for labels of the text size.
    CComPtr<IEnvelope> bounds(Create<IEnvelope>(CLSID_Envelope));
    IEnvelope* into = bounds;
    graphic->QueryBounds(m_SimpleDisplay, &into);
    double width = 0.0, height = 0.0;
    bounds->get_Width(&width);
    bounds->get_Height(&height);
    const double drawn = std::max(width, height);
    const double shown = drawn > 0.0 ? std::max(kPictureMargin * drawn, kSidePerTextSize * LabelSize) : 0.0;
    // Shown smaller than the image size, the picture is drawn at the side it is shown at (its size is in
    // degrees): squeezed by the texture, its lines stood thinner and fainter than the map draws them.
    // A picture held by labels of the text size is a whole number of pixels by construction: the rounding
    // of the scale's last digits does not make it a pixel larger.
    const double shownPixels = size > 0.0 ? shown * PixelsPerDegreeAtMiddle(m_Viewer) : 0.0;
    const double wholePixels = std::ceil(shownPixels * (1 - kScaleRounding));
    if (shownPixels > 0.0 && wholePixels < side) side = std::max(kSmallestShownImage, static_cast<LONG>(wholePixels));
    OLE_HANDLE bitmap = 0;
    ORVEL_LOGGED(kTacticalOrvelBillboardsSource,
                 QueryOrRaise<ICreateBitmap>(graphic)->DrawToDIB(nullptr, side, side, shown > 0.0 ? shown / drawn : 1.0,
                                                                 QueryOrRaise<IColor>(background), &bitmap));
    if (!(size > 0.0)) {
      graphic->put_Size(size);
      graphic->Refresh(m_SimpleDisplay);
    } else if (bitmap && shown > 0.0) {
      m_PictureSides[key] = shown;
    }
    // The table keeps the picture alone, not the surface it was drawn on, without the pale fringe that the
    // smoothing of its edges against the background leaves once the background turns clear.
    if (bitmap) bitmap = UnfringedPictureInstead(static_cast<HBITMAP>(bitmap), RGB(kBackground, kBackground, kBackground));
    m_ImageTable->AddImage(key, bitmap);
    Logger::Debug(L"Adding cached image for hash key = %ls", key.c_str());
    return bitmap;
  } catch (...) {
    LogException(kTacticalOrvelBillboardsSource, __LINE__);
    return 0;
  }
}

CComPtr<ILabeledBillboard3D> TacticalOrvel::MakeLabelBillboard(IGraphic3D* billboard, double side) {
  try {
    // Its picture: the background alone, which the texture leaves out.
    OLE_HANDLE blank = m_ImageTable->LookupImage(kBlankKey);
    if (!blank) {
      HBITMAP made = BlankPicture(kBlankSide, kBackground);
      if (!made) throw ComError{E_OUTOFMEMORY};
      blank = static_cast<OLE_HANDLE>(made);
      m_ImageTable->AddImage(kBlankKey, blank);
    }
    return LabelsAloneBillboard(
        billboard, side, HalvoManager::GetTextureMaterial(kBlankKey, blank, kBackground, kBackground, kBackground));
  } catch (...) {
    LogException(kTacticalOrvelBillboardsSource, __LINE__);
    return nullptr;
  }
}

bool TacticalOrvel::MiddleOfDrawing(ITacticalGraphic* graphic, double* east, double* north) {
  try {
    CComPtr<ICachedGraphic> cached = QueryOrRaise<ICachedGraphic>(graphic);
    CComPtr<IGeometry> geometry;
    cached->get_Geometry(&geometry);
    CComPtr<IPoint> place = QueryOrNull<IPoint>(geometry);
    CComPtr<IEnvelope> bounds(Create<IEnvelope>(CLSID_Envelope));
    IEnvelope* into = bounds;
    VARIANT_BOOL empty = VARIANT_TRUE;
    if (!place || FAILED(cached->QueryBounds(m_SimpleDisplay, &into)) || FAILED(bounds->get_IsEmpty(&empty)) ||
        empty != VARIANT_FALSE)
      return false;
    double x = 0.0, y = 0.0, xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
    place->QueryCoords(&x, &y);
    bounds->QueryCoords(&xMin, &yMin, &xMax, &yMax);
    *east = 0.5 * (xMin + xMax) - x;
    *north = 0.5 * (yMin + yMax) - y;
    return std::isfinite(*east) && std::isfinite(*north);
  } catch (...) {
    LogException(kTacticalOrvelBillboardsSource, __LINE__);
    return false;
  }
}

double TacticalOrvel::PictureSide(const std::wstring& key) const {
  const auto found = m_PictureSides.find(key);
  return found == m_PictureSides.end() ? 0.0 : found->second;
}

void TacticalOrvel::GetQUOLLatLonAltM(ITacticalGraphic* graphic, double* Lat, double* Lon, double* AltM) {
  Logger::Debug(L"Entering GetQUOLLatLonAltM...");
  double latitude = 0.0, longitude = 0.0, altitude = 0.0;
  try {
    CComPtr<IGeometry> geometry;
    ORVEL_LOGGED(kTacticalOrvelBillboardsSource, QueryOrRaise<ICachedGraphic>(graphic)->get_Geometry(&geometry));
    geometry = PungereHelfen::Proselytize(geometry);
    CComPtr<IPoint> point = QueryOrNull<IPoint>(geometry);
    VARIANT_BOOL empty = VARIANT_TRUE;
    if (point) point->get_IsEmpty(&empty);
    if (point && empty != VARIANT_TRUE) {
      ORVEL_LOGGED(kTacticalOrvelBillboardsSource, point->QueryCoords(&longitude, &latitude));
      ORVEL_LOGGED(kTacticalOrvelBillboardsSource, point->get_Z(&altitude));
    }
    if (std::isnan(altitude)) altitude = 0.0;
  } catch (...) {
    LogException(kTacticalOrvelBillboardsSource, __LINE__);
    latitude = longitude = altitude = 0.0;
  }
  if (Lat) *Lat = latitude;
  if (Lon) *Lon = longitude;
  if (AltM) *AltM = altitude;
  Logger::Debug(L"Exiting GetQUOLLatLonAltM...");
}

void TacticalOrvel::AddHalvoBillboard(ITacticalGraphic* graphic, IGroupGraphic3D* group) {
  Logger::Debug(L"Entering AddHalvoBillboard...");
  if (!graphic) {
    Logger::Debug(L"Exiting AddHalvoBillboard...");
    return;
  }
  try {
    CComBSTR uid;
    graphic->get_UID(&uid);
    std::wstring symbolId;
    if (CComPtr<ITacticalGraphic2> graphic2 = QueryOrNull<ITacticalGraphic2>(graphic)) {
      CComBSTR text;
      graphic2->get_SymbolID(&text);
      if (text && text[0]) symbolId = Text(text);
    }
    CComPtr<ITacticalElement> element = MakeTacticalElement(symbolId);
    CComPtr<I3DSettings> settings = m_LayerSettings.LookupSettings(m_LayerIdString);
    if (!settings) throw ComError{E_POINTER};
    double transpercent = 0.0;
    if (CComPtr<ILayerEffects> effects = QueryOrNull<ILayerEffects>(settings)) {
      SHORT value = 0;
      effects->get_Transparency(&value);
      transpercent = value;
    }
    const VARIANT_BOOL usesAffiliationColor = LookupQUOLUsesAffiliationColor(settings);
    const double layerSize = LookupQUOLLayerSize(settings);
    const double textSize = LookupQUOLTextSize(settings);
    LONG imageSize = 0;
    settings->get_QuolImageSize(&imageSize);
    CComPtr<ITacticalGraphicRenderer> renderer = GetTGRenderer(element);
    // A picture is drawn for the sizes it shows.
    wchar_t sizes[64];
    std::swprintf(sizes, std::size(sizes), L"_%.9g_%.9g", layerSize, textSize);
    const std::wstring key = SICHelfen::HashSIC(symbolId, usesAffiliationColor, renderer) + sizes;
    const OLE_HANDLE picture = GetQUOLImage(element, usesAffiliationColor, textSize, imageSize, key, renderer, textSize);
    const double pictureSide = PictureSide(key);
    const double size = kGlobePerDegree * (pictureSide > 0.0 ? pictureSide : layerSize);
    double latitude = 0.0, longitude = 0.0, altitude = 0.0;
    GetQUOLLatLonAltM(graphic, &latitude, &longitude, &altitude);
    double elevation = 0.0;
    settings->get_DefaultElevationMeters(&elevation);
    const bool visible = GetQUOLLayerVisibility(settings);
    LONG red = 0, green = 0, blue = 0;
    GetQUOLTextRGB(graphic, &red, &green, &blue);
    VARIANT_BOOL callouts = VARIANT_FALSE;
    settings->get_EnableCallouts(&callouts);
    CComPtr<ISimpleLineSymbol> calloutSymbol;
    settings->get_CalloutLineSymbol(&calloutSymbol);

    // The picture is centred on the middle of the graphic's drawing: the billboard stands there, off the
    // graphic's place as the map draws it (a contact point's box above the foot of its stem); its callout
    // leads from it to the graphic's place and down to the ground there. A billboard standing on the ground
    // has none: the picture shows the place itself, and the callout would be a line across it that the map
    // does not draw (a contact point's from the middle of its box down to the foot of its stem).
    const bool lifted = altitude != 0.0 || elevation != 0.0;
    CComPtr<IPoint> place(Create<IPoint>(CLSID_Point));
    place->PutCoords(longitude, latitude);
    place->put_Z(altitude);
    CComPtr<IPoint> middle(Create<IPoint>(CLSID_Point));
    middle->PutCoords(longitude, latitude);
    middle->put_Z(altitude);
    double east = 0.0, north = 0.0;
    if (MiddleOfDrawing(graphic, &east, &north)) {
      const double across = std::cos(latitude * kGlobePerDegree);
      if (across > 0.0) middle->PutCoords(longitude + east / across, latitude + north);
    }
    CComPtr<IRgbColor> labelColour(Create<IRgbColor>(CLSID_RgbColor));
    labelColour->put_Red(red);
    labelColour->put_Green(green);
    labelColour->put_Blue(blue);

    CComPtr<ILabeledBillboard3D> billboard(Create<ILabeledBillboard3D>(CLSID_LabeledBillboard3D));
    CComPtr<IBillboard3D> asBillboard = QueryOrRaise<IBillboard3D>(billboard);
    CComPtr<ICallout3D> callout = QueryOrRaise<ICallout3D>(asBillboard);
    CComPtr<IGraphic3D> asGraphic = QueryOrRaise<IGraphic3D>(asBillboard);
    billboard->putref_Font(HalvoManager::GetDefaultBillboardFont());
    billboard->putref_FontColor(labelColour);
    asBillboard->PutSize(size, size);
    callout->put_EnableCallout(lifted ? callouts : VARIANT_FALSE);
    callout->putref_CalloutAnchorLocation(place);
    callout->putref_CalloutLineSymbol(calloutSymbol);
    asGraphic->put_UID(uid);
    asGraphic->put_Name(uid);
    asGraphic->put_Transparency(static_cast<LONG>((100.0 - transpercent) * 255.0 / 100.0));
    asGraphic->put_Visible(visible ? VARIANT_TRUE : VARIANT_FALSE);
    asGraphic->putref_Centroid(middle);
    asGraphic->put_ThresholdElevation(elevation);
    asGraphic->putref_Material(
        HalvoManager::GetTextureMaterial(key, picture, kBackground, kBackground, kBackground));
    // Texts of another height than the billboard's labels (a fifth of its side) stand on billboards of their
    // own, five of their heights across, which show nothing but them.
    const double labelHeight = (pictureSide > 0.0 ? pictureSide : layerSize) / kSidePerTextSize;
    std::vector<std::pair<double, CComPtr<ILabeledBillboard3D>>> boards;
    auto boardFor = [&](double height) -> ILabeledBillboard3D* {
      if (!(height > 0.0) || !std::isfinite(height) || std::abs(height - labelHeight) <= kSameHeight * labelHeight)
        return billboard;
      for (const auto& [made, board] : boards)
        if (std::abs(height - made) <= kSameHeight * made) return board;
      boards.emplace_back(height, MakeLabelBillboard(asGraphic, kGlobePerDegree * kSidePerTextSize * height));
      return boards.back().second;
    };
    AddLabelsToHalvoBillboard(billboard, graphic, size, symbolId, boardFor);
    const double direction = GetTacticalDirection(graphic);
    if (direction != kNoDirection) {
      // As the map draws an event's direction: its figure in the graphic's size, from its place (under a
      // location text, a stem of text sizes below it), off the billboard's middle by the drawing's.
      const DirectionFigure figure = DirectionFigure::OfEvent();
      double graphicSize = 0.0, textHeight = 0.0;
      CComBSTR location;
      CComPtr<ICachedGraphic> cached = QueryOrNull<ICachedGraphic>(graphic);
      if (!cached || FAILED(cached->get_Size(&graphicSize)) || !(graphicSize > 0.0) || !std::isfinite(graphicSize))
        graphicSize = layerSize;
      CComPtr<IDirectionAware> aware = QueryOrNull<IDirectionAware>(graphic);
      if (aware && SUCCEEDED(aware->get_Location(&location)) && location.Length() > 0)
        aware->get_TextSize(&textHeight);
      callout->put_WindVaneAzimuth(direction);
      callout->put_WindVaneSize(kGlobePerDegree * graphicSize);
      if (CComPtr<IWindVaneOrigin3D> origin = QueryOrNull<IWindVaneOrigin3D>(asBillboard)) {
        origin->PutWindVaneOrigin(-kGlobePerDegree * east,
                                  -kGlobePerDegree * (north + DirectionFigure::kEventDropBelowLocation * textHeight));
        origin->PutWindVaneFigure(figure.staff, figure.arrow, figure.barb);
      }
    }
    if (group) {
      group->AddGraphic(asGraphic);
      for (const auto& made : boards)
        if (made.second) group->AddGraphic(QueryOrRaise<IGraphic3D>(made.second));
    }
  } catch (...) {
    LogException(kTacticalOrvelBillboardsSource, __LINE__);
  }
  Logger::Debug(L"Exiting AddHalvoBillboard...");
}

}  // namespace quolddd
