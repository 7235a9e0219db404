// The objects a style gallery hands out: its items and the enumerators of items and category names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/display/StyleFile.h"
#include "host/display/StyleGalleryInterfaces.h"
#include "platform/atl/ComObject.h"

namespace hostdisplay {

// One item: its name and category, and a new symbol made from its description on every get_Item.
class StyleGalleryItem : public CComObjectRootEx<CComSingleThreadModel>, public IStyleGalleryItem {
 public:
  BEGIN_COM_MAP(StyleGalleryItem)
    COM_INTERFACE_ENTRY(IStyleGalleryItem)
  END_COM_MAP()
  static HRESULT Create(std::shared_ptr<const StyleItem> item, IStyleGalleryItem** out);

  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_Category)(BSTR* category) override;
  STDMETHOD(get_Item)(IUnknown** item) override;

 private:
  std::shared_ptr<const StyleItem> m_item;
};

class StyleItemEnumerator : public CComObjectRootEx<CComSingleThreadModel>, public IEnumStyleGalleryItem {
 public:
  BEGIN_COM_MAP(StyleItemEnumerator)
    COM_INTERFACE_ENTRY(IEnumStyleGalleryItem)
  END_COM_MAP()
  static HRESULT Create(std::vector<std::shared_ptr<const StyleItem>> items, IEnumStyleGalleryItem** out);

  STDMETHOD(Next)(IStyleGalleryItem** item) override;
  STDMETHOD(Reset)() override;

 private:
  std::vector<std::shared_ptr<const StyleItem>> m_items;
  size_t m_next = 0;
};

class TextEnumerator : public CComObjectRootEx<CComSingleThreadModel>, public IEnumBSTR {
 public:
  BEGIN_COM_MAP(TextEnumerator)
    COM_INTERFACE_ENTRY(IEnumBSTR)
  END_COM_MAP()
  static HRESULT Create(std::vector<std::wstring> texts, IEnumBSTR** out);

  STDMETHOD(Next)(BSTR* text) override;
  STDMETHOD(Reset)() override;

 private:
  std::vector<std::wstring> m_texts;
  size_t m_next = 0;
};

}  // namespace hostdisplay
