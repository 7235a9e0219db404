// The platform's picture object over a GDI bitmap; it deletes the bitmap when it owns it.
#pragma once

#include "platform/atl/ComObject.h"
#include "platform/atl/ComModule.h"
#include "platform/ole/TypelessDispatch.h"
#include "platform/ole/OlePicture.h"

// Reference counting follows the single-thread model, whose counter is not interlocked, so
// references must not be taken or released from several threads at once. The class has no
// persistence interface; SaveAsFile is its way of writing the image out.
class StdPicture : public CComObjectRootEx<CComSingleThreadModel>,
                   public CComCoClass<StdPicture, &CLSID_StdPicture>,
                   public IPicture,
                   public TypelessDispatch<IPictureDisp> {
 public:
  DECLARE_NO_REGISTRY()
  BEGIN_COM_MAP(StdPicture)
    COM_INTERFACE_ENTRY(IPicture)
    COM_INTERFACE_ENTRY(IPictureDisp)
    COM_INTERFACE_ENTRY(IDispatch)
  END_COM_MAP()

  void FinalRelease();
  // Takes the bitmap (0: an empty picture); E_INVALIDARG when the handle is not a bitmap.
  HRESULT SetBitmap(HBITMAP bitmap, HPALETTE palette, bool own);

  // IPicture
  STDMETHOD(get_Handle)(OLE_HANDLE* handle) override;
  STDMETHOD(get_hPal)(OLE_HANDLE* palette) override;
  STDMETHOD(get_Type)(SHORT* type) override;
  STDMETHOD(get_Width)(LONG* width) override;
  STDMETHOD(get_Height)(LONG* height) override;
  STDMETHOD(Render)(HDC dc, LONG x, LONG y, LONG cx, LONG cy, LONG xSource, LONG ySource, LONG cxSource,
                    LONG cySource, const RECT* bounds) override;
  STDMETHOD(set_hPal)(OLE_HANDLE palette) override;
  STDMETHOD(get_CurDC)(HDC* dc) override;
  STDMETHOD(SelectPicture)(HDC dcIn, HDC* dcOut, OLE_HANDLE* bitmapOut) override;
  STDMETHOD(get_KeepOriginalFormat)(BOOL* keep) override;
  STDMETHOD(put_KeepOriginalFormat)(BOOL keep) override;
  STDMETHOD(PictureChanged)() override;
  STDMETHOD(SaveAsFile)(IStream* stream, BOOL saveMemCopy, LONG* written) override;
  STDMETHOD(get_Attributes)(DWORD* attributes) override;

  // IDispatch (the IPictureDisp properties)
  STDMETHOD(GetIDsOfNames)(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
  STDMETHOD(Invoke)(DISPID dispid, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                    EXCEPINFO* exception, UINT* argError) override;

 private:
  // PICTYPE_BITMAP goes together with a valid m_bitmap and its recorded size. Render,
  // SelectPicture and SaveAsFile test this field, not the handle.
  SHORT m_type = PICTYPE_NONE;
  HBITMAP m_bitmap = 0;
  HPALETTE m_palette = 0;
  // Concerns the bitmap only; the palette is not deleted by the picture in either case.
  bool m_own = false;
  bool m_keepFormat = true;
  // Size in pixels as read by SetBitmap, converted to HIMETRIC on each request, so rounding does
  // not build up.
  LONG m_widthPixels = 0;
  LONG m_heightPixels = 0;
  // The DC last passed to a successful SelectPicture, 0 before the first. It is only remembered
  // and reported, not owned.
  HDC m_currentDC = 0;
};
