// Font3DBase: what the three 3D font objects share: one host font (Arial of 10 points when made), held by
// reference and saved as one object item. The kind of font object tells the scene how to show its text.
// (The renderables' GL font base is FontBase in scene3d/renderables/.)
#pragma once

#include "host/data/StreamInterfaces.h"
#include "platform/atl/ComModule.h"
#include "platform/ole/OleFont.h"
#include "scene3d/serial/SerialHelper.h"
#include "typelib/HalvoDispatch.h"

namespace halvo {

class Font3DBase : public IDispatchImpl<IFont3D> {
 public:
  STDMETHOD(get_Font)(IFont** value) override;
  STDMETHOD(putref_Font)(IFont* value) override;

 protected:
  // A new host font; E_POINTER when the platform has none (no font object is made without one).
  HRESULT MakeFont();
  void SaveFont(IVariantStream* stream);
  void LoadFont(IVariantStream* stream);

  SerialHelper m_Serial;
  CComPtr<IFont> m_Font;
};

}  // namespace halvo
