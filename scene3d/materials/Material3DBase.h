// Material3DBase: what every material tells the scene (line option, custom 16-bit line stipple, fill option,
// not textured) and its block of the material's stream: line option, stipple, fill option (VT_INT each).
// The concrete material supplies IUnknown and calls Load and Save after its own items.
#pragma once

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComModule.h"
#include "scene3d/serial/SerialHelper.h"
#include "typelib/HalvoDispatch.h"

namespace halvo {

class Material3DBase : public IDispatchImpl<IMaterial3D> {
 public:
  STDMETHOD(get_Textured)(VARIANT_BOOL* value) override {
    if (!value) return E_POINTER;
    *value = VARIANT_FALSE;
    return S_OK;
  }
  STDMETHOD(get_LineOption)(vexoGLLineOption* value) override {
    if (!value) return E_POINTER;
    *value = m_LineOption;
    return S_OK;
  }
  STDMETHOD(put_LineOption)(vexoGLLineOption value) override {
    m_LineOption = value;
    return S_OK;
  }
  STDMETHOD(get_CustomStipplePattern)(LONG* value) override {
    if (!value) return E_POINTER;
    *value = m_CustomStipple;
    return S_OK;
  }
  STDMETHOD(put_CustomStipplePattern)(LONG value) override {
    m_CustomStipple = static_cast<uint16_t>(value & 0xFFFF);
    return S_OK;
  }
  STDMETHOD(get_FillOption)(vexoGLFillOption* value) override {
    if (!value) return E_POINTER;
    *value = m_FillOption;
    return S_OK;
  }
  STDMETHOD(put_FillOption)(vexoGLFillOption value) override {
    m_FillOption = value;
    return S_OK;
  }

  HRESULT LoadBase(IVariantStream* stream) {
    m_LineOption = static_cast<vexoGLLineOption>(m_Serial.LoadInt(stream));
    m_CustomStipple = static_cast<uint16_t>(m_Serial.LoadInt(stream) & 0xFFFF);
    m_FillOption = static_cast<vexoGLFillOption>(m_Serial.LoadInt(stream));
    return S_OK;
  }
  HRESULT SaveBase(IVariantStream* stream) {
    m_Serial.SaveInt(stream, m_LineOption);
    m_Serial.SaveInt(stream, m_CustomStipple);
    m_Serial.SaveInt(stream, m_FillOption);
    return S_OK;
  }

 protected:
  SerialHelper m_Serial;
  vexoGLLineOption m_LineOption = vexoGLLineSolid;
  uint16_t m_CustomStipple = 0xFFFF;
  vexoGLFillOption m_FillOption = vexoGLFillSolid;
};

}  // namespace halvo
