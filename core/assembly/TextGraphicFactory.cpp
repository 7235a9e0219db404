/*
 * Loads the glyph set while the COM object is being constructed, so that a failure there fails the
 * creation, and answers the class identity queries.
 */
#include "core/assembly/TextGraphicFactory.h"

#include "core/records/RecordAccessors.h"
#include "platform/atl/ComCall.h"

HRESULT TextGraphicFactory::FinalConstruct() {
  return platform::ComInvoke([&]() -> HRESULT {
    LoadGlyphSet();
    return S_OK;
  });
}

STDMETHODIMP TextGraphicFactory::GetCLSID(CLSID* clsid) { return records::GetClassId(CLSID_TextGraphicFactory, clsid); }

STDMETHODIMP TextGraphicFactory::GetProgID(BSTR* progId) {
  return records::GetProgId(L"vexoMarvenn.TextGraphicFactory", progId);
}
