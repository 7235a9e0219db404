// Selection: the host layer's feature selection is the master copy; the layer mirrors it as the list of the
// selected graphics of its display list and highlights them after drawing. A selection by geometry lets the
// host select by the features' own shapes, then combines the features whose drawn frames the geometry hits.
#include <algorithm>
#include <vector>

#include "core/layers/ForceElementLayerBase.h"
#include "core/records/RecordAccessors.h"
#include "host/geometry/GeometryOperators.h"
#include "platform/atl/ComCall.h"

namespace {

std::vector<LONG> SelectedIds(ISelectionSet* selection) {
  std::vector<LONG> ids;
  IEnumIDsPtr enumeration;
  if (!selection || FAILED(selection->get_IDs(&enumeration)) || !enumeration) return ids;
  enumeration->Reset();
  LONG id = -1;
  while (enumeration->Next(&id) == S_OK && id != -1) ids.push_back(id);
  return ids;
}

bool IsTrue(VARIANT_BOOL value) { return value == VARIANT_TRUE; }

}  // namespace

STDMETHODIMP ForceElementLayerBase::get_SelectionCount(LONG* selectionCount) {
  if (!selectionCount) return E_POINTER;
  if (!m_ipSelectedGraphics) return E_POINTER;
  return m_ipSelectedGraphics->get_Count(selectionCount);
}

STDMETHODIMP ForceElementLayerBase::get_SelectionColor(IColor** selectionColor) {
  if (!selectionColor) return E_POINTER;
  *selectionColor = m_ipSelectionColor;
  if (*selectionColor) (*selectionColor)->AddRef();
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::putref_SelectionColor(IColor* selectionColor) {
  m_ipSelectionColor = selectionColor;
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_SelectionSymbol(ISymbol** selectionSymbol) {
  if (!selectionSymbol) return E_POINTER;
  *selectionSymbol = nullptr;
  if (!m_ipSelectionSymbol) return S_OK;
  return m_ipSelectionSymbol->QueryInterface(IID_ISymbol, reinterpret_cast<void**>(selectionSymbol));
}

STDMETHODIMP ForceElementLayerBase::putref_SelectionSymbol(ISymbol* selectionSymbol) {
  m_ipSelectionSymbol.Release();
  if (selectionSymbol) selectionSymbol->QueryInterface(IID_IFillSymbol, reinterpret_cast<void**>(&m_ipSelectionSymbol));
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::get_UseSelectionSymbol(VARIANT_BOOL* useSelectionSymbol) {
  return records::GetValue(m_bUseSelectionSymbol, useSelectionSymbol);
}

STDMETHODIMP ForceElementLayerBase::put_UseSelectionSymbol(VARIANT_BOOL useSelectionSymbol) {
  m_bUseSelectionSymbol = useSelectionSymbol;
  return S_OK;
}

STDMETHODIMP ForceElementLayerBase::Add(ICachedGraphic* graphic) {
  if (!m_ipSelectedGraphics) return E_POINTER;
  return m_ipSelectedGraphics->Add(graphic);
}

STDMETHODIMP ForceElementLayerBase::ClearSelection() {
  if (!m_ipSelectedGraphics) return E_POINTER;
  return m_ipSelectedGraphics->RemoveAll();
}

STDMETHODIMP ForceElementLayerBase::Selected(LONG index, ICachedGraphic** graphic) {
  if (!graphic) return E_POINTER;
  *graphic = nullptr;
  if (!m_ipSelectedGraphics) return E_POINTER;
  IUnknownPtr element;
  HRESULT hr = m_ipSelectedGraphics->get_Element(index, &element);
  if (FAILED(hr)) return hr;
  if (!element) return E_POINTER;
  return element->QueryInterface(IID_ICachedGraphic, reinterpret_cast<void**>(graphic));
}

STDMETHODIMP ForceElementLayerBase::SelectGraphics(ISpatialFilter* filter, IGeometry* selectionGeometry,
                                                   vexoSelectionResultEnum method, VARIANT_BOOL justOne) {
  return platform::ComInvoke([&]() -> HRESULT {
    IFeatureSelectionPtr selection(m_ipFeatureLayer.p);
    if (!selection) return SelectsWithoutFilter() ? E_POINTER : E_FAIL;
    CComPtr<IEnvelope> scratch;
    platform::ThrowIfFailed(scratch.CoCreateInstance(CLSID_Envelope));

    ISelectionSetPtr before;
    selection->get_SelectionSet(&before);
    const std::vector<LONG> previous = SelectedIds(before);

    if (filter || SelectsWithoutFilter()) {
      m_bSuppressSelection = VARIANT_TRUE;
      HRESULT hr = selection->SelectFeatures(IQueryFilterPtr(filter), method, justOne);
      m_bSuppressSelection = VARIANT_FALSE;
      platform::ThrowIfFailed(hr);
    }

    ISelectionSetPtr selectionSet;
    platform::ThrowIfFailed(selection->get_SelectionSet(&selectionSet));
    // Without a selection geometry there are no frames to test.
    if (selectionGeometry) {
      ISetPtr graphics;
      IForceElementDisplayListPtr(m_ipDisplayList.p)->get_AllForceElements(&graphics);
      graphics->Reset();
      const bool isPoint = IPointPtr(selectionGeometry) != nullptr;
      IUnknownPtr member;
      while (graphics->Next(&member) == S_OK) {
        IFEGraphicPtr graphic(member);
        if (!graphic) continue;
        CComPtr<IPolygon> frame;
        graphic->get_FrameArea(&frame);
        if (!frame) continue;
        ISpatialReferencePtr reference;
        IGeometryPtr(frame.p)->get_SpatialReference(&reference);
        selectionGeometry->putref_SpatialReference(reference);
        bool hit = false;
        if (isPoint) {
          VARIANT_BOOL contains = VARIANT_FALSE;
          IRelationalOperatorPtr(frame.p)->Contains(selectionGeometry, &contains);
          hit = IsTrue(contains);
        } else {
          hit = FrameHit(frame, selectionGeometry, scratch);
        }
        if (!hit) continue;
        IFeaturePtr feature;
        IFeatureGraphicPtr(member)->get_Feature(&feature);
        if (!feature) continue;
        LONG oid = 0;
        feature->get_OID(&oid);
        m_bSuppressSelection = VARIANT_TRUE;
        switch (method) {
          case vexoSelectionResultXOR: {
            bool wasSelected = false;
            LONG count = 0;
            m_ipSelectedGraphics->get_Count(&count);
            for (LONG i = 0; i < count; ++i) {
              IUnknownPtr element;
              m_ipSelectedGraphics->get_Element(i, &element);
              IFeaturePtr selected;
              if (IFeatureGraphicPtr selectedGraphic{element}) selectedGraphic->get_Feature(&selected);
              if (selected && platform::IsSameObject(selected, feature)) {
                selectionSet->RemoveList(1, &oid);
                wasSelected = true;
              }
            }
            if (!wasSelected) selectionSet->Add(oid);
            break;
          }
          case vexoSelectionResultSubtract:
            selectionSet->RemoveList(1, &oid);
            break;
          case vexoSelectionResultAnd:
            // Only what was selected before survives an intersection.
            if (std::find(previous.begin(), previous.end(), oid) != previous.end()) selectionSet->Add(oid);
            break;
          default:
            selectionSet->Add(oid);
            break;
        }
        m_bSuppressSelection = VARIANT_FALSE;
      }
    }
    selection->putref_SelectionSet(selectionSet);
    HRESULT changed = selection->SelectionChanged();
    return SelectsWithoutFilter() ? S_OK : changed;
  });
}

void ForceElementLayerBase::BuildSelectionCollection() {
  IFeatureGraphicSetPtr set(m_ipDisplayList.p);
  IFeatureSelectionPtr selection(m_ipFeatureLayer.p);
  if (!set || !selection) return;
  ISelectionSetPtr selectionSet;
  selection->get_SelectionSet(&selectionSet);
  if (!selectionSet) return;
  const std::vector<LONG> ids = SelectedIds(selectionSet);
  ClearSelection();
  VARIANT_BOOL findEnabled = VARIANT_FALSE;
  set->get_FindEnabled(&findEnabled);
  set->put_FindEnabled(VARIANT_TRUE);
  for (LONG id : ids) {
    IFeatureGraphicPtr graphic;
    set->Find(CComVariant(id), &graphic);
    if (ICachedGraphicPtr cached{graphic}) Add(cached);
  }
  set->put_FindEnabled(findEnabled);
}

bool ForceElementLayerBase::HighlightsGraphic(ICachedGraphic* /*graphic*/) const { return true; }

void ForceElementLayerBase::DrawSelection(IDisplay* display) {
  if (!m_ipSelectedGraphics) return;
  ISymbolPtr symbol;
  if (m_bUseSelectionSymbol == VARIANT_TRUE && m_ipSelectionSymbol) symbol = ISymbolPtr(m_ipSelectionSymbol.p);
  LONG count = 0;
  m_ipSelectedGraphics->get_Count(&count);
  for (LONG i = 0; i < count; ++i) {
    IUnknownPtr element;
    m_ipSelectedGraphics->get_Element(i, &element);
    ICachedGraphicPtr graphic(element);
    if (graphic && HighlightsGraphic(graphic)) graphic->Highlight(display, m_ipSelectionColor, symbol);
  }
}

STDMETHODIMP ForceElementLayerBase::FeatureLayerSelectionChanged() {
  ++m_lDrawingChanges;
  return platform::ComInvoke([&]() -> HRESULT {
    BuildSelectionCollection();
    return InvalidateScreen();
  });
}
