// The pool of ForceElementRenderer: graphics made ahead of time for the identifiers and quantities of the
// system database's "FEGraphics" table, each under its identifier followed by its number, and per identifier
// the count of pool graphics still to be handed out (handed out from the highest number down). A pooled
// graphic stays in the pool; setting the counts again hands the same objects out once more, but only those
// that no feature holds any longer.
#include <string>

#include "core/renderers/ForceElementRenderer.h"
#include "core/services/InternalHelper.h"
#include "core/services/SystemTables.h"
#include "core/style/HostObject.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "platform/Variant.h"
#include "platform/atl/ComCall.h"
#include "platform/atl/ComVariant.h"

namespace {

constexpr wchar_t kPoolTable[] = L"FEGraphics";
constexpr wchar_t kPoolSymbolIdColumn[] = L"feSymbol_ID";
constexpr wchar_t kPoolQuantityColumn[] = L"feQuantity";

CComBSTR PoolKey(BSTR symbolId, LONG number) {
  std::wstring key(symbolId ? symbolId : L"", symbolId ? SysStringLen(symbolId) : 0);
  key += std::to_wstring(number);
  return CComBSTR(key.c_str());
}

// The row's quantity; 0 for a null value or one that is no number.
LONG PoolQuantity(IRow* row, LONG index) {
  CComVariant value;
  if (FAILED(row->get_Value(index, &value))) return 0;
  CComVariant converted;
  if (FAILED(VariantChangeType(&converted, &value, 0, VT_I4))) return 0;
  return converted.lVal;
}

// Whether a feature still holds the pooled graphic.
bool PooledGraphicIsHeld(IUnknown* graphic) {
  IFeatureGraphicPtr featureGraphic(graphic);
  if (!featureGraphic) return false;
  CComPtr<IFeature> holder;
  featureGraphic->get_Feature(&holder);
  return holder != nullptr;
}

}  // namespace

template <class Row>
HRESULT ForceElementRenderer::ReadPoolTable(Row&& visit) {
  CComPtr<IWorkspace> workspace = InternalHelper::OpenWorkspaceFromDatabase();
  IFeatureWorkspacePtr featureWorkspace(workspace.p);
  if (!featureWorkspace) return E_POINTER;
  ITablePtr table = OpenSystemTable(workspace, CComBSTR(kPoolTable));
  if (!table) return S_OK;
  ICursorPtr cursor = SearchSystemTable(table, nullptr, true);
  if (!cursor) return S_OK;
  LONG idIndex = -1;
  LONG quantityIndex = -1;
  cursor->FindField(CComBSTR(kPoolSymbolIdColumn), &idIndex);
  cursor->FindField(CComBSTR(kPoolQuantityColumn), &quantityIndex);
  if (idIndex == -1 || quantityIndex == -1) return S_OK;
  IRowPtr row;
  while (NextSystemRow(table, cursor, &row)) {
    CComBSTR symbolId = RowText(row, idIndex);
    // A row without an identifier names nothing to preload.
    if (!symbolId || symbolId.Length() == 0) continue;
    HRESULT hr = visit(symbolId, PoolQuantity(row, quantityIndex));
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

void ForceElementRenderer::SetPoolCount(BSTR symbolId, LONG count) {
  if (!m_ipPreloadedGraphicCounts) platform::ThrowComError(E_POINTER);
  platform::ThrowIfFailed(m_ipPreloadedGraphicCounts->SetProperty(symbolId, CComVariant(count)));
}

STDMETHODIMP ForceElementRenderer::PreloadGraphics() {
  return platform::ComInvoke([&] {
    return ReadPoolTable([&](BSTR symbolId, LONG quantity) -> HRESULT {
      for (LONG number = 1; number <= quantity; ++number) {
        if (!m_ipFEGraphicFactory || !m_ipPreloadedGraphics) return E_POINTER;
        CComPtr<IFEGraphic> graphic;
        MakeGraphic(symbolId, &graphic);
        if (!graphic) return E_POINTER;
        ConfigureNewGraphic(graphic);
        IFeatureGraphicPtr featureGraphic(graphic.p);
        if (!featureGraphic) return E_POINTER;
        featureGraphic->putref_FieldNameSet(m_ipFieldSet);
        platform::ThrowIfFailed(m_ipPreloadedGraphics->Add(graphic, PoolKey(symbolId, number)));
      }
      SetPoolCount(symbolId, quantity);
      return S_OK;
    });
  });
}

STDMETHODIMP ForceElementRenderer::SetGraphicsForReuse() {
  return platform::ComInvoke([&] {
    return ReadPoolTable([&](BSTR symbolId, LONG quantity) -> HRESULT {
      SetPoolCount(symbolId, quantity);
      return S_OK;
    });
  });
}

CComPtr<ICachedGraphic> ForceElementRenderer::TakePooledGraphic(BSTR symbolId, IFeature* feature) {
  CComVariant counted;
  if (FAILED(m_ipPreloadedGraphicCounts->GetProperty(symbolId, &counted))) return nullptr;
  CComVariant converted;
  if (FAILED(VariantChangeType(&converted, &counted, 0, VT_I4))) return nullptr;
  // Graphics that a feature still holds are passed over: one graphic is never drawn for two features.
  for (LONG count = converted.lVal; count > 0; --count) {
    CComVariant item;
    if (FAILED(m_ipPreloadedGraphics->Item(CComVariant(PoolKey(symbolId, count)), &item))) return nullptr;
    if (item.vt != VT_UNKNOWN && item.vt != VT_DISPATCH) return nullptr;
    if (PooledGraphicIsHeld(item.punkVal)) continue;
    IFeatureGraphicPtr featureGraphic(item.punkVal);
    ICachedGraphicPtr cached(item.punkVal);
    if (!featureGraphic || !cached) return nullptr;
    featureGraphic->putref_Feature(feature);
    SetPoolCount(symbolId, count - 1);
    return CComPtr<ICachedGraphic>(cached.GetInterfacePtr());
  }
  if (converted.lVal > 0) SetPoolCount(symbolId, 0);
  return nullptr;
}
