/*
 * Holds helpers that work on COM symbols without keeping state: walking a graphic's symbols,
 * comparing identities, normalising identifiers, and copying property sets and symbols. The
 * copying functions hand their results over only once the copy is complete, so a failure leaves
 * the target untouched or null.
 */
#include "symbols/symbols/SymbolSharing.h"

#include "platform/Kernel.h"
#include "platform/atl/ComCall.h"
#include "symbols/symbols/HelperBot.h"

namespace {

constexpr size_t kSharedSymbolIdLength = 15;

}  // namespace

void ForEachGraphicSymbol(ICachedGraphicPtr graphic, const std::function<void(IUnknown*)>& action) {
  ITacticalGraphicPtr tactical(graphic);
  if (!tactical) return;
  IArray* rawSymbols = nullptr;
  platform::ThrowIfFailed(tactical->get_Symbols(&rawSymbols));
  IArrayPtr symbols(rawSymbols, false);
  if (!symbols) return;
  LONG count = 0;
  platform::ThrowIfFailed(symbols->get_Count(&count));
  for (LONG i = 0; i < count; ++i) {
    IUnknown* raw = nullptr;
    platform::ThrowIfFailed(symbols->get_Element(i, &raw));
    // Takes over the reference the getter returned without adding one, so it is released after the
    // action, even when the action raises.
    ComSmartPtr<IUnknown> symbol(raw, false);
    if (symbol) action(symbol);
  }
}

// COM promises one stable pointer per object only for IID_IUnknown; two other interface pointers
// of the same object may differ, so both are queried before comparing.
bool IsSameComObject(IUnknown* a, IUnknown* b) {
  IUnknown* ia = nullptr;
  IUnknown* ib = nullptr;
  if (a) a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ia));
  if (b) b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&ib));
  const bool same = ia && ia == ib;
  if (ia) ia->Release();
  if (ib) ib->Release();
  return same;
}

HRESULT NormalizeSymbolID(BSTR symbolId, CComBSTR& normal) {
  if (!symbolId) return E_POINTER;
  if (SysStringLen(symbolId) != kSharedSymbolIdLength) return E_FAIL;
  // The copy is changed and the caller's string is not: "s*gp-----------" becomes
  // "S-GP-----------".
  normal = CComBSTR(static_cast<int>(SysStringLen(symbolId)), symbolId);
  CharUpperW(normal.m_str);
  for (unsigned i = 0; i < normal.Length(); ++i)
    if (normal[i] == L'*') normal.m_str[i] = L'-';
  return S_OK;
}

HRESULT StoreCopyOfSet(IPropertySetPtr& member, IPropertySet* given, bool& changed) {
  changed = false;
  if (!given) return E_POINTER;
  return platform::ComInvoke([&] {
    // An equal set is a success that leaves `changed` false, so a caller can skip its own change
    // handling.
    if (HelperBot::CompareClone(IClonePtr(member), IClonePtr(given))) return S_OK;
    IPropertySetPtr copy(HelperBot::CloneIt(IClonePtr(given)));
    if (!copy) return E_NOINTERFACE;
    member = copy;
    changed = true;
    return S_OK;
  });
}

HRESULT CloneSymbol(IClone* self, IUnknown* legend, REFCLSID clsid, IClone** clone) {
  if (!clone) return E_POINTER;
  *clone = nullptr;
  return platform::ComInvoke([&] {
    // The legend symbol must keep its identity, so the caller gets a further reference to the same
    // object, which Detach hands over.
    if (legend && IsSameComObject(legend, self)) {
      *clone = IClonePtr(legend).Detach();
      return S_OK;
    }
    IClonePtr copy;
    HRESULT hr = copy.CreateInstance(clsid);
    if (FAILED(hr)) return hr;
    // If Assign fails, the smart pointer releases the half-made object and the out parameter
    // remains null.
    platform::ThrowIfFailed(copy->Assign(self));
    *clone = copy.Detach();
    return S_OK;
  });
}
