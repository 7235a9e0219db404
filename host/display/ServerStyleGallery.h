// ServerStyleGallery: the items of the style files added to it (IStyleGalleryStorage), by class, style set
// and category (IStyleGallery). Item names need not be unique; items come in file order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/display/DisplayClassIds.h"
#include "host/display/StyleFile.h"
#include "host/display/StyleGalleryInterfaces.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

class ServerStyleGallery : public CComObjectRootEx<CComSingleThreadModel>,
                           public CComCoClass<ServerStyleGallery, &CLSID_ServerStyleGallery>,
                           public IStyleGallery,
                           public IStyleGalleryStorage {
 public:
  DECLARE_REGISTRY_RESOURCEID(160)
  BEGIN_COM_MAP(ServerStyleGallery)
    COM_INTERFACE_ENTRY(IStyleGallery)
    COM_INTERFACE_ENTRY(IStyleGalleryStorage)
  END_COM_MAP()

  STDMETHOD(get_Categories)(BSTR className, IEnumBSTR** categories) override;
  STDMETHOD(get_Items)(BSTR className, BSTR styleSet, BSTR category, IEnumStyleGalleryItem** items) override;
  STDMETHOD(AddFile)(BSTR path) override;
  STDMETHOD(get_FileCount)(LONG* count) override;
  STDMETHOD(get_File)(LONG index, BSTR* path) override;

 private:
  std::vector<std::wstring> m_files;
  std::vector<std::shared_ptr<const StyleItem>> m_items;
};

}  // namespace hostdisplay
