// OleCreateFontIndirect, OleCreatePictureIndirect, and the StdFont and StdPicture classes registered with the
// COM runtime when the platform library loads, so that creating them by class identifier needs no registry.
#include "platform/ComRuntime.h"
#include "platform/atl/StaticClassFactory.h"
#include "platform/ole/StdFont.h"
#include "platform/ole/StdPicture.h"

namespace {

// Objects in one source file are constructed in order of declaration, so both factories must stay
// above g_registration, whose constructor hands out their addresses.
platform::StaticClassFactory<StdFont> g_fontFactory;
platform::StaticClassFactory<StdPicture> g_pictureFactory;

struct ClassRegistration {
  ClassRegistration() {
    DWORD cookie = 0;
    CoRegisterClassObject(CLSID_StdFont, &g_fontFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    CoRegisterClassObject(CLSID_StdPicture, &g_pictureFactory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
  }
} g_registration;

}  // namespace

HRESULT OleCreateFontIndirect(LPFONTDESC description, REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  CComObject<StdFont>* font = nullptr;
  HRESULT hr = CComObject<StdFont>::CreateInstance(&font);
  if (FAILED(hr)) return hr;
  // This temporary reference holds the new font through the calls below. If the interface is
  // refused, Release drops the last reference and destroys the font; otherwise the caller's
  // reference remains.
  font->AddRef();
  if (description) font->SetFromDescription(*description);
  hr = font->QueryInterface(iid, object);
  font->Release();
  return hr;
}

HRESULT OleCreatePictureIndirect(LPPICTDESC description, REFIID iid, BOOL own, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // The type is checked before an object is made, so PICTYPE_UNINITIALIZED and icon descriptions
  // end here.
  if (description && description->picType != static_cast<UINT>(PICTYPE_BITMAP) &&
      description->picType != static_cast<UINT>(PICTYPE_NONE))
    return E_INVALIDARG;
  CComObject<StdPicture>* picture = nullptr;
  HRESULT hr = CComObject<StdPicture>::CreateInstance(&picture);
  if (FAILED(hr)) return hr;
  picture->AddRef();
  if (description && description->picType == static_cast<UINT>(PICTYPE_BITMAP)) {
    hr = picture->SetBitmap(description->bmp.hbitmap, description->bmp.hpal, own != 0);
    // SetBitmap stores nothing when it refuses a handle, so this Release destroys the picture but
    // leaves the bitmap to the caller, even with `own` set.
    if (FAILED(hr)) {
      picture->Release();
      return hr;
    }
  }
  hr = picture->QueryInterface(iid, object);
  picture->Release();
  return hr;
}
