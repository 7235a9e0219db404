// TransparencyDisplayFilter: a display filter that composites what is drawn through it at an alpha
// (255 opaque, the default).
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

class TransparencyDisplayFilter : public CComObjectRootEx<CComSingleThreadModel>,
                                  public CComCoClass<TransparencyDisplayFilter, &CLSID_TransparencyDisplayFilter>,
                                  public ITransparencyDisplayFilter {
 public:
  DECLARE_REGISTRY_RESOURCEID(105)
  BEGIN_COM_MAP(TransparencyDisplayFilter)
    COM_INTERFACE_ENTRY(ITransparencyDisplayFilter)
    COM_INTERFACE_ENTRY(IDisplayFilter)
  END_COM_MAP()

  STDMETHOD(get_Name)(BSTR* name) override;
  STDMETHOD(get_Transparency)(SHORT* alpha) override;
  STDMETHOD(put_Transparency)(SHORT alpha) override;

 private:
  SHORT m_alpha = 255;
};

}  // namespace hostdisplay
