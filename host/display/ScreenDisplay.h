// ScreenDisplay: a display that also takes invalidation requests (IScreenDisplay); it draws like
// SimpleDisplay.
#pragma once

#include "host/display/DisplayBase.h"
#include "host/display/DisplayClassIds.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

class ScreenDisplay : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<ScreenDisplay, &CLSID_ScreenDisplay>,
                      public DisplayBase {
 public:
  DECLARE_REGISTRY_RESOURCEID(104)
  BEGIN_COM_MAP(ScreenDisplay)
    COM_INTERFACE_ENTRY(IScreenDisplay)
    COM_INTERFACE_ENTRY(IDisplay)
    COM_INTERFACE_ENTRY(IPictureDisplay)
  END_COM_MAP()
  HRESULT FinalConstruct() { return DisplayBase::FinalConstruct(); }
  void FinalRelease() { DisplayBase::FinalRelease(); }
};

}  // namespace hostdisplay
