/*
 * Reads, copies and creates OLE font objects for the display code. ChooseFont resolves a font's
 * properties to a platform font, while CopyOfFont and MakeFont return font objects held by smart
 * pointers.
 */
#include "host/display/FontChoice.h"

#include <cmath>

#include "platform/atl/ComBSTR.h"
#include "platform/ole/OleFont.h"

namespace hostdisplay {

FontChoice ChooseFont(IFontDisp* font) {
  CComPtr<IFont> properties;
  if (font) font->QueryInterface(IID_IFont, reinterpret_cast<void**>(&properties));
  CComBSTR name;
  // These values stand when the font is null or has no IFont: normal weight, no styles and an
  // empty face name.
  SHORT weight = 400;
  BOOL italic = FALSE, underline = FALSE, strike = FALSE;
  if (properties) {
    properties->get_Name(&name);
    properties->get_Weight(&weight);
    properties->get_Italic(&italic);
    properties->get_Underline(&underline);
    properties->get_Strikethrough(&strike);
  }
  std::wstring face = name.m_str ? std::wstring(name.m_str) : std::wstring();
  return {&platform::gdi::ResolveFont(face, weight, italic != 0), underline != 0, strike != 0};
}

CComPtr<IFontDisp> CopyOfFont(IFontDisp* font) {
  // Starts with the caller's font, so when cloning fails the same object is returned, shared
  // rather than copied.
  CComPtr<IFontDisp> result(font);
  CComPtr<IFont> properties, copy;
  if (font && SUCCEEDED(font->QueryInterface(IID_IFont, reinterpret_cast<void**>(&properties))) &&
      SUCCEEDED(properties->Clone(&copy)) && copy) {
    result.Release();
    copy->QueryInterface(IID_IFontDisp, reinterpret_cast<void**>(&result));
  }
  return result;
}

CComPtr<IFontDisp> MakeFont(const wchar_t* face, double points, SHORT weight) {
  FONTDESC description{sizeof(FONTDESC), const_cast<LPOLESTR>(face), {}, weight, 1, FALSE, FALSE, FALSE};
  // The size is a CY, an integer in ten-thousandths: 8.25 points become 82500.
  description.cySize.int64 = std::llround(points * 10000.0);
  CComPtr<IFontDisp> font;
  OleCreateFontIndirect(&description, IID_IFontDisp, reinterpret_cast<void**>(&font));
  return font;
}

}  // namespace hostdisplay
