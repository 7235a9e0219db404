/*
 * Hands style items and category names to COM callers as reference-counted objects. The item
 * enumerator wraps one shared description in a new item object at each step, and that item builds
 * its symbol only when asked. Shared ownership keeps a description alive while an enumerator or
 * item still refers to it.
 */
#include "host/display/StyleGalleryItems.h"

#include "platform/Bstr.h"

namespace hostdisplay {
namespace {

// The explicit length keeps embedded nulls, and empty text gives a zero-length BSTR, so a null
// result means the allocation failed.
HRESULT CopyText(const std::wstring& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

HRESULT StyleGalleryItem::Create(std::shared_ptr<const StyleItem> item, IStyleGalleryItem** out) {
  if (!out) return E_POINTER;
  CComObject<StyleGalleryItem>* object = nullptr;
  HRESULT hr = CComObject<StyleGalleryItem>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->m_item = std::move(item);
  // CreateInstance leaves the count at zero; this reference is the caller's.
  object->AddRef();
  *out = object;
  return S_OK;
}

STDMETHODIMP StyleGalleryItem::get_Name(BSTR* name) { return CopyText(m_item->name, name); }
STDMETHODIMP StyleGalleryItem::get_Category(BSTR* category) { return CopyText(m_item->category, category); }
STDMETHODIMP StyleGalleryItem::get_Item(IUnknown** item) { return BuildStyleSymbol(m_item->symbol, item); }

HRESULT StyleItemEnumerator::Create(std::vector<std::shared_ptr<const StyleItem>> items, IEnumStyleGalleryItem** out) {
  if (!out) return E_POINTER;
  CComObject<StyleItemEnumerator>* object = nullptr;
  HRESULT hr = CComObject<StyleItemEnumerator>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->m_items = std::move(items);
  object->AddRef();
  *out = object;
  return S_OK;
}

STDMETHODIMP StyleItemEnumerator::Next(IStyleGalleryItem** item) {
  if (!item) return E_POINTER;
  *item = nullptr;
  if (m_next >= m_items.size()) return S_FALSE;
  // The position advances before the item is made, so a failed creation skips that item. With two
  // items, the third call returns S_FALSE.
  return StyleGalleryItem::Create(m_items[m_next++], item);
}

STDMETHODIMP StyleItemEnumerator::Reset() {
  m_next = 0;
  return S_OK;
}

HRESULT TextEnumerator::Create(std::vector<std::wstring> texts, IEnumBSTR** out) {
  if (!out) return E_POINTER;
  CComObject<TextEnumerator>* object = nullptr;
  HRESULT hr = CComObject<TextEnumerator>::CreateInstance(&object);
  if (FAILED(hr)) return hr;
  object->m_texts = std::move(texts);
  object->AddRef();
  *out = object;
  return S_OK;
}

STDMETHODIMP TextEnumerator::Next(BSTR* text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  if (m_next >= m_texts.size()) return S_FALSE;
  // An empty text still comes out non-null, unlike the null at the end.
  return CopyText(m_texts[m_next++], text);
}

STDMETHODIMP TextEnumerator::Reset() {
  m_next = 0;
  return S_OK;
}

}  // namespace hostdisplay
