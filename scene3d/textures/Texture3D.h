// Texture3D: one bitmap texture of the scene: an identifier, the bitmap it owns, an optional transparency
// colour and the GL texture made from them at the first texture-handle request after a change (in the GL
// context current on the calling thread; without one no GL call is made and the texture stays marked), or,
// for a billboard, a cell of the shared atlas made from them in the same way (AtlasCell). Once its picture lies
// in a cell, or is stretched over a billboard to lie in one (KeepPacked), the texture keeps the bitmap packed,
// unpacked again at the first request that reads it (its handle, a whole texture, saving; a cell reads a copy);
// a handle once lent is kept as it is.
// Stream: UID, colour object, then the bitmap item (height, width, blue-green-red bytes).
#pragma once

#include <GL/gl.h>

#include "host/data/DataInterfaces.h"
#include "host/display/DisplayInterfaces.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "scene3d/imaging/PackedBitmap.h"
#include "scene3d/serial/SerialHelper.h"
#include "scene3d/textures/TextureAtlas.h"
#include "typelib/HalvoClassIds.h"
#include "typelib/HalvoDispatch.h"

namespace halvo {

class Texture3D : public CComObjectRootEx<CComSingleThreadModel>,
                  public CComCoClass<Texture3D, &CLSID_Texture3D>,
                  public IDispatchImpl<ITexture3D>,
                  public IPersistVariant {
 public:
  DECLARE_REGISTRY_RESOURCEID(117)
  BEGIN_COM_MAP(Texture3D)
    COM_INTERFACE_ENTRY(ITexture3D)
    COM_INTERFACE_ENTRY2(IDispatch, ITexture3D)
    COM_INTERFACE_ENTRY(IPersistVariant)
  END_COM_MAP()

  HRESULT FinalConstruct();
  void FinalRelease();

  STDMETHOD(get_UID)(BSTR* value) override;
  STDMETHOD(put_UID)(BSTR value) override;
  STDMETHOD(get_BitmapHandle)(OLE_HANDLE* value) override;
  STDMETHOD(put_BitmapHandle)(OLE_HANDLE value) override;
  STDMETHOD(get_TransparencyColor)(IRgbColor** value) override;
  STDMETHOD(putref_TransparencyColor)(IRgbColor* value) override;
  STDMETHOD(get_TextureHandle)(OLE_HANDLE* value) override;

  // The picture's cell in the shared atlas, made at the first request after a change in the context current
  // (the cell of another context is made anew); false for a picture the atlas does not take (not square, too
  // large) or without a context, and the caller uses the texture handle.
  bool AtlasCell(TextureAtlas::Cell* cell);
  // Packs a bitmap that a cell can take (square, up to the atlas's largest side) and that was not lent: the
  // picture of a billboard is read once more, into its cell, so that the pictures of many billboards made
  // before the scene is built are not held whole.
  void KeepPacked();

  STDMETHOD(get_ID)(IUID** id) override;
  STDMETHOD(Load)(IVariantStream* stream) override;
  STDMETHOD(Save)(IVariantStream* stream) override;

 private:
  struct Key {
    bool used = false;
    uint8_t red = 0, green = 0, blue = 0;
  };
  void SetBitmap(HBITMAP bitmap);
  // The bitmap, unpacked when it was packed.
  HBITMAP Picture();
  // The transparency colour as the texture code takes it.
  Key KeyColour() const;

  CComBSTR m_UID;
  HBITMAP m_BMP = 0;
  PackedBitmap m_Packed;
  bool m_Lent = false;
  GLuint m_Tex = 0;
  CComPtr<IRgbColor> m_TransColor;
  bool m_NeedRegen = true;
  TextureAtlas::Cell m_Cell;
  bool m_CellStale = true;
  SerialHelper m_Serial;
};

}  // namespace halvo
