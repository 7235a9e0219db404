// OLE font objects: IFont with its GDI font handle, the dispatch face IFontDisp, the StdFont class and
// OleCreateFontIndirect. Sizes are in points as currency (1/10000 point).
#pragma once

#include "platform/Automation.h"

struct TEXTMETRICW;
using TEXTMETRICOLE = TEXTMETRICW;

QUOL_INTERFACE(IFont, "BEF6E002-A874-101A-8BBA-00AA00300CAB");
struct IFont : IUnknown {
  STDMETHOD(get_Name)(BSTR* name) PURE;
  STDMETHOD(put_Name)(BSTR name) PURE;
  STDMETHOD(get_Size)(CY* size) PURE;
  STDMETHOD(put_Size)(CY size) PURE;
  STDMETHOD(get_Bold)(BOOL* bold) PURE;
  STDMETHOD(put_Bold)(BOOL bold) PURE;
  STDMETHOD(get_Italic)(BOOL* italic) PURE;
  STDMETHOD(put_Italic)(BOOL italic) PURE;
  STDMETHOD(get_Underline)(BOOL* underline) PURE;
  STDMETHOD(put_Underline)(BOOL underline) PURE;
  STDMETHOD(get_Strikethrough)(BOOL* strikethrough) PURE;
  STDMETHOD(put_Strikethrough)(BOOL strikethrough) PURE;
  STDMETHOD(get_Weight)(SHORT* weight) PURE;
  STDMETHOD(put_Weight)(SHORT weight) PURE;
  STDMETHOD(get_Charset)(SHORT* charset) PURE;
  STDMETHOD(put_Charset)(SHORT charset) PURE;
  // The font as a GDI font owned by the font object (pixel height = points × logical / himetric ratio).
  STDMETHOD(get_hFont)(HFONT* font) PURE;
  STDMETHOD(Clone)(IFont** clone) PURE;
  // S_OK when equal, S_FALSE when not.
  STDMETHOD(IsEqual)(IFont* other) PURE;
  STDMETHOD(SetRatio)(LONG logical, LONG himetric) PURE;
  STDMETHOD(QueryTextMetrics)(TEXTMETRICOLE* metrics) PURE;
  STDMETHOD(AddRefHfont)(HFONT font) PURE;
  STDMETHOD(ReleaseHfont)(HFONT font) PURE;
  STDMETHOD(SetHdc)(HDC dc) PURE;
};

// Properties through IDispatch only: Name 0, Size 2, Bold 3, Italic 4, Underline 5, Strikethrough 6,
// Weight 7, Charset 8.
QUOL_INTERFACE(IFontDisp, "BEF6E003-A874-101A-8BBA-00AA00300CAB");
struct IFontDisp : IDispatch {};

inline constexpr DISPID DISPID_FONT_NAME = 0;
inline constexpr DISPID DISPID_FONT_SIZE = 2;
inline constexpr DISPID DISPID_FONT_BOLD = 3;
inline constexpr DISPID DISPID_FONT_ITALIC = 4;
inline constexpr DISPID DISPID_FONT_UNDER = 5;
inline constexpr DISPID DISPID_FONT_STRIKE = 6;
inline constexpr DISPID DISPID_FONT_WEIGHT = 7;
inline constexpr DISPID DISPID_FONT_CHARSET = 8;

QUOL_CLASS_ID(StdFont, "0BE35203-8F91-11CE-9DE3-00AA004BB851");

struct FONTDESC {
  UINT cbSizeofstruct;
  LPOLESTR lpstrName;
  CY cySize;
  SHORT sWeight;
  SHORT sCharset;
  BOOL fItalic;
  BOOL fUnderline;
  BOOL fStrikethrough;
};
using LPFONTDESC = FONTDESC*;

// A new font object of the description (null: the default, "MS Sans Serif" 8 points), asked for `iid`.
// The structure size is not checked, since callers give the size of their own platform's layout.
STDAPI OleCreateFontIndirect(LPFONTDESC description, REFIID iid, void** object);
