// SimpleDisplay: a window-less display for bitmaps, exports and measuring. It answers IDisplay and
// IPictureDisplay.
#pragma once

#include "host/display/DisplayBase.h"
#include "host/display/DisplayClassIds.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

class SimpleDisplay : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<SimpleDisplay, &CLSID_SimpleDisplay>,
                      public DisplayBase {
 public:
  DECLARE_REGISTRY_RESOURCEID(103)
  BEGIN_COM_MAP(SimpleDisplay)
    COM_INTERFACE_ENTRY(IDisplay)
    COM_INTERFACE_ENTRY(IPictureDisplay)
  END_COM_MAP()
  HRESULT FinalConstruct() { return DisplayBase::FinalConstruct(); }
  void FinalRelease() { DisplayBase::FinalRelease(); }
};

}  // namespace hostdisplay
