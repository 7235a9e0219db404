/*
 * Holds one legend entry, a label, a description and a symbol, and copies, compares and streams
 * it. The setters and Assign mark the object dirty, and a Save that succeeds and is asked to clear
 * the mark does so. Assign and Load gather everything into locals before they touch a member, so a
 * failure on the way leaves the entry as it was. Save and Load must agree on the order of the
 * values in the stream.
 */
#include "host/carto/LegendClass.h"

#include "host/carto/CartoStreams.h"
#include "host/carto/CartoValues.h"
#include "host/carto/CloneCompare.h"
#include "platform/atl/ComBSTR.h"

namespace hostcarto {

namespace {

// Written first in the stream and compared for equality by Load, so changing it makes streams
// saved under the former number unreadable unless Load learns to accept them.
constexpr LONG kLegendClassVersion = 1;

}  // namespace

STDMETHODIMP LegendClass::get_Label(BSTR* label) { return GiveText(m_label, label); }

STDMETHODIMP LegendClass::put_Label(BSTR label) {
  m_label = TextOf(label);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP LegendClass::get_Description(BSTR* description) { return GiveText(m_description, description); }

STDMETHODIMP LegendClass::put_Description(BSTR description) {
  m_description = TextOf(description);
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP LegendClass::get_Symbol(ISymbol** symbol) {
  if (!symbol) return E_POINTER;
  // Hands out a counted reference to the symbol held, not a copy; a change made through it does
  // not set m_dirty here.
  return m_symbol.CopyTo(symbol);
}

STDMETHODIMP LegendClass::putref_Symbol(ISymbol* symbol) {
  m_symbol = symbol;
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP LegendClass::Clone(IClone** clone) { return CloneAs(CLSID_LegendClass, this, clone); }

STDMETHODIMP LegendClass::Assign(IClone* source) {
  CComQIPtr<ILegendClass> from(source);
  if (!from) return E_INVALIDARG;
  CComBSTR label, description;
  CComPtr<ISymbol> symbol;
  HRESULT hr = from->get_Label(&label);
  if (SUCCEEDED(hr)) hr = from->get_Description(&description);
  if (SUCCEEDED(hr)) hr = from->get_Symbol(&symbol);
  CComPtr<IUnknown> symbolCopy;
  // The symbol is copied rather than shared, so later changes to the source's symbol do not show
  // in this entry.
  if (SUCCEEDED(hr)) hr = CopyOf(symbol, &symbolCopy);
  if (FAILED(hr)) return hr;
  m_label = TextOf(label);
  m_description = TextOf(description);
  // QueryInterface writes over the raw pointer, so the old reference is released first or it would
  // leak. A null copy leaves the entry without a symbol.
  m_symbol.Release();
  if (symbolCopy) symbolCopy->QueryInterface(IID_ISymbol, reinterpret_cast<void**>(&m_symbol));
  m_dirty = true;
  return S_OK;
}

STDMETHODIMP LegendClass::IsEqual(IClone* other, VARIANT_BOOL* equal) {
  if (!equal) return E_POINTER;
  *equal = VARIANT_FALSE;
  CComQIPtr<ILegendClass> that(other);
  // An object of another kind, or null, is an answer of not equal and not an error.
  if (!that) return S_OK;
  CComBSTR label, description;
  CComPtr<ISymbol> symbol;
  HRESULT hr = that->get_Label(&label);
  if (SUCCEEDED(hr)) hr = that->get_Description(&description);
  if (SUCCEEDED(hr)) hr = that->get_Symbol(&symbol);
  if (FAILED(hr)) return hr;
  // The texts are compared first, so the symbols are looked at only when both texts match.
  if (TextOf(label) != m_label || TextOf(description) != m_description) return S_OK;
  *equal = SameOrEqual(m_symbol, symbol) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP LegendClass::IsIdentical(IClone* other, VARIANT_BOOL* identical) {
  return Identical(GetUnknown(), other, identical);
}

STDMETHODIMP LegendClass::GetClassID(CLSID* clsid) { return Give(CLSID_LegendClass, clsid); }

STDMETHODIMP LegendClass::Save(IStream* stream, BOOL clearDirty) {
  if (!stream) return E_POINTER;
  CComPtr<IObjectStream> objects;
  HRESULT hr = PutValue(stream, kLegendClassVersion);
  if (SUCCEEDED(hr)) hr = PutText(stream, m_label);
  if (SUCCEEDED(hr)) hr = PutText(stream, m_description);
  if (SUCCEEDED(hr)) hr = MakeObjectStream(stream, objects);
  // The symbol goes last, through an object stream over the same stream, after the version and the
  // two texts.
  if (SUCCEEDED(hr)) hr = objects->SaveObject(PersistableOrNull(m_symbol));
  // The mark stays when any step failed, so the entry still counts as unsaved.
  if (SUCCEEDED(hr) && clearDirty) m_dirty = false;
  return hr;
}

STDMETHODIMP LegendClass::Load(IStream* stream) {
  if (!stream) return E_POINTER;
  LONG version = 0;
  std::wstring label, description;
  CComPtr<IObjectStream> objects;
  CComPtr<IUnknown> symbol;
  HRESULT hr = TakeValue(stream, &version);
  // Checked before anything else is read, since the layout of what follows is known only for this
  // version.
  if (SUCCEEDED(hr) && version != kLegendClassVersion)
    return Error(L"The legend class was saved in an unknown form.", IID_IPersistStream, E_FAIL);
  if (SUCCEEDED(hr)) hr = TakeText(stream, &label);
  if (SUCCEEDED(hr)) hr = TakeText(stream, &description);
  if (SUCCEEDED(hr)) hr = MakeObjectStream(stream, objects);
  if (SUCCEEDED(hr)) hr = objects->LoadObject(IID_IUnknown, nullptr, &symbol);
  CComQIPtr<ISymbol> loaded(symbol);
  // A null object is accepted and means no symbol; only an object that lacks ISymbol is refused.
  if (SUCCEEDED(hr) && symbol && !loaded)
    return Error(L"The legend class holds an object that is no symbol.", IID_IPersistStream, E_FAIL);
  if (FAILED(hr)) return hr;
  m_label = std::move(label);
  m_description = std::move(description);
  m_symbol = loaded;
  return S_OK;
}

STDMETHODIMP LegendClass::GetSizeMax(ULARGE_INTEGER* size) { return SavedSize(this, size); }

}  // namespace hostcarto
