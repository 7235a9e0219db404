#include "core/assembly/TextGraphicFactory.h"

#include "core/assembly/ClassIdentity.h"
#include "platform/atl/ComCall.h"

HRESULT TextGraphicFactory::FinalConstruct() {
  return platform::ComInvoke([&]() -> HRESULT {
    LoadGlyphSet();
    return S_OK;
  });
}

STDMETHODIMP TextGraphicFactory::GetCLSID(CLSID* clsid) {
  return assembly::CopyClassId(CLSID_TextGraphicFactory, clsid);
}

STDMETHODIMP TextGraphicFactory::GetProgID(BSTR* progId) {
  return assembly::CopyProgId(L"vexoMarvenn.TextGraphicFactory", progId);
}
