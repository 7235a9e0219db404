#include "apps/quolmap/globe/GlobeLayers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "apps/common/ProgramRegistry.h"
#include "apps/quolmap/census/CensusLedger.h"
#include "apps/quolmap/census/TacticalLayerWatch.h"
#include "apps/quolmap/globe/SceneNotes.h"
#include "apps/quolmap/data/HostCalls.h"
#include "apps/quolmap/data/KindClauses.h"
#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/layers/GraphicLayers.h"
#include "apps/quolmap/layers/LayerSizes.h"
#include "apps/quolmap/map/MapProjection.h"
#include "apps/quolmap/map/PlacedFeatures.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/carto/HostCarto.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "host/globe/DrapeProjection.h"
#include "platform/Automation.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/Registry.h"
#include "platform/atl/ComBSTR.h"
#include "typelib/BridgeClassIds.h"
#include "typelib/CoreClassIds.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/HalvoSceneInterfaces.h"
#include "typelib/LayerInterfaces.h"

namespace quolmap {
namespace globelayers {

constexpr double kPointsPerInch = 72;
constexpr double kScreenDpi = 96.0;
// A radian of latitude in the metres of the globe's drape (its sphere's radius), and in degrees.
constexpr double kDrapeMetresPerRadian = hostglobe::DrapeProjection::kRadius;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// The 3D bridge makes a billboard's side this many times its layer's ratio of the view's height; a friendly
// frame, this many times the symbol size wide, fills this share of its billboard's width.
constexpr double kBillboardPerRatio = 1.8;
constexpr double kFrameWidthPerSize = 1.5;
constexpr double kFrameShareOfBillboard = 0.75;
// Labels on the globe: white with a dark halo of this many points.
constexpr double kLabelHaloPoints = 1.0;
constexpr COLORREF kLabelColour = RGB(255, 255, 255), kLabelHaloColour = RGB(16, 24, 40);

// The layers' names, in a list.
std::string NamesOf(const std::vector<ILayer*>& layers) {
  std::string names;
  for (ILayer* layer : layers) {
    CComBSTR name;
    layer->get_Name(&name);
    names += (names.empty() ? "" : ", ") + platform::NarrowUtf8(std::wstring(name.View()));
  }
  return names;
}

// What is lost of layers that the mode asked shows in 3D and that are draped since `missing`, a class their
// kind of 3D bridge needs, cannot be made ("LAYERS: what", a line), with the libraries to register.
std::string DrapedWithoutBridge(const std::string& mode, const std::vector<ILayer*>& layers, const char* missing,
                                const quolapp::ProgramRegistry& registry) {
  std::string libraries = "quolddd.so halvocore.so";
  if (!registry.LibraryFolder().empty())
    libraries = (registry.LibraryFolder() / "quolddd.so").string() + " " +
                (registry.LibraryFolder() / "halvocore.so").string();
  return NamesOf(layers) + ": drawn draped, not in 3D as --mode " + mode + " asks: " + missing +
         " cannot be made: the 3D libraries are not registered or not where the registry says; "
         "register quolddd.so and halvocore.so (" + registry.RegisterCommand(libraries) +
         "), as the build does in its own registry";
}

// Whether the layer draws a class of points.
bool DrawsPoints(ILayer* layer) {
  CComPtr<IFeatureClass> featureClass = FeatureClassOf(layer);
  LONG type = 0;
  return featureClass && SUCCEEDED(featureClass->get_ShapeType(&type)) && type == vexoGeometryPoint;
}

// Whether the layer's class keeps a Z with its shapes.
bool KeepsZ(ILayer* layer) {
  CComPtr<IFeatureClass> featureClass = FeatureClassOf(layer);
  CComBSTR shapeField;
  CComPtr<IFields> fields;
  CComPtr<IField> field;
  CComPtr<IGeometryDef> definition;
  LONG index = -1;
  VARIANT_BOOL hasZ = VARIANT_FALSE;
  return featureClass && SUCCEEDED(featureClass->get_ShapeFieldName(&shapeField)) &&
         SUCCEEDED(featureClass->get_Fields(&fields)) && fields && SUCCEEDED(fields->FindField(shapeField, &index)) &&
         index >= 0 && SUCCEEDED(fields->get_Field(index, &field)) && field &&
         SUCCEEDED(field->get_GeometryDef(&definition)) && definition && SUCCEEDED(definition->get_HasZ(&hasZ)) &&
         hasZ == VARIANT_TRUE;
}

// A second tactical-graphic layer of the layer's feature layer, field names and colours, shown in 3D only and
// not added to any map: the globe drapes a layer drawn in metres, and the 3D bridge takes the graphics of a
// draw in degrees, so a layer shown both ways gives its 3D copy through this one. Null when the layer is none.
CComPtr<ILayer> TacticalGraphicLayerIn3D(const MapRequest& request, ILayer* layer) {
  CComQIPtr<ICachedGraphicFeatureLayer> cached(layer);
  CComQIPtr<ITacticalGraphicLayer> tactical(layer);
  CComPtr<IGeoFeatureLayer> host;
  if (!cached || !tactical || FAILED(cached->get_FeatureLayer(&host)) || !host) return {};
  HRESULT made = S_OK;
  CComPtr<ILayer> twin = hostcalls::Make<ILayer>(CLSID_TacticalGraphicLayer, &made);
  CComBSTR name;
  layer->get_Name(&name);
  quolapp::ErrorReport report;
  if (!twin || !BindCachedGraphicLayer(request, twin, host, hostcalls::Narrow(name.m_str ? name.m_str : L""), &report))
    return {};
  VARIANT_BOOL colours = VARIANT_TRUE;
  tactical->get_UseAffiliationColor(&colours);
  CComQIPtr<ITacticalGraphicLayer>(twin)->put_UseAffiliationColor(colours);
  if (CComQIPtr<I3DSettings> settings{twin}) settings->put_DisplayOption(quol3DDisplayExtrude);
  return twin;
}

// The 3D copy of a tactical-graphic layer shown both ways: walls and tops of its lines and areas, without
// labels (its draped copy carries them). None for a class of points, which its draped copy shows whole: a
// billboard would show each graphic a second time.
CComPtr<ILayer> CopyIn3D(const MapRequest& request, ILayer* layer) {
  if (DrawsPoints(layer)) return {};
  CComPtr<ILayer> twin = TacticalGraphicLayerIn3D(request, layer);
  if (CComQIPtr<I3DSettings> settings{twin}) settings->put_EnableModifiers(VARIANT_FALSE);
  // The copy builds nothing of what the census of its draped layer leaves out (a shape with no place on the
  // earth, which would stand past the pole): its renderers stand behind a census watch of a ledger of its
  // own, which no one counts.
  CComQIPtr<ICacheRendererCollection> collection(twin);
  std::vector<CComPtr<ICacheRenderer>> own;
  LONG count = 0;
  if (collection && SUCCEEDED(collection->get_RendererCount(&count)))
    for (LONG i = 0; i < count; ++i)
      if (CComPtr<ICacheRenderer> renderer; SUCCEEDED(collection->Renderer(i, &renderer)) && renderer)
        own.push_back(renderer);
  CComPtr<ICacheRenderer> census = TacticalLayerWatch::Make(own, platform::WidenUtf8(IdentifierField(request)),
                                                            FeatureClassOf(twin), std::make_shared<CensusLedger>());
  if (collection && census && SUCCEEDED(collection->ClearRendererCollection()) &&
      FAILED(collection->AddRenderer(&census.p, -1)))
    for (CComPtr<ICacheRenderer>& renderer : own) collection->AddRenderer(&renderer.p, -1);
  return twin;
}

// The billboards of the layers shown in 3D stand at the height their data gives, or on the ground, rather than
// at the layers' default elevation (5 km, a floor): lifted, a billboard stood away from its draped copy and
// beyond a camera nearer the ground. The lines and areas of tactical layers keep it as the height of their walls.
void StandOnTheGround(const std::vector<CComPtr<ILayer>>& layers) {
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<I3DSettings> settings{layer};
    if (settings && (!CComQIPtr<ITacticalGraphicLayer>(layer) || DrawsPoints(layer)))
      settings->put_DefaultElevationMeters(0);
  }
}

// What the GL display said it left out of a layer's graphics (markers beyond its limit).
std::string TakeWhatTheGLDisplayLeftOut() { return TakeSceneNote(IID_IGLDisplay3D); }

// Whether the layer is one of the map's own.
bool InTheMap(IHostMap* map, ILayer* layer) {
  LONG count = 0;
  map->get_LayerCount(&count);
  for (LONG i = 0; i < count; ++i)
    if (CComPtr<IUnknown> held; SUCCEEDED(map->get_Layer(i, &held)) && platform::IsSameObject(held, layer)) return true;
  return false;
}

// A display of the scene's extent and size in the coordinate system given (none for null), showing the box
// `visible` of it (the whole extent for null), its drawing started; null when it cannot be made.
CComPtr<IDisplay> PassDisplay(IHostMap* map, ISpatialReference* reference, IEnvelope* visible) {
  CComPtr<IDisplay> pass;
  CComPtr<IDisplayTransformation> transformation;
  CComPtr<IEnvelope> extent;
  LONG width = 0, height = 0;
  double dpi = 96;
  map->get_Extent(&extent);
  map->get_PixelWidth(&width);
  map->get_PixelHeight(&height);
  map->get_Resolution(&dpi);
  if (FAILED(platform::CreateAndRun(CLSID_SimpleDisplay, IID_IDisplay, reinterpret_cast<void**>(&pass))) ||
      FAILED(pass->get_DisplayTransformation(&transformation)) || !transformation || !extent)
    return nullptr;
  tagRECT frame{0, 0, width, height};
  transformation->put_DeviceFrame(&frame);
  transformation->put_Resolution(dpi);
  transformation->put_Bounds(extent);
  transformation->put_VisibleBounds(visible ? visible : extent.p);
  transformation->putref_SpatialReference(reference);
  if (FAILED(pass->StartDrawing(0, 0))) return nullptr;
  return pass;
}

// The force-element layers sized as a ratio of the view's height, so that their symbols keep their size on
// the screen at every distance, as large as on a map of the points asked: the layers shown in 3D for their
// billboards (the drape sizes its own in metres, SizeForTheDrape).
void SizeToView(double points, long frameHeight, const std::vector<CComPtr<ILayer>>& layers) {
  const double pixels = points / kPointsPerInch * kScreenDpi / frameHeight;
  for (const CComPtr<ILayer>& layer : layers)
    if (CComQIPtr<IForceElementLayer> force{layer}) {
      force->put_SizeIsRatio(VARIANT_TRUE);
      const bool billboards = DisplayOptionOf(layer) != quol3DDisplayDrape;
      force->put_Size(billboards ? pixels * kFrameWidthPerSize / (kBillboardPerRatio * kFrameShareOfBillboard)
                                 : pixels);
    }
}

// Sizes the layers as a map of the view's scale at its centre shows them (what they size in points at the
// screen size they have there), in units of `unitsPerRadian` to a radian of the globe: degrees for the 3D pass,
// the drape's metres; a view whose centre shows no surface as a map of the frame's size over the map's extent.
void SizeForTheView(const MapRequest& request, IHostMap* map, double radiansPerPixel, double unitsPerRadian,
                    const std::vector<CComPtr<ILayer>>& layers) {
  double dpi = kScreenDpi;
  map->get_Resolution(&dpi);
  if (radiansPerPixel > 0)
    SizeLayersAtScale(request, radiansPerPixel * unitsPerRadian, dpi, layers);
  else
    SizeForceElementLayers(request, map, layers, unitsPerRadian * std::numbers::pi / 180.0);
}

// Calls `visit(style, text)` for each force-element and tactical style of the layer with its text symbol: the
// current one (index -1) and those of its collection.
template <class Visit>
void ForEachLabelStyle(ILayer* layer, Visit visit) {
  LONG count = 0;
  if (CComQIPtr<IFEGraphicStyleCollection> styles{layer}; styles && SUCCEEDED(styles->get_FEGraphicStyleCount(&count)))
    for (LONG i = -1; i < count; ++i) {
      CComPtr<IFEGraphicStyle> style;
      CComPtr<ITextSymbol> text;
      if (SUCCEEDED(styles->FEGraphicStyle(i, &style)) && style && SUCCEEDED(style->get_TextSymbol(&text)) && text)
        visit(static_cast<IUnknown*>(style.p), text.p);
    }
  if (CComQIPtr<ITacticalGraphicStyleCollection> styles{layer};
      styles && SUCCEEDED(styles->get_TacticalGraphicStyleCount(&count)))
    for (LONG i = -1; i < count; ++i) {
      CComPtr<ITacticalGraphicStyle> style;
      CComPtr<ITextSymbol> text;
      if (SUCCEEDED(styles->TacticalGraphicStyle(i, &style)) && style && SUCCEEDED(style->get_TextSymbol(&text)) &&
          text)
        visit(static_cast<IUnknown*>(style.p), text.p);
    }
}

// Gives the layers the display mode asked; a layer shown in 3D whose kind of 3D bridge, or the 3D scene's
// graphics it makes, cannot be made is draped (a bridge without them draws nothing and fails no call), and what
// it loses is added to `lost`.
void GiveModeAsked(const std::string& mode, const std::vector<CComPtr<ILayer>>& layers,
                   const quolapp::ProgramRegistry& registry, std::vector<std::string>* lost) {
  if (mode.empty()) return;
  const quol3DDisplayEnum asked =
      mode == "both" ? quol3DDisplayBoth : mode == "drape" ? quol3DDisplayDrape : quol3DDisplayExtrude;
  auto made = [](REFCLSID clsid) {
    CComPtr<IUnknown> object;
    return SUCCEEDED(platform::CreateAndRun(clsid, IID_IUnknown, reinterpret_cast<void**>(&object)));
  };
  constexpr const char* kScene = "the 3D scene's graphics (GroupGraphic3D of halvocore.so) that the 3D bridge makes";
  const char* scene = made(CLSID_GroupGraphic3D) ? nullptr : kScene;
  // What each kind of layer misses of its bridge; none when it is bridged.
  const char* unitsMiss = made(CLSID_FEOrvel) ? scene : "the 3D bridge (FEOrvel of quolddd.so)";
  const char* graphicsMiss = made(CLSID_TacticalOrvel) ? scene : "the 3D bridge (TacticalOrvel of quolddd.so)";
  std::vector<ILayer*> unbridgedUnits, unbridgedGraphics;  // draped for want of their bridge
  for (const CComPtr<ILayer>& layer : layers) {
    const bool tactical = CComQIPtr<ITacticalGraphicLayer>(layer) != nullptr;
    quol3DDisplayEnum option = asked;
    if (option != quol3DDisplayDrape && (tactical ? graphicsMiss : unitsMiss)) {
      option = quol3DDisplayDrape;
      (tactical ? unbridgedGraphics : unbridgedUnits).push_back(layer);
    }
    if (CComQIPtr<I3DSettings> settings{layer}) settings->put_DisplayOption(option);
  }
  if (!unbridgedUnits.empty()) lost->push_back(DrapedWithoutBridge(mode, unbridgedUnits, unitsMiss, registry));
  if (!unbridgedGraphics.empty())
    lost->push_back(DrapedWithoutBridge(mode, unbridgedGraphics, graphicsMiss, registry));
}

// A force-element layer shown both ways is shown in 3D alone: its billboards stand on the ground where its
// draped copy would lie, so that each unit is drawn once, with its labels once.
void ShowUnitsOnce(const std::vector<CComPtr<ILayer>>& layers) {
  for (const CComPtr<ILayer>& layer : layers)
    if (CComQIPtr<I3DSettings> settings{layer};
        settings && CComQIPtr<IForceElementLayer>(layer) && DisplayOptionOf(layer) == quol3DDisplayBoth)
      settings->put_DisplayOption(quol3DDisplayExtrude);
}

}  // namespace globelayers

using namespace globelayers;

quol3DDisplayEnum DisplayOptionOf(ILayer* layer) {
  quol3DDisplayEnum option = quol3DDisplayDrape;
  CComQIPtr<I3DSettings> settings{layer};
  return settings && SUCCEEDED(settings->get_DisplayOption(&option)) ? option : quol3DDisplayDrape;
}

void LabelForTheGlobe(const std::vector<CComPtr<ILayer>>& layers) {
  CComPtr<IRgbColor> white, dark;
  platform::CreateAndRun(CLSID_RgbColor, IID_IRgbColor, reinterpret_cast<void**>(&white));
  platform::CreateAndRun(CLSID_RgbColor, IID_IRgbColor, reinterpret_cast<void**>(&dark));
  if (!white || !dark) return;
  white->put_RGB(static_cast<LONG>(kLabelColour));
  dark->put_RGB(static_cast<LONG>(kLabelHaloColour));
  for (const CComPtr<ILayer>& layer : layers)
    ForEachLabelStyle(layer, [&](IUnknown* style, ITextSymbol* text) {
      if (CComQIPtr<ICachedGraphicStyle> cached{style}) cached->put_UseGDI(VARIANT_FALSE);
      text->put_Color(CComQIPtr<IColor>(white));
      if (CComQIPtr<ITextHalo> halo{text}) {
        halo->put_HaloSize(kLabelHaloPoints);
        halo->put_HaloColor(CComQIPtr<IColor>(dark));
      }
    });
}

void SetDisplayModes(const std::string& mode, const std::vector<CComPtr<ILayer>>& layers,
                     const quolapp::ProgramRegistry& registry, std::vector<std::string>* lost) {
  GiveModeAsked(mode, layers, registry, lost);
  ShowUnitsOnce(layers);
}

double WallHeight(const std::vector<CComPtr<ILayer>>& layers) {
  double highest = 0;
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<I3DSettings> settings{layer};
    double elevation = 0;
    if (settings && CComQIPtr<ITacticalGraphicLayer>(layer) && !DrawsPoints(layer) &&
        DisplayOptionOf(layer) != quol3DDisplayDrape && SUCCEEDED(settings->get_DefaultElevationMeters(&elevation)) &&
        std::isfinite(elevation))
      highest = std::max(highest, elevation);
  }
  return highest;
}

bool LiftsItsBillboards(ILayer* layer) {
  const quol3DDisplayEnum option = DisplayOptionOf(layer);
  if (CComQIPtr<IForceElementLayer>(layer)) return option != quol3DDisplayDrape;
  return CComQIPtr<ITacticalGraphicLayer>(layer) && DrawsPoints(layer) && option == quol3DDisplayExtrude;
}

std::vector<CComPtr<ILayer>> LayersLiftingBillboards(const std::vector<CComPtr<ILayer>>& layers) {
  std::vector<CComPtr<ILayer>> lifting;
  std::copy_if(layers.begin(), layers.end(), std::back_inserter(lifting),
               [](const CComPtr<ILayer>& layer) { return LiftsItsBillboards(layer) && KeepsZ(layer); });
  return lifting;
}

double StandingHeight(const std::vector<CComPtr<ILayer>>& layers) {
  double highest = WallHeight(layers);
  const std::vector<CComPtr<ILayer>> lifting = LayersLiftingBillboards(layers);
  quolapp::ErrorReport report;
  const CComPtr<ISpatialReference> degrees = ChooseMapReference("EPSG:4326", nullptr, {}, &report);
  if (lifting.empty() || !degrees) return highest;
  VisitPlacedFeatures(lifting, degrees, [&](ILayer*, IFeature*, const std::vector<VertexZ>& vertices) {
    if (vertices.size() == 1 && std::isfinite(vertices.front().z)) highest = std::max(highest, vertices.front().z);
  });
  return highest;
}

std::vector<CComPtr<ILayer>> ReadyForThe3DPass(const MapRequest& request, IHostMap* map, double radiansPerPixel,
                                               long frameHeight, const std::vector<CComPtr<ILayer>>& layers) {
  SizeForTheView(request, map, radiansPerPixel, globelayers::kDegreesPerRadian, layers);
  SizeToView(request.points, frameHeight, layers);
  StandOnTheGround(layers);
  std::vector<CComPtr<ILayer>> in3D;
  for (const CComPtr<ILayer>& layer : layers)
    if (DisplayOptionOf(layer) == quol3DDisplayBoth)
      if (CComPtr<ILayer> twin = CopyIn3D(request, layer)) in3D.push_back(twin);
  SizeForTheView(request, map, radiansPerPixel, globelayers::kDegreesPerRadian, in3D);
  return in3D;
}

std::vector<ILayer*> DrawExtrudedLayers(IHostMap* map, IEnvelope* seen, const std::vector<CComPtr<ILayer>>& layers,
                                        IGlobeDisplay* globe, std::vector<std::string>* lost) {
  std::vector<ILayer*> extruded;
  for (const CComPtr<ILayer>& layer : layers) {
    CComQIPtr<I3DSettings> settings{layer};
    if (!settings) continue;
    const bool forceElements = CComQIPtr<IForceElementLayer>(layer) != nullptr;
    const bool tactical = CComQIPtr<ITacticalGraphicLayer>(layer) != nullptr;
    const bool shownIn3DOnly = DisplayOptionOf(layer) == quol3DDisplayExtrude;
    if ((forceElements || tactical) && shownIn3DOnly) extruded.push_back(layer);
    // Until the globe's first frame, a layer knows its globe only when it is given it.
    if (forceElements || (tactical && shownIn3DOnly)) settings->putref_GlobeDisplay(globe);
  }
  if (extruded.empty()) return extruded;
  // The tactical bridge places what it is given as longitudes and latitudes: the tactical layers build their
  // graphics in them, for the view the camera has (the figures repeated along their lines only where it can see
  // them, as a map of the view builds them), on a display without a system, as the core hands a layer to its
  // bridge, whose coordinates their renderers take as longitudes and latitudes on the ground: data in a
  // projected system is brought to them, and what they size in metres is as long on the ground every way. The
  // force-element bridge places its billboards itself, from a display without a system.
  CComPtr<IDisplay> units = PassDisplay(map, nullptr, nullptr), ground = PassDisplay(map, nullptr, seen);
  if (!units || !ground) return {};
  // The bridges create objects for every vertex they extrude: what the pass creates reads the registry as it
  // stood when the pass began (a registration of this process is seen at once).
  platform::RegistryLookups lookups;
  for (ILayer* layer : extruded) {
    SetErrorInfo(0, nullptr);
    IDisplay* pass = CComQIPtr<ITacticalGraphicLayer>(layer) ? ground.p : units.p;
    const HRESULT hr = layer->Draw(vexoDPGeography, pass, nullptr);
    if (FAILED(hr)) std::fprintf(stderr, "quolmap globe: a layer failed to draw in 3D (0x%08X)\n", static_cast<unsigned>(hr));
    CComBSTR name;
    layer->get_Name(&name);
    const std::string named = platform::NarrowUtf8(std::wstring(name.View())) + ": ";
    if (const std::string what = TakeWhatTheGLDisplayLeftOut(); SUCCEEDED(hr) && !what.empty())
      lost->push_back(named + what);
    // The census tells what the watch of a layer of the map left out; a 3D copy's watch, which it does not
    // count, tells it here.
    if (const TacticalLayerWatch* watch = TacticalLayerWatch::Of(layer); watch && !InTheMap(map, layer))
      if (const std::string what = watch->LeftOutIn3D(); !what.empty()) lost->push_back(named + what);
  }
  units->FinishDrawing();
  ground->FinishDrawing();
  return extruded;
}

void SizeForTheDrape(const MapRequest& request, IHostMap* map, double radiansPerPixel,
                     const std::vector<CComPtr<ILayer>>& layers) {
  std::vector<CComPtr<ILayer>> draped;
  for (const CComPtr<ILayer>& layer : layers)
    if (DisplayOptionOf(layer) != quol3DDisplayExtrude) draped.push_back(layer);
  // The force elements too are sized in the drape's metres at the scale of the view's middle, not as a share
  // of the height of the bands the drape is drawn in: seen at a slant, those stand higher than the view.
  for (const CComPtr<ILayer>& layer : draped)
    if (CComQIPtr<IForceElementLayer> force{layer}) force->put_SizeIsRatio(VARIANT_FALSE);
  SizeForTheView(request, map, radiansPerPixel, globelayers::kDrapeMetresPerRadian, draped);
}

}  // namespace quolmap
