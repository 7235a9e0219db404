// CancelTracker: answers "go on" until Cancel is called, and counts the questions.
#pragma once

#include "host/display/DisplayClassIds.h"
#include "host/display/DisplayInterfaces.h"
#include "platform/atl/ComModule.h"

namespace hostdisplay {

// Cancellation is cooperative: Cancel only sets a flag, and the work ends when its own loop asks
// Continue and gets VARIANT_FALSE. The flag stays set until Reset, which clears the count too.
class CancelTracker : public CComObjectRootEx<CComSingleThreadModel>,
                      public CComCoClass<CancelTracker, &CLSID_CancelTracker>,
                      public ITrackCancel {
 public:
  DECLARE_REGISTRY_RESOURCEID(106)
  BEGIN_COM_MAP(CancelTracker)
    COM_INTERFACE_ENTRY(ITrackCancel)
  END_COM_MAP()

  STDMETHOD(Cancel)() override {
    m_cancelled = true;
    return S_OK;
  }
  STDMETHOD(Reset)() override {
    m_cancelled = false;
    m_count = 0;
    return S_OK;
  }
  STDMETHOD(Continue)(VARIANT_BOOL* keepGoing) override {
    if (!keepGoing) return E_POINTER;
    // Counts questions asked after cancelling as well: two calls, Cancel and a third call give 3.
    ++m_count;
    *keepGoing = m_cancelled ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
  }
  STDMETHOD(get_ContinueCount)(LONG* count) override {
    if (!count) return E_POINTER;
    *count = m_count;
    return S_OK;
  }

 private:
  bool m_cancelled = false;
  LONG m_count = 0;
};

}  // namespace hostdisplay
