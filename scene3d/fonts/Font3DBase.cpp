/*
 * Creates, hands out, replaces and streams the one host font that the derived font objects build
 * on; their FinalConstruct calls MakeFont, so a failure there fails the object's creation.
 */
#include "scene3d/fonts/Font3DBase.h"

#include "platform/atl/ComBSTR.h"
#include "scene3d/com/ComSupport.h"

namespace halvo {

HRESULT Font3DBase::MakeFont() {
  m_Font = CreateObject<IFont>(CLSID_StdFont);
  if (!m_Font) return E_POINTER;
  m_Font->put_Name(CComBSTR(L"Arial"));
  CY size;
  // CY counts ten-thousandths: 100000 / 10000 = 10.
  size.int64 = 100000;  // 10 points
  m_Font->put_Size(size);
  return S_OK;
}

STDMETHODIMP Font3DBase::get_Font(IFont** value) { return GiveObject(m_Font.p, value); }

STDMETHODIMP Font3DBase::putref_Font(IFont* value) {
  m_Font = value;
  return S_OK;
}

void Font3DBase::SaveFont(IVariantStream* stream) { m_Serial.SaveUnknown(stream, m_Font); }

void Font3DBase::LoadFont(IVariantStream* stream) { m_Font = LoadObject<IFont>(m_Serial, stream); }

}  // namespace halvo
