// How TacticalGraphicLayer draws: the display list is built from the feature class when it is empty, kept in
// step with the definition expression and the scale filters, handed once to the 3D bridge when a globe is
// bound, and drawn with the highlights of the selected graphics; and the extent and spatial reference the
// host places the layer by.
#include <ctime>
#include <string>

#include "core/services/OrvelManager.h"
#include "core/style/HostObject.h"
#include "core/tacticallayer/LayerQueries.h"
#include "core/tacticallayer/TacticalGraphicLayer.h"
#include "host/carto/GlobeInterfaces.h"
#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"
#include "typelib/BridgeInterfaces.h"
#include "typelib/Logger.h"

namespace {

// The host's answer when a feature class cannot be opened because its class extension is missing.
constexpr HRESULT kTacticalLayerMissingExtension = static_cast<HRESULT>(0x80041352);
constexpr vexoDatasetType kTacticalLayerFeatureClassType = static_cast<vexoDatasetType>(5);
// Room for a label of twelve characters around the features.
constexpr double LABEL_NUMBER_OF_CHARS = 12.0;

// Whole seconds, which makes the live update interval compared with it a number of seconds too.
LONG SecondsNow() { return static_cast<LONG>(std::time(nullptr)); }

CComVariant LayerVariant(IUnknown* layer) { return CComVariant(layer); }

// Restores the display's filter and reference scale however the draw ends.
class DisplayStateGuard {
 public:
  // Must be created before the draw changes the filter or the scale, because it saves what it
  // finds. It takes no references of its own, so the display and the transformation have to
  // outlive it.
  DisplayStateGuard(IDisplay* display, IDisplayTransformation* transformation)
      : m_display(display), m_transformation(transformation) {
    m_display->get_Filter(&m_filter);
    m_transformation->get_ReferenceScale(&m_referenceScale);
  }
  // Also runs on the early returns of DrawLayer and when a call throws. A display that had no
  // filter gets null back.
  ~DisplayStateGuard() {
    m_display->putref_Filter(m_filter);
    m_transformation->put_ReferenceScale(m_referenceScale);
  }
  // A copy would restore the same state a second time.
  DisplayStateGuard(const DisplayStateGuard&) = delete;
  DisplayStateGuard& operator=(const DisplayStateGuard&) = delete;

 private:
  IDisplay* m_display;
  IDisplayTransformation* m_transformation;
  CComPtr<IDisplayFilter> m_filter;
  double m_referenceScale = 0;
};

}  // namespace

STDMETHODIMP TacticalGraphicLayer::Draw(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) {
  if (!display) return E_POINTER;
  return platform::ComInvoke([&] { return DrawLayer(phase, display, cancel); });
}

// The order of steps matters. Filters and live update come before the list is counted, since an
// emptied list is rebuilt in the same draw. The definition expression is applied to the finished
// list, the globe receives its graphics next, and the flat display is drawn last with the
// highlights on top.
HRESULT TacticalGraphicLayer::DrawLayer(vexoDrawPhase phase, IDisplay* display, ITrackCancel* cancel) {
  CComPtr<IGlobeDisplay> globe;
  globe.Attach(OrvelManager::GetGlobeDisplay());
  IDisplayTransformationPtr transformation;
  platform::ThrowIfFailed(display->get_DisplayTransformation(&transformation));
  if (!transformation) return E_POINTER;
  // A layer shown only in 3D draws nothing on a map (a display in a projected system, the globe's drape among
  // them); on a display in longitudes and latitudes, or in none, it builds the graphics it hands to the bridge.
  if (globe && m_e3DDisplay == quol3DDisplayExtrude) {
    ISpatialReferencePtr reference;
    transformation->get_SpatialReference(&reference);
    if (CComQIPtr<IProjectedCoordinateSystem>(reference.GetInterfacePtr())) return S_OK;
  }
  // Kept because ApplyDefinitionExpression renders features that have no graphic yet onto this
  // display.
  m_ipDisplay = display;

  ICallBack2Ptr callBack2(m_ipCallBack.p);
  CComVariant self = LayerVariant(GetUnknown());
  if (callBack2) {
    VARIANT_BOOL cancelled = VARIANT_FALSE;
    callBack2->OnBeforeDraw(display, self, &cancelled);
    // A callback that cancels ends the draw as a success, and OnAfterDraw is not called for it.
    if (cancelled == VARIANT_TRUE) return S_OK;
  }
  if (m_bValid == VARIANT_TRUE && m_bIsVisible == VARIANT_TRUE) {
    DisplayStateGuard state(display, transformation);
    // At 255 no transparency filter is needed, so the display keeps the one it has.
    if (m_iTransparency != 255) {
      CComPtr<ITransparencyDisplayFilter> filter =
          NewHostObject<ITransparencyDisplayFilter>(CLSID_TransparencyDisplayFilter);
      filter->put_Transparency(m_iTransparency);
      display->putref_Filter(filter);
    }
    double scale = 0;
    transformation->get_ScaleRatio(&scale);
    IEnvelopePtr bounds;
    transformation->get_Bounds(&bounds);
    // Changed for this draw only; the guard puts the saved value back.
    transformation->put_ReferenceScale(0);
    // A limit of 0 is switched off. With a minimum of 500000 and a maximum of 10000, a scale of
    // 600000 or 5000 draws nothing, while 50000 goes on.
    if ((m_dMinimumScale != 0 && scale > m_dMinimumScale) || (m_dMaximumScale != 0 && scale < m_dMaximumScale))
      return S_OK;
    if (phase == vexoDPGeography && m_ipDisplayList) {
      const LONG now = SecondsNow();
      if (m_bFilterManagerIsEnabled == VARIANT_TRUE && !globe) ApplyFilters(scale);
      // With a last update at 1000 and an interval of 60, a draw at 1059 keeps the graphics and
      // one at 1060 empties the list, which is then rebuilt below. The bridge is cleared as well,
      // otherwise it would keep its old copy.
      if (m_bIsLiveUpdateEnabled == VARIANT_TRUE && now >= m_lLastUpdate + m_lLiveUpdateInterval) {
        m_ipDisplayList->RemoveAll();
        ClearLayerInGlobe();
      }
      double rotation = 0, listRotation = 0;
      transformation->get_Rotation(&rotation);
      m_ipDisplayList->get_Rotation(&listRotation);
      // The list holds the display's rotation with the opposite sign: a display at 30 needs -30
      // here. It is written only when it differs.
      if (listRotation != -rotation) m_ipDisplayList->put_Rotation(-rotation);
      if (rotation != 0 && bounds) {
        // A copy: the expansion only concerns this draw, never the display's own bounds.
        IClonePtr copy;
        IClonePtr(bounds.GetInterfacePtr())->Clone(&copy);
        IEnvelopePtr widened(copy.GetInterfacePtr());
        if (widened) widened->Expand(2.0, 2.0, VARIANT_TRUE);
      }
      IFeatureLayerDefinitionPtr definition(m_ipAggFeatureLayer.p);
      if (!definition) return E_POINTER;
      CComBSTR expression;
      platform::ThrowIfFailed(definition->get_DefinitionExpression(&expression));

      CComPtr<IFeatureClass> featureClass = BoundFeatureClass();
      LONG count = 0;
      // Read after the live update step, so a list just emptied there counts as 0.
      m_ipDisplayList->get_Count(&count);
      if (count == 0) {
        // Has to happen before the rebuild, so that the features are rendered with fonts already
        // switched on in the style.
        if (globe && m_e3DDisplay != quol3DDisplayDrape) EnsureFontsForGlobe();
        IFeatureGraphicSetPtr set(m_ipDisplayList.p);
        if (!set) return E_POINTER;
        // Finding is off while the list is being filled, and is turned on again both when no class
        // can be found and after the rebuild.
        set->put_FindEnabled(VARIANT_FALSE);
        if (!featureClass) featureClass = RecoverFeatureClass();
        if (!featureClass) {
          set->put_FindEnabled(VARIANT_TRUE);
          return S_OK;
        }
        RebuildDisplayList(display, featureClass, expression, scale);
        if (!globe) ApplyFilters(scale);
        // The rebuild made new graphics, so the selected ones have to be collected again from
        // them.
        BuildSelectionCollection();
        AttachCurrentStyle(false);
        // Uses the time read before the rebuild, so the interval does not include how long the
        // rebuild took.
        m_lLastUpdate = now;
        set->put_FindEnabled(VARIANT_TRUE);
        m_bFullRefreshRequired = false;
      }
      // Runs on each such draw and not just after a rebuild, so a changed expression takes effect
      // on a list that is already filled.
      if (featureClass && expression.Length() > 0) ApplyDefinitionExpression(display, featureClass, expression);
      if (globe && OrvelManager::s_TacticalOrvel) {
        // The bridge places what it is given as longitudes and latitudes: graphics built for a projected
        // display (the globe's drape, in metres) would land anywhere, so only a draw in degrees gives them.
        ISpatialReferencePtr reference;
        transformation->get_SpatialReference(&reference);
        CComQIPtr<IProjectedCoordinateSystem> projected(reference.GetInterfacePtr());
        // A draped layer reaches the globe through the ordinary drawing below, so a copy left in
        // the bridge would show it twice.
        if (m_e3DDisplay == quol3DDisplayDrape)
          ClearLayerInGlobe();
        else if (!projected)
          DrawIntoGlobe(cancel);
      }
      // An extruded layer is shown by the bridge alone, so neither its graphics nor its highlights
      // go to the flat display.
      if (m_e3DDisplay != quol3DDisplayExtrude) {
        platform::ThrowIfFailed(m_ipDisplayList->Draw(display, cancel, nullptr));
        DrawSelection(display);
      }
    }
  }
  if (callBack2) callBack2->OnAfterDraw(display, self);
  return S_OK;
}

// With an expression only the matching features are searched for and rendered; an empty or null
// one renders the whole class.
void TacticalGraphicLayer::RebuildDisplayList(IDisplay* display, IFeatureClass* featureClass, BSTR expression,
                                              double) {
  if (expression && SysStringLen(expression) > 0) {
    IFeatureCursorPtr cursor;
    platform::ThrowIfFailed(
        featureClass->Search(tacticallayer::WhereFilter(std::wstring(expression)), VARIANT_FALSE, &cursor));
    if (cursor) RenderCursor(display, cursor);
  } else {
    RenderFeatureClass(display, featureClass);
  }
}

// Works in two passes without emptying the list: graphics of features outside the expression are
// hidden, then those inside are shown, or rendered if they have no graphic yet. Hidden graphics
// are kept, so a later expression can bring them back cheaply.
void TacticalGraphicLayer::ApplyDefinitionExpression(IDisplay*, IFeatureClass* featureClass, BSTR expression) {
  IFeatureGraphicSetPtr set(m_ipDisplayList.p);
  if (!set) platform::ThrowComError(E_POINTER);
  const std::wstring where(expression);
  IFeatureCursorPtr outside;
  // The parentheses make NOT cover the whole expression. For A = 1 OR B = 2 the filter is NOT (A =
  // 1 OR B = 2); without them only A = 1 would be negated.
  platform::ThrowIfFailed(featureClass->Search(tacticallayer::WhereFilter(L"NOT (" + where + L")"), VARIANT_FALSE, &outside));
  IFeaturePtr feature;
  // The end of a cursor is S_FALSE, which is a success code, so the test has to be for S_OK
  // itself.
  while (outside && outside->NextFeature(&feature) == S_OK && feature) {
    if (ICachedGraphic2Ptr graphic{tacticallayer::GraphicOfFeature(set, feature).p}) graphic->put_IsVisible(VARIANT_FALSE);
    feature = nullptr;
  }
  IFeatureCursorPtr inside;
  platform::ThrowIfFailed(featureClass->Search(tacticallayer::WhereFilter(where), VARIANT_FALSE, &inside));
  while (inside && inside->NextFeature(&feature) == S_OK && feature) {
    if (ICachedGraphic2Ptr graphic{tacticallayer::GraphicOfFeature(set, feature).p})
      graphic->put_IsVisible(VARIANT_TRUE);
    else
      RenderFeature(m_ipDisplay, feature);
    feature = nullptr;
  }
}

// A current style is changed in place, so its fonts stay on for flat maps as well.
void TacticalGraphicLayer::EnsureFontsForGlobe() {
  if (m_ipGraphicStyle) {
    VARIANT_BOOL useFonts = VARIANT_FALSE;
    m_ipGraphicStyle->get_UseFonts(&useFonts);
    if (!useFonts) m_ipGraphicStyle->put_UseFonts(VARIANT_TRUE);
    return;
  }
  CComPtr<ITacticalGraphicStyle> style = NewHostObject<ITacticalGraphicStyle>(CLSID_TacticalGraphicStyle);
  style->put_UseFonts(VARIANT_TRUE);
  style->put_StyleOption(quolTGStyleText);
  AddTacticalGraphicStyle(style, -1);
  put_Current(0);
}

// Hands the display list to the bridge once. Later draws find the UID present and return at once,
// so changed graphics reach the globe only after ClearLayerInGlobe.
void TacticalGraphicLayer::DrawIntoGlobe(ITrackCancel* cancel) {
  CComPtr<ITacticalOrvel> bridge = OrvelManager::s_TacticalOrvel;
  // True until the bridge says otherwise, so an unanswered query does not add the layer again.
  VARIANT_BOOL present = VARIANT_TRUE;
  bridge->GetLayerPresent(m_sUID, &present);
  if (present) return;
  // The bridge also acts as a display, so the list draws into it with the same call it uses for a
  // map.
  IDisplayPtr bridgeDisplay(bridge.p);
  if (!bridgeDisplay) platform::ThrowComError(E_POINTER);
  CComPtr<IStatefulRenderOptions> options = OrvelManager::GetTacticalOptions();
  if (!options) platform::ThrowComError(E_POINTER);
  options->put_EnableGraphicExtrusion(VARIANT_TRUE);
  options->put_EnableFlatText(VARIANT_TRUE);
  options->put_EnableFlatTextExtrusion(VARIANT_FALSE);
  options->put_PointMode(1);
  options->put_EnableParametricOutlineColor(VARIANT_TRUE);
  bridge->put_StatefulRenderOptions(options);
  // The layer is announced first, so the bridge knows it before its settings and graphics arrive.
  bridge->NewLayer(GetUnknown());
  // Rendering is paused so that the globe does not show a layer that is only partly filled.
  bridge->ToggleRendering(VARIANT_FALSE);
  bridge->UpdateLayerSettings(static_cast<I3DSettings*>(this));
  bridgeDisplay->StartDrawing(0, 0);
  // The result is kept and checked at the end. Throwing here would skip FinishDrawing and leave
  // rendering switched off.
  HRESULT drawn = m_ipDisplayList->Draw(bridgeDisplay, cancel, nullptr);
  bridgeDisplay->FinishDrawing();
  bridge->ToggleRendering(VARIANT_TRUE);
  platform::ThrowIfFailed(drawn);
}

void TacticalGraphicLayer::DrawSelection(IDisplay* display) {
  if (!m_ipSelectedGraphics) return;
  ISymbolPtr highlight;
  // Without the option the symbol stays null and the highlight is made with the selection colour
  // alone.
  if (m_bUseSelectionSymbol == VARIANT_TRUE) highlight = m_ipSelectionSymbol.p;
  LONG count = 0;
  m_ipSelectedGraphics->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IUnknown> element;
    m_ipSelectedGraphics->get_Element(i, &element);
    ICachedGraphic2Ptr graphic(element.p);
    if (!graphic) continue;
    VARIANT_BOOL visible = VARIANT_FALSE;
    graphic->get_IsVisible(&visible);
    // A selected graphic that the definition expression has hidden gets no highlight, which would
    // otherwise appear with nothing beneath it.
    if (visible) graphic->Highlight(display, m_ipSelectionColor, highlight);
  }
}

// Tries to reopen the class by name: from the layer's dataset name to its workspace, then to the
// class itself. Each step that fails returns null, upon which DrawLayer ends the draw quietly with
// S_OK.
CComPtr<IFeatureClass> TacticalGraphicLayer::RecoverFeatureClass() {
  CComPtr<IFeatureClass> recovered;
  IDatasetPtr dataset(m_ipAggFeatureLayer.p);
  if (!dataset) return recovered;
  INamePtr fullName;
  dataset->get_FullName(&fullName);
  IDatasetNamePtr datasetName(fullName.GetInterfacePtr());
  if (!datasetName) return recovered;
  CComBSTR name;
  datasetName->get_Name(&name);
  IWorkspaceNamePtr workspaceName;
  datasetName->get_WorkspaceName(&workspaceName);
  INamePtr openable(workspaceName.GetInterfacePtr());
  IUnknownPtr opened;
  if (!openable || FAILED(openable->Open(&opened)) || !opened) return recovered;
  IWorkspace2Ptr workspace(opened.GetInterfacePtr());
  VARIANT_BOOL exists = VARIANT_FALSE;
  // Existence is checked first, so a class that has been deleted or renamed is given up without
  // trying to open it.
  if (!workspace || FAILED(workspace->get_NameExists(kTacticalLayerFeatureClassType, name, &exists)) || !exists)
    return recovered;
  IUnknownPtr classObject;
  HRESULT hr = fullName->Open(&classObject);
  // Only this error is worth a second attempt. The class extension is removed from the class in
  // its workspace, a lasting schema change that other users of the data see too, and the class is
  // then opened again.
  if (hr == kTacticalLayerMissingExtension) {
    IFeatureWorkspaceSchemaEditPtr schema(opened.GetInterfacePtr());
    if (schema) schema->AlterClassExtensionCLSID(name, nullptr, nullptr);
    classObject = nullptr;
    hr = fullName->Open(&classObject);
  }
  // Any class that opens is attached, so the draw has something to search.
  if (FAILED(hr) || !classObject) return recovered;
  // An object that opens but is not a feature class leaves the result null, and nothing is
  // attached to the layer.
  classObject->QueryInterface(IID_IFeatureClass, reinterpret_cast<void**>(&recovered));
  if (recovered) m_ipAggFeatureLayer->putref_FeatureClass(recovered);
  return recovered;
}

// Anything thrown inside becomes E_FAIL, so no exception reaches the host.
STDMETHODIMP TacticalGraphicLayer::get_Extent(IEnvelope** extent) {
  if (!extent) return E_POINTER;
  if (!m_ipFeatureLayer) return E_FAIL;
  try {
    CComPtr<IEnvelope> envelope;
    CComPtr<IGlobeDisplay> globe;
    globe.Attach(OrvelManager::GetGlobeDisplay());
    bool wholeWorld = false;
    if (globe) {
      CComPtr<IFeatureClass> featureClass = BoundFeatureClass();
      LONG count = 0;
      if (featureClass) featureClass->FeatureCount(nullptr, &count);
      // On a globe a layer without features, or without a class, reports the whole world in
      // degrees in place of an empty extent.
      if (count == 0) {
        envelope = NewHostObject<IEnvelope>(CLSID_Envelope);
        envelope->PutCoords(-180.0, -90.0, 180.0, 90.0);
        wholeWorld = true;
      }
    }
    if (!envelope) {
      IGeoDatasetPtr dataset(m_ipFeatureLayer.p);
      if (!dataset) platform::ThrowComError(E_POINTER);
      platform::ThrowIfFailed(dataset->get_Extent(&envelope));
      if (!envelope) platform::ThrowComError(E_POINTER);
    }
    VARIANT_BOOL empty = VARIANT_FALSE;
    envelope->get_IsEmpty(&empty);
    if (empty) {
      Logger::Warning(L"Warning @ File: %hs Line: %d in Function: %hs\n", __FILE__, __LINE__, "get_Extent");
      Logger::Warning(L"Empty Envelope!");
    }
    // The whole world is not widened, since that would pass 180 and 90 degrees, and an empty
    // envelope has nothing to widen. Otherwise room is added for the symbol size and then for a
    // label: a text size of 2 adds 12 * 2 = 24 units.
    if (!wholeWorld && !empty) {
      envelope->Expand(m_dSize, m_dSize, VARIANT_FALSE);
      envelope->Expand(LABEL_NUMBER_OF_CHARS * m_dTextSize, LABEL_NUMBER_OF_CHARS * m_dTextSize, VARIANT_FALSE);
    }
    // A reference the caller passed in is released before it is replaced. Detach then gives the
    // envelope's reference to the caller without a further count.
    if (*extent) (*extent)->Release();
    *extent = envelope.Detach();
    return S_OK;
  } catch (...) {
    Logger::Warning(L"Exception @ File: %hs Line: %d in Function: %hs\n", __FILE__, __LINE__, "get_Extent");
    return E_FAIL;
  }
}

STDMETHODIMP TacticalGraphicLayer::get_SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  if (!m_ipFeatureLayer) return E_FAIL;
  try {
    IGeoDatasetPtr dataset(m_ipFeatureLayer.p);
    if (!dataset) platform::ThrowComError(E_POINTER);
    platform::ThrowIfFailed(dataset->get_SpatialReference(reference));
    return S_OK;
  } catch (...) {
    Logger::Warning(L"Exception @ File: %hs Line: %d in Function: %hs\n", __FILE__, __LINE__, "get_SpatialReference");
    return E_FAIL;
  }
}
