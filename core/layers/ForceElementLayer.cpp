/*
 * Keeps a force-element layer in step with the host feature layer it is bound to: symbol size,
 * symbology standard, spatial reference, extent, definition expression and attribute labels.
 * Refresh is the centre, and m_bFullRefreshRequired picks its path: either the display list is
 * simply emptied, or RefreshFromDatabase compares it with the table and touches only what differs.
 * Methods that make the existing graphics useless raise the flag before calling Refresh. Graphics
 * in the globe are a second copy of the layer, so changes to the list or the size usually clear
 * them as well.
 */
#include "core/layers/ForceElementLayer.h"

#include "core/assembly/AttributeLabelSet.h"
#include "core/services/InternalHelper.h"
#include "core/services/OrvelManager.h"
#include "platform/atl/ComCall.h"
#include "typelib/BridgeInterfaces.h"
#include "typelib/Logger.h"

namespace {

// Longitude and latitude limits, given as the extent of a layer without features when a globe is
// in use.
constexpr double kWorldXMin = -180.0;
constexpr double kWorldYMin = -90.0;
constexpr double kWorldXMax = 180.0;
constexpr double kWorldYMax = 90.0;
constexpr double kExtentSymbolMargin = 4.0;
constexpr const wchar_t* kLayerSourceFile = L"./ForceElementLayer";

// The line comes from the caller, because __LINE__ in here would name this helper.
void WarnAt(const wchar_t* kind, int line, const wchar_t* function) {
  Logger::Warning(kind, kLayerSourceFile, line, function);
}

}  // namespace

// The base is built first, as the rest sets members on top of it. The flag starts raised, so an
// early Refresh empties the list instead of comparing it with the table.
HRESULT ForceElementLayer::FinalConstruct() {
  HRESULT hr = ForceElementLayerBase::FinalConstruct();
  if (FAILED(hr)) return hr;
  return platform::ComInvoke([&]() -> HRESULT {
    m_dPointSize = 24.0;
    LoadAttributeLabels();
    m_bFullRefreshRequired = true;
    m_eSymbologyStandard = quolSymbologyStandard2525B;
    m_ipSpatialReference.Release();
    m_bSpareTheGlobe = false;
    return S_OK;
  });
}

// The globe is cleared before the base lets go of its members, since that step needs the bridge
// and the layer's id. Exceptions stop here so that the release below is still carried out.
void ForceElementLayer::FinalRelease() {
  if (m_ipAttributeLabels) m_ipAttributeLabels->RemoveAll();
  m_ipAttributeLabels.Release();
  try {
    ClearLayerInGlobe();
  } catch (...) {
  }
  ForceElementLayerBase::FinalRelease();
  m_ipSpatialReference.Release();
}

// Answers interfaces from the bound host layer; an unbound layer has none to offer.
HRESULT ForceElementLayer::QueryHostLayer(REFIID iid, void** object) {
  if (!m_pRawAggFeatureLayer) return E_NOINTERFACE;
  return m_pRawAggFeatureLayer->QueryInterface(iid, object);
}

void ForceElementLayer::LoadAttributeLabels() {
  m_ipAttributeLabels = ReadAttributeLabels(InternalHelper::OpenWorkspaceFromDatabase());
}

// Hands copies of the layer's labels to the graphic factory of the first renderer. If that
// renderer is of another kind, or its factory has no label set, there is nothing to update and the
// call ends quietly.
void ForceElementLayer::UpdateAttributeLabels() {
  CComPtr<ICacheRenderer> first;
  Renderer(0, &first);
  IForceElement2525BRendererPtr renderer(first.p);
  if (!renderer) return;
  IFEGraphicFactoryPtr factory;
  renderer->get_GraphicFactory(&factory);
  ILabellingPropertiesPtr labelling(factory);
  if (!labelling) return;
  ISetPtr target;
  labelling->get_AttributeLabels(&target);
  if (!target) return;
  // Emptied first, so that repeated updates do not pile up the same labels.
  target->RemoveAll();
  if (!m_ipAttributeLabels) platform::ThrowComError(E_POINTER);
  // This is the same enumeration that NextLabel walks, so a caller halfway through it loses its
  // place.
  m_ipAttributeLabels->Reset();
  IUnknownPtr member;
  while (m_ipAttributeLabels->Next(&member) == S_OK) {
    IClonePtr original(member);
    if (!original) platform::ThrowComError(E_POINTER);
    IClonePtr copy;
    // The factory gets clones, which keeps its label objects separate from the layer's own.
    original->Clone(&copy);
    target->Add(copy);
  }
}

// Takes the standard recorded with the data. Where none is recorded (-1), the general standard is
// used and written to the data, so that the next binding finds it. Without a feature class the
// layer keeps the standard it had.
void ForceElementLayer::SetupSymbologyStandard() {
  if (!m_ipFeatureLayer) return;
  IFeatureClassPtr featureClass;
  m_ipFeatureLayer->get_FeatureClass(&featureClass);
  if (!featureClass) return;
  IGeoDatasetPtr dataset(featureClass);
  SHORT standard = -1;
  InternalHelper::GetStandard(dataset, &standard);
  if (standard == -1) {
    standard = InternalHelper::s_sStandard;
    // Data opened read-only keep no record: no failure of the layer's, and none for a later call to report.
    if (FAILED(InternalHelper::SetStandard(dataset, standard))) SetErrorInfo(0, nullptr);
  }
  m_eSymbologyStandard = static_cast<quolSymbologyStandardEnum>(standard);
}

STDMETHODIMP ForceElementLayer::putref_FeatureLayer(IGeoFeatureLayer* featureLayer) {
  return platform::ComInvoke([&]() -> HRESULT {
    // Nothing to do for the layer already bound, or for null while unbound; the subscriptions stay
    // as they are.
    if (platform::IsSameObject(featureLayer, m_ipFeatureLayer) || (!featureLayer && !m_ipFeatureLayer)) return S_OK;
    Logger::Debug(L"ForceElementLayer::UnsubscribeFromLayerEvents()");
    Unadvise();
    if (featureLayer) {
      m_ipAggFeatureLayer = IFeatureLayerPtr(featureLayer).GetInterfacePtr();
      // Dropped before the check below, so that QueryHostLayer cannot go on answering from the
      // former layer.
      m_pRawAggFeatureLayer.Release();
      Logger::Debug(L"ForceElementLayer::SubscribeToLayerEvents()");
      if (!m_ipAggFeatureLayer) {
        Logger::Warning(L"Can't subscribe to events, layer is null");
      } else {
        m_pRawAggFeatureLayer = IUnknownPtr(featureLayer).GetInterfacePtr();
        Advise(featureLayer, true);
      }
      m_bValid = VARIANT_TRUE;
    } else {
      // Detached and released by hand only to log the reference count that remains.
      IUnknown* previous = m_pRawAggFeatureLayer.Detach();
      if (previous) Logger::Trace(L"refcount=%d", static_cast<int>(previous->Release()));
      m_ipAggFeatureLayer.Release();
      m_bValid = VARIANT_FALSE;
    }
    m_ipFeatureLayer = featureLayer;
    // Has to follow the assignment, because it reads the feature class through m_ipFeatureLayer.
    SetupSymbologyStandard();
    return S_OK;
  });
}

// This layer has no speed mode: the call is refused and no state changes.
STDMETHODIMP ForceElementLayer::put_OptimizeForSpeed(VARIANT_BOOL) { return E_NOTIMPL; }

STDMETHODIMP ForceElementLayer::get_SymbologyStandard(quolSymbologyStandardEnum* symbologyStandard) {
  if (!symbologyStandard) return E_POINTER;
  *symbologyStandard = m_eSymbologyStandard;
  return S_OK;
}

// A null renderer is refused, yet it still marks the layer for a full refresh.
HRESULT ForceElementLayer::AddRenderer(ICacheRenderer* renderer, LONG index) {
  if (!renderer) {
    MarkFullRefresh();
    return E_POINTER;
  }
  ICacheRenderer* held = renderer;
  return ForceElementLayerBase::AddRenderer(&held, index);
}

// A negative size asks for the point size instead. If one point is 10 map units on the current
// display, -1 with 24 points gives a size of 240, while a given size of 100 sets the point size to
// 10. Without a display a negative size cannot be converted yet: m_bHasSize becomes false and
// Resize does it later.
STDMETHODIMP ForceElementLayer::put_Size(double size) {
  return platform::ComInvoke([&]() -> HRESULT {
    IDisplayTransformationPtr transformation;
    if (m_ipDisplay) m_ipDisplay->get_DisplayTransformation(&transformation);
    if (size < 0 && transformation) {
      transformation->FromPoints(m_dPointSize, &m_dSize);
      m_bHasSize = true;
      m_bFullRefreshRequired = true;
      // The flag raised just above makes this empty the list, so that no graphic of the old size
      // remains.
      Refresh();
    } else {
      m_dSize = size;
      m_bHasSize = size >= 0;
      if (transformation && m_bHasSize) transformation->ToPoints(m_dSize, &m_dPointSize);
    }
    IForceElementDisplayListPtr list(m_ipDisplayList.p);
    if (!list) return E_POINTER;
    // A size still to be worked out is kept from the list; Resize passes it on.
    if (m_bHasSize) list->put_Size(m_dSize);
    ClearLayerInGlobe();
    return S_OK;
  });
}

void ForceElementLayer::Resize(IDisplayTransformation* transformation) {
  // A size that was never given, or a negative one, is the layer's point size on this display; a given size
  // only tells the point size.
  if (m_bHasSize) {
    // A given size is fixed in map units, so its point size changes with the zoom: 100 is 10
    // points at 10 units a point and 5 points at 20.
    transformation->ToPoints(m_dSize, &m_dPointSize);
    return;
  }
  transformation->FromPoints(m_dPointSize, &m_dSize);
  m_bHasSize = true;
  IForceElementDisplayListPtr(m_ipDisplayList.p)->put_Size(m_dSize);
}

// Does nothing without a globe or a bridge, and asks whether the layer is there before clearing
// it, so it can be called at any time.
void ForceElementLayer::ClearLayerInGlobe() {
  if (!KnownGlobe()) return;
  CComPtr<IFEOrvel> bridge = Bridge();
  if (!bridge) return;
  VARIANT_BOOL present = VARIANT_FALSE;
  bridge->GetLayerPresent(m_sUID, &present);
  if (present == VARIANT_TRUE) bridge->ClearLayer(m_sUID);
}

// Extends the base so that whoever empties the list also clears the globe's copy.
void ForceElementLayer::EmptyDisplayList() {
  ForceElementLayerBase::EmptyDisplayList();
  ClearLayerInGlobe();
}

// Either updates the list from the table or empties it, without rendering anew in the second case.
// The flag is read here but not lowered.
STDMETHODIMP ForceElementLayer::Refresh() {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!m_bFullRefreshRequired) {
      RefreshFromDatabase();
      return S_OK;
    }
    if (!m_ipDisplayList) return E_POINTER;
    m_ipDisplayList->RemoveAll();
    // putref_SpatialReference raises m_bSpareTheGlobe around its call to keep the globe's
    // graphics.
    if (!m_bSpareTheGlobe) ClearLayerInGlobe();
    ClearSelection();
    return S_OK;
  });
}

// Works in three passes: rows of the table are added or rebuilt where they differ, graphics whose
// row is gone are removed, and then those the definition expression now excludes. Without a
// display or a feature class only the globe and the selection are brought up to date.
void ForceElementLayer::RefreshFromDatabase() {
  IFeatureClassPtr featureClass;
  if (m_ipFeatureLayer) m_ipFeatureLayer->get_FeatureClass(&featureClass);
  if (m_ipDisplay && featureClass) {
    CComBSTR expression = DefinitionExpression();
    IQueryFilterPtr filter;
    // With no expression the filter stays null, and the search returns every row.
    if (expression.Length() > 0) {
      filter = IQueryFilterPtr(CLSID_QueryFilter);
      filter->put_WhereClause(expression);
    }
    IFeatureGraphicSetPtr set(m_ipDisplayList.p);
    IFeatureCursorPtr cursor;
    platform::ThrowIfFailed(featureClass->Search(filter, VARIANT_FALSE, &cursor));
    IFeaturePtr feature;
    while (cursor && cursor->NextFeature(&feature) == S_OK && feature) {
      IFeatureGraphicPtr graphic;
      set->Find(CComVariant(IUnknownPtr(feature).GetInterfacePtr()), &graphic);
      // A row without a graphic is new to the list and only needs rendering.
      if (!graphic) {
        RenderFeature(m_ipDisplay, feature);
        continue;
      }
      IFeaturePtr built;
      graphic->get_Feature(&built);
      IRowComparePtr compare(feature);
      if (!compare) platform::ThrowComError(E_POINTER);
      VARIANT_BOOL equal = VARIANT_FALSE;
      // Compares the row as it is now with the feature the graphic was built from; equal ones keep
      // their graphic.
      compare->IsEqual(IRowPtr(built), &equal);
      if (equal != VARIANT_TRUE) {
        // The changed feature is rebuilt without asking the screen to redraw.
        CComPtr<ICallBack> callBack = m_ipCallBack;
        CComPtr<IDisplay> display = m_ipDisplay;
        IFeatureGraphicPtr old = graphic;
        m_ipDisplayList->Remove(ICachedGraphicPtr(old));
        // The selection refers to graphics, not rows. Whether the old one was selected is noted
        // here, and the rebuilt one takes its place after rendering.
        const bool selected = RemoveFromSelection(old);
        RenderFeature(display, feature);
        if (selected)
          if (CComPtr<IFeatureGraphic> rebuilt = FindGraphic(feature)) m_ipSelectedGraphics->Add(rebuilt);
      }
    }
    ISetPtr all;
    IForceElementDisplayListPtr(m_ipDisplayList.p)->get_AllForceElements(&all);
    all->Reset();
    IUnknownPtr member;
    while (all->Next(&member) == S_OK) {
      IFeatureGraphicPtr graphic(member);
      if (!graphic) platform::ThrowComError(E_POINTER);
      LONG oid = 0;
      graphic->get_OID(&oid);
      IFeaturePtr current;
      // The row counts as gone only if the lookup fails and also yields no feature.
      if (FAILED(featureClass->GetFeature(oid, &current)) && !current)
        m_ipDisplayList->Remove(ICachedGraphicPtr(graphic));
    }
    if (expression.Length() > 0) {
      // Rows that still exist but no longer match pass the lookup by id above, so they need a
      // search of their own. The brackets make NOT cover the whole expression: A = 1 OR B = 2
      // becomes NOT (A = 1 OR B = 2).
      filter->put_WhereClause(CComBSTR((L"NOT (" + std::wstring(expression.View()) + L")").c_str()));
      IFeatureCursorPtr excluded;
      // Unlike the first search, a failure here is not raised; the pass is skipped and the refresh
      // goes on.
      if (SUCCEEDED(featureClass->Search(filter, VARIANT_FALSE, &excluded)) && excluded) {
        while (excluded->NextFeature(&feature) == S_OK && feature) {
          IFeatureGraphicPtr graphic;
          set->Find(CComVariant(IUnknownPtr(feature).GetInterfacePtr()), &graphic);
          if (graphic) m_ipDisplayList->Remove(ICachedGraphicPtr(graphic));
        }
      }
    }
  }
  ClearLayerInGlobe();
  // The selection follows the host's again (it is not left empty).
  ClearSelection();
  BuildSelectionCollection();
}

// The first reference is only remembered, as there is no earlier one to differ from. A later one
// that is not equal forces a full refresh, because the graphics were built for the former. The
// host layer is given the reference in each case, null included, but null does not replace the
// remembered one.
STDMETHODIMP ForceElementLayer::putref_SpatialReference(ISpatialReference* reference) {
  return platform::ComInvoke([&]() -> HRESULT {
    if (!m_ipAggFeatureLayer) return S_OK;
    if (reference) {
      if (!m_ipSpatialReference) {
        m_ipSpatialReference = reference;
      } else {
        VARIANT_BOOL equal = VARIANT_FALSE;
        IClonePtr held(m_ipSpatialReference.p);
        if (held) held->IsEqual(IClonePtr(reference), &equal);
        if (equal != VARIANT_TRUE) {
          m_ipSpatialReference = reference;
          m_bFullRefreshRequired = true;
          // Raised for this one Refresh only; left on, later full refreshes would keep outdated
          // graphics in the globe.
          m_bSpareTheGlobe = true;
          Refresh();
          m_bSpareTheGlobe = false;
        }
      }
    }
    if (ILayerPtr host{m_ipAggFeatureLayer.p}) host->putref_SpatialReference(reference);
    return S_OK;
  });
}

// Answers with the host's reference, not the one remembered in m_ipSpatialReference.
STDMETHODIMP ForceElementLayer::get_SpatialReference(ISpatialReference** reference) {
  if (!reference) return E_POINTER;
  if (!m_ipAggFeatureLayer) return E_FAIL;
  IGeoDatasetPtr dataset;
  HRESULT hr = platform::ComInvoke([&] {
    dataset = IGeoDatasetPtr(m_ipAggFeatureLayer.p);
    return S_OK;
  });
  if (FAILED(hr) || !dataset) {
    WarnAt(L"Exception @ File: %s Line: %d in Function: %s\n", __LINE__, L"get_SpatialReference");
    return E_FAIL;
  }
  dataset->get_SpatialReference(reference);
  return S_OK;
}

// The box returned belongs to the caller. It is the host's extent widened by a margin, because
// symbols reach beyond the points they stand on.
STDMETHODIMP ForceElementLayer::get_Extent(IEnvelope** extent) {
  if (!extent) return E_POINTER;
  if (!m_ipAggFeatureLayer) return E_FAIL;
  HRESULT hr = platform::ComInvoke([&]() -> HRESULT {
    if (KnownGlobe()) {
      IFeatureClassPtr featureClass;
      m_ipAggFeatureLayer->get_FeatureClass(&featureClass);
      LONG count = 0;
      platform::ThrowIfFailed(IFeatureClassPtr(featureClass)->FeatureCount(nullptr, &count));
      // A table without rows has no extent of its own, so the globe is given the whole world.
      if (count == 0) {
        IEnvelopePtr world(CLSID_Envelope);
        world->PutCoords(kWorldXMin, kWorldYMin, kWorldXMax, kWorldYMax);
        *extent = world.Detach();
        return S_OK;
      }
    }
    IGeoDatasetPtr dataset(m_ipAggFeatureLayer.p);
    IEnvelopePtr box;
    platform::ThrowIfFailed(dataset->get_Extent(&box));
    if (!box) platform::ThrowComError(E_POINTER);
    VARIANT_BOOL empty = VARIANT_FALSE;
    box->get_IsEmpty(&empty);
    if (empty == VARIANT_TRUE) {
      WarnAt(L"Warning @ File: %s Line: %d in Function: %s\n", __LINE__, L"get_Extent");
      Logger::Warning(L"Empty Envelope!");
    }
    double symbolSize = 0;
    IForceElementDisplayListPtr(m_ipDisplayList.p)->get_Size(&symbolSize);
    // With a symbol size of 50 the margin is 200. If leadering is on, a display is known and
    // m_dSize is 50 too, it grows to 400.
    double margin = kExtentSymbolMargin * symbolSize;
    VARIANT_BOOL leadering = VARIANT_FALSE;
    ILeaderingPropertiesPtr(m_ipDisplayList.p)->get_IsLeaderingEnabled(&leadering);
    if (leadering == VARIANT_TRUE && m_ipDisplay) margin += kExtentSymbolMargin * m_dSize;
    // An empty box has no sides to move, so it is returned as it is, after the warning.
    if (empty != VARIANT_TRUE) box->Expand(margin, margin, VARIANT_FALSE);
    *extent = box.Detach();
    return S_OK;
  });
  if (FAILED(hr)) {
    WarnAt(L"Exception @ File: %s Line: %d in Function: %s\n", __LINE__, L"get_Extent");
    return E_FAIL;
  }
  return S_OK;
}

// The counter goes up for every notice, even one that proves to concern another layer. For the
// bound layer the list is emptied rather than compared.
STDMETHODIMP ForceElementLayer::DefinitionExpressionChanged(IUnknown* source) {
  ++m_lDrawingChanges;
  return platform::ComInvoke([&]() -> HRESULT {
    Logger::Debug(L"DefinitionExpressionChanged - refreshing layer");
    ILayerPtr layer(source);
    if (!layer) return E_FAIL;
    // The bound layer itself, else one of the same name; layers without names are told apart by identity.
    bool same = platform::IsSameObject(source, m_ipAggFeatureLayer);
    if (!same && m_ipAggFeatureLayer) {
      CComBSTR sourceName;
      CComBSTR boundName;
      layer->get_Name(&sourceName);
      m_ipAggFeatureLayer->get_Name(&boundName);
      same = sourceName.Length() > 0 && boundName.Length() > 0 && sourceName.View() == boundName.View();
    }
    if (!same) return S_OK;
    m_bFullRefreshRequired = true;
    Refresh();
    VARIANT_BOOL visible = VARIANT_FALSE;
    layer->get_Visible(&visible);
    // Flipped and then set back, so the visibility ends as it was while the layer still goes
    // through two changes.
    layer->put_Visible(visible == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE);
    layer->put_Visible(visible);
    return S_OK;
  });
}

// The caller gets a reference of its own and must release it. Without labels the result is null,
// still with S_OK.
STDMETHODIMP ForceElementLayer::get_AttributeLabels(ISet** attributeLabels) {
  if (!attributeLabels) return E_POINTER;
  *attributeLabels = m_ipAttributeLabels;
  if (*attributeLabels) (*attributeLabels)->AddRef();
  return S_OK;
}

// Passes on the set's own result, so callers can loop while it is S_OK. At the end of the set the
// label stays null; otherwise QueryInterface has added a reference for the caller.
STDMETHODIMP ForceElementLayer::NextLabel(IAttributeLabel** label) {
  if (!label) return E_POINTER;
  if (!m_ipAttributeLabels) return E_POINTER;
  *label = nullptr;
  IUnknownPtr member;
  HRESULT hr = m_ipAttributeLabels->Next(&member);
  if (member) member->QueryInterface(IID_IAttributeLabel, reinterpret_cast<void**>(label));
  return hr;
}

// Starts the walk of NextLabel over from the first label.
STDMETHODIMP ForceElementLayer::Reset() {
  if (!m_ipAttributeLabels) return E_POINTER;
  return m_ipAttributeLabels->Reset();
}

// A missing label set is an error here, not a count of zero.
STDMETHODIMP ForceElementLayer::get_Count(LONG* count) {
  if (!m_ipAttributeLabels) return E_POINTER;
  return m_ipAttributeLabels->get_Count(count);
}

STDMETHODIMP ForceElementLayer::FindLabel(BSTR name, IAttributeLabel** label) {
  return FindAttributeLabel(m_ipAttributeLabels, name, label);
}
