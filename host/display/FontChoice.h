// The installed font that draws an OLE font object's face, weight and style (any size: symbols give their
// own), and new OLE font objects.
#pragma once

#include "host/display/SymbolInterfaces.h"
#include "platform/atl/ComPtr.h"
#include "platform/ole/OleFont.h"
#include "platform/gdi/GdiSurface.h"

namespace hostdisplay {

struct FontChoice {
  const platform::gdi::ResolvedFont* font;
  bool underline;
  bool strikethrough;
};

// A null font, or one that is not an OLE font, draws with the default face.
FontChoice ChooseFont(IFontDisp* font);
// Whether letters of the em (pixels) can be drawn: a positive size within what the glyph rasterizer makes
// (65,535 pixels an em; beyond it Cairo fails the font and leaks what it made of it). Larger ones would
// cover many images with one letter and are left out.
inline bool DrawableEm(double em) { return em > 0 && em <= 32768; }
// A copy of an OLE font (the object itself when it cannot be cloned).
CComPtr<IFontDisp> CopyOfFont(IFontDisp* font);
CComPtr<IFontDisp> MakeFont(const wchar_t* face, double points, SHORT weight = 400);

}  // namespace hostdisplay
