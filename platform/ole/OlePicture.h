// OLE picture objects over GDI bitmaps: IPicture, the dispatch face IPictureDisp and
// OleCreatePictureIndirect. Widths and heights of a picture are in HIMETRIC (1/100 mm) at 96 dots per inch.
#pragma once

#include "platform/Automation.h"
#include "platform/Persist.h"

QUOL_INTERFACE(IPicture, "7BF80980-BF32-101A-8BBB-00AA00300CAB");
struct IPicture : IUnknown {
  STDMETHOD(get_Handle)(OLE_HANDLE* handle) PURE;
  STDMETHOD(get_hPal)(OLE_HANDLE* palette) PURE;
  STDMETHOD(get_Type)(SHORT* type) PURE;
  STDMETHOD(get_Width)(LONG* width) PURE;
  STDMETHOD(get_Height)(LONG* height) PURE;
  // Draws the picture into (x, y, cx, cy) of the DC; the source rectangle is in HIMETRIC from the bottom left.
  STDMETHOD(Render)(HDC dc, LONG x, LONG y, LONG cx, LONG cy, LONG xSource, LONG ySource, LONG cxSource,
                    LONG cySource, const RECT* bounds) PURE;
  STDMETHOD(set_hPal)(OLE_HANDLE palette) PURE;
  STDMETHOD(get_CurDC)(HDC* dc) PURE;
  STDMETHOD(SelectPicture)(HDC dcIn, HDC* dcOut, OLE_HANDLE* bitmapOut) PURE;
  STDMETHOD(get_KeepOriginalFormat)(BOOL* keep) PURE;
  STDMETHOD(put_KeepOriginalFormat)(BOOL keep) PURE;
  STDMETHOD(PictureChanged)() PURE;
  // Writes the picture as a BMP file's bytes.
  STDMETHOD(SaveAsFile)(IStream* stream, BOOL saveMemCopy, LONG* written) PURE;
  STDMETHOD(get_Attributes)(DWORD* attributes) PURE;
};

// Properties through IDispatch only: Handle 0, hPal 2, Type 3, Width 4, Height 5.
QUOL_INTERFACE(IPictureDisp, "7BF80981-BF32-101A-8BBB-00AA00300CAB");
struct IPictureDisp : IDispatch {};

inline constexpr DISPID DISPID_PICT_HANDLE = 0;
inline constexpr DISPID DISPID_PICT_HPAL = 2;
inline constexpr DISPID DISPID_PICT_TYPE = 3;
inline constexpr DISPID DISPID_PICT_WIDTH = 4;
inline constexpr DISPID DISPID_PICT_HEIGHT = 5;

QUOL_CLASS_ID(StdPicture, "0BE35204-8F91-11CE-9DE3-00AA004BB851");

inline constexpr SHORT PICTYPE_UNINITIALIZED = -1;
inline constexpr SHORT PICTYPE_NONE = 0;
inline constexpr SHORT PICTYPE_BITMAP = 1;

struct PICTDESC {
  UINT cbSizeofstruct;
  UINT picType;
  union {
    struct {
      HBITMAP hbitmap;
      HPALETTE hpal;
    } bmp;
    struct {
      HICON hicon;
    } icon;
  };
};
using LPPICTDESC = PICTDESC*;

// A picture of the description (null: an empty picture). With `own` true the picture deletes the bitmap
// when it goes. E_INVALIDARG for a type other than none or bitmap, or a handle that is not a bitmap.
STDAPI OleCreatePictureIndirect(LPPICTDESC description, REFIID iid, BOOL own, void** object);
