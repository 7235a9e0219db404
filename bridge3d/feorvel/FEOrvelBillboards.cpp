// FEOrvel: one labelled billboard per force-element graphic, textured with its symbol, at its geographic
// place, with the layer's size, opacity, callout and threshold elevation, the element's visibility at the
// globe's scale, its labels, its sensor and its direction vane.
#include <cmath>

#include "bridge3d/feorvel/FEOrvel.h"
#include "bridge3d/halvo/HalvoManager.h"
#include "bridge3d/helpers/LabelsAloneBillboard.h"
#include "bridge3d/helpers/PungereHelfen.h"
#include "bridge3d/helpers/SICHelfen.h"
#include "host/carto/LayerInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/ole/OleFont.h"
#include "typelib/DirectionFigure.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/LayerInterfaces.h"
#include "typelib/Logger.h"
#include "typelib/RendererInterfaces.h"

namespace quolddd {

namespace {

constexpr wchar_t kFEOrvelBillboardsSource[] = L"./FEOrvelBillboards";
constexpr double kRatioSizeFactor = 0.05;
constexpr double kAbsoluteSizeFactor = 0.03;
constexpr double kSmallestSize = 0.004;
constexpr double kUnreadableSize = 1.0;
constexpr double kNoDirection = -999.0;
constexpr double kWindVaneShare = 0.5;
// The background of the symbol pictures, transparent in their textures.
constexpr LONG kTextureKey = 254;
// The picture of a billboard of labels alone.
constexpr wchar_t kLabelsAloneKey[] = L"(unit labels alone)";
constexpr LONG kLabelsAloneSide = 16;

using IFontDispPtr = ComSmartPtr<IFontDisp>;
using IFontPtr = ComSmartPtr<IFont>;

}  // namespace

void FEOrvel::AddHalvoBillboard(const std::wstring& layerName, IFEGraphic* graphic, IGroupGraphic3D* group) {
  if (!graphic) return;
  try {
    Logger::Debug(L"Entering AddHalvoBillboard...");
    // A graphic left to be built again (given a field-name set of its own, a style) is built before anything
    // is read of it, so that its labels are those its feature gives, as the map draws them.
    VARIANT_BOOL dirty = VARIANT_FALSE;
    if (ICachedGraphicPtr cached{graphic}; SUCCEEDED(cached->get_IsDirty(&dirty)) && dirty == VARIANT_TRUE)
      cached->Refresh(m_SimpleDisplay);
    CComBSTR uid;
    graphic->get_UID(&uid);
    const std::wstring key = SICHelfen::HashSIC(graphic);
    if (key.empty()) {
      Logger::Warning(L"Skipping due to invalid SIC...");
      return;
    }
    I3DSettingsPtr settings(m_LayerSettings.LookupSettings(layerName).p);
    const double transpercent = m_LayerSettings.LookupTranspercent(layerName);
    const double size = LookupQUOLLayerSize(layerName);
    // The picture is drawn once per key and kept by its texture alone.
    CComPtr<IMaterial3D> material = HalvoManager::LookupTextureMaterial(key);
    if (!material)
      material = HalvoManager::AdoptTextureMaterial(key, GetQUOLBitmap(settings, graphic, &key), kTextureKey, kTextureKey,
                                                    kTextureKey);
    double lat = 0, lon = 0, alt = 0;
    GetQUOLLatLonAltM(graphic, &lat, &lon, &alt);
    double elevation = 0;
    settings->get_DefaultElevationMeters(&elevation);
    const bool visible = GetQUOLLayerVisibility(layerName, graphic);
    LONG red = 0, green = 0, blue = 0;
    GetQUOLTextRGB(graphic, &red, &green, &blue);
    VARIANT_BOOL callouts = VARIANT_FALSE;
    settings->get_EnableCallouts(&callouts);
    ISimpleLineSymbolPtr calloutLine;
    settings->get_CalloutLineSymbol(&calloutLine);

    IPointPtr point = Create<IPoint>(CLSID_Point);
    point->PutCoords(lon, lat);
    point->put_Z(alt);
    IRgbColorPtr colour = Create<IRgbColor>(CLSID_RgbColor);
    colour->put_Red(red);
    colour->put_Green(green);
    colour->put_Blue(blue);

    ILabeledBillboard3DPtr billboard = Create<ILabeledBillboard3D>(CLSID_LabeledBillboard3D);
    IBillboard3DPtr board(billboard);
    ICallout3DPtr callout(billboard);
    IGraphic3DPtr billboardGraphic(billboard);

    IFEGraphicStylePtr style;
    graphic->get_Style(&style);
    ITextSymbolPtr textSymbol;
    style->get_TextSymbol(&textSymbol);
    IFontDispPtr fontDisp;
    textSymbol->get_Font(&fontDisp);
    IFontPtr font(fontDisp);
    if (!font) platform::ThrowComError(E_POINTER);
    billboard->putref_Font(HalvoManager::LookupBillboardFont(font));
    billboard->putref_FontColor(colour);

    // The billboard holds the picture as large as the map draws its frame; its labels and vane keep the layer's
    // size.
    const double share = PictureShare(graphic, nullptr, &key);
    if (share != 1) m_BillboardShares[Text(uid)] = share;
    else m_BillboardShares.erase(Text(uid));
    board->PutSize(share * size, share * size);
    callout->put_EnableCallout(callouts);
    callout->putref_CalloutAnchorLocation(point);
    callout->putref_CalloutLineSymbol(calloutLine);
    billboardGraphic->put_UID(uid);
    billboardGraphic->put_Name(uid);
    billboardGraphic->put_Transparency(OpacityOf(transpercent));
    billboardGraphic->put_Visible(visible ? VARIANT_TRUE : VARIANT_FALSE);
    billboardGraphic->putref_Centroid(point);
    billboardGraphic->put_ThresholdElevation(elevation);
    billboardGraphic->putref_Material(material);
    // Units stand over the tactical graphics at their place, as the map draws them over every graphic.
    if (IBillboardStandsOver3DPtr standing{billboard}) standing->put_StandsOver(VARIANT_TRUE);
    // A billboard's labels are a fifth of its side high: those of a billboard of another size than the layer's
    // (a headquarters', a hostile diamond's) stand on one of the layer's size at the same place, which shows
    // nothing but them, so that every unit's labels are as high as a friendly unit's.
    // A headquarters' frame stands off the foot of its staff, where its billboard stands: its labels stand
    // about the frame, and its direction starts from the frame's middle, as the map draws them.
    double frameX = 0, frameY = 0;
    CComPtr<IEnvelope> square;
    if (share != 1) SquareAboutStaffFoot(graphic, &square, &frameX, &frameY);
    CComPtr<ILabeledBillboard3D> labelsAlone;
    if (share != 1) {
      labelsAlone = LabelsAloneBillboard(billboardGraphic, size, LabelsAloneMaterial());
      // Its callout, drawn over the billboard's, follows the layer's as the billboard's does.
      ICallout3DPtr aloneCallout(labelsAlone.p);
      aloneCallout->put_EnableCallout(callouts);
      aloneCallout->putref_CalloutAnchorLocation(point);
      aloneCallout->putref_CalloutLineSymbol(calloutLine);
      AddLabelsToHalvoBillboard(labelsAlone, graphic, size, frameX * size, frameY * size);
      // A unit without labels needs none.
      CComPtr<IArray> labels;
      LONG count = 0;
      if (SUCCEEDED(labelsAlone->get_Labels(&labels)) && labels) labels->get_Count(&count);
      if (count == 0) labelsAlone.Release();
    } else {
      AddLabelsToHalvoBillboard(billboard, graphic, size);
    }
    LookupAddFeatureFromGraphic(graphic);
    AddSensorToHalvoBillboard(billboard, graphic);
    const double direction = GetForceElementDirection(graphic);
    if (!(direction == kNoDirection)) {
      callout->put_WindVaneAzimuth(direction);
      callout->put_WindVaneSize(kWindVaneShare * size);
      if (IWindVaneOrigin3DPtr origin{billboard}) {
        origin->PutWindVaneOrigin(frameX * size, frameY * size);
        // The map's figure for the kind of unit: a ground unit's staff, none for an air or sea track.
        CComBSTR symbolId;
        graphic->get_SymbolID(&symbolId);
        const std::wstring sic = Text(symbolId);
        const std::wstring scheme = sic.substr(0, 1), dimension = sic.size() > 2 ? sic.substr(2, 1) : L"";
        const DirectionFigure figure = DirectionFigure::OfUnit(scheme.c_str(), dimension.c_str(), false);
        origin->PutWindVaneFigure(figure.staff, figure.arrow, figure.barb);
      }
    }
    IGroupGraphic3DPtr(group)->AddGraphic(billboardGraphic);
    if (labelsAlone) IGroupGraphic3DPtr(group)->AddGraphic(CComQIPtr<IGraphic3D>(labelsAlone));
    Logger::Debug(L"Exiting AddHalvoBillboard...");
  } catch (...) {
    LogException(kFEOrvelBillboardsSource, __LINE__);
  }
}

CComPtr<IMaterial3D> FEOrvel::LabelsAloneMaterial() {
  CComPtr<IMaterial3D> material = HalvoManager::LookupTextureMaterial(kLabelsAloneKey);
  if (!material)
    material = HalvoManager::AdoptTextureMaterial(
        kLabelsAloneKey, static_cast<OLE_HANDLE>(BlankPicture(kLabelsAloneSide, kTextureKey)), kTextureKey,
        kTextureKey, kTextureKey);
  return material;
}

double FEOrvel::LookupQUOLLayerSize(const std::wstring& layerName) {
  try {
    IForceElementLayerPtr layer(m_LayerSettings.LookupSettings(layerName).p);
    double size = 0;
    layer->get_Size(&size);
    if (!(size > 0)) {
      Logger::Warning(L"Could not get size from ForceElementLayer: %ls... using default...", layerName.c_str());
      return kSmallestSize;
    }
    VARIANT_BOOL ratio = VARIANT_FALSE;
    layer->get_SizeIsRatio(&ratio);
    m_EnableScaleSizing = ratio == VARIANT_TRUE;
    return (m_EnableScaleSizing ? kRatioSizeFactor : kAbsoluteSizeFactor) * size;
  } catch (...) {
    LogException(kFEOrvelBillboardsSource, __LINE__);
    return kUnreadableSize;
  }
}

void FEOrvel::GetQUOLLatLonAltM(IFEGraphic* graphic, double* lat, double* lon, double* altM) {
  try {
    Logger::Debug(L"Entering GetQUOLLatLonAltM...");
    double latitude = 0, longitude = 0, altitude = 0;
    IGeometryPtr geometry;
    LogComError(ICachedGraphicPtr(graphic)->get_Geometry(&geometry), kFEOrvelBillboardsSource, __LINE__);
    CComPtr<IGeometry> geographic = PungereHelfen::Proselytize(geometry);
    IPointPtr point(geographic.p);
    VARIANT_BOOL empty = VARIANT_TRUE;
    if (point) point->get_IsEmpty(&empty);
    if (point && empty == VARIANT_FALSE) {
      LogComError(point->QueryCoords(&longitude, &latitude), kFEOrvelBillboardsSource, __LINE__);
      LogComError(point->get_Z(&altitude), kFEOrvelBillboardsSource, __LINE__);
      if (std::isnan(altitude)) altitude = 0;
    }
    *lat = latitude;
    *lon = longitude;
    *altM = altitude;
    Logger::Debug(L"Exiting GetQUOLLatLonAltM...");
  } catch (...) {
    LogException(kFEOrvelBillboardsSource, __LINE__);
  }
}

bool FEOrvel::GetQUOLLayerVisibility(const std::wstring& layerName, IFEGraphic* graphic) {
  try {
    Logger::Debug(L"Entering GetQUOLLayerVisibility...");
    CComPtr<I3DSettings> settings = m_LayerSettings.LookupSettings(layerName);
    ILayerPtr layer(settings.p);
    VARIANT_BOOL shown = VARIANT_FALSE;
    layer->get_Visible(&shown);
    bool visible = shown == VARIANT_TRUE && m_LayerSettings.LookupParentVisibility(layerName);
    if (IFeatureGraphicPtr{graphic}) {
      CComPtr<IFeature> feature = LookupAddFeatureFromGraphic(graphic);
      IScaleFilterManagerPtr filters(settings.p);
      VARIANT_BOOL enabled = VARIANT_FALSE;
      if (feature && filters) filters->get_IsEnabled(&enabled);
      if (enabled == VARIANT_TRUE) {
        double ratio = 0;
        GetGlobeScaleRatio(&ratio);
        IScaleFilterPtr filter;
        VARIANT_BOOL accepted = VARIANT_TRUE;
        filters->IsVisible(feature, ratio, &filter, &accepted);
        visible = visible && accepted != VARIANT_FALSE;
      }
    }
    Logger::Debug(L"Exiting GetQUOLLayerVisibility...");
    return visible;
  } catch (...) {
    LogException(kFEOrvelBillboardsSource, __LINE__);
    return true;
  }
}

double FEOrvel::GetForceElementDirection(IFEGraphic* graphic) {
  try {
    Logger::Debug(L"Entering GetForceElementDirection...");
    double direction = kNoDirection;
    IDirectionAwarePtr aware(graphic);
    VARIANT_BOOL shows = VARIANT_FALSE;
    aware->get_ShowDirection(&shows);
    if (shows == VARIANT_TRUE) aware->get_Direction(&direction);
    Logger::Debug(L"Exiting GetForceElementDirection...");
    return direction;
  } catch (...) {
    LogException(kFEOrvelBillboardsSource, __LINE__);
    return kNoDirection;
  }
}

}  // namespace quolddd
