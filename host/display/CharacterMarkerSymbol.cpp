/*
 * Draws one glyph at each marker position. DrawShape chooses the font and converts the character
 * once, then hands PaintMarkers a callback that does the painting with the glyph's ink centred on
 * the origin.
 */
#include "host/display/CharacterMarkerSymbol.h"

#include <cairo.h>

#include "host/display/FontChoice.h"
#include "platform/Kernel.h"

namespace hostdisplay {

HRESULT CharacterMarkerSymbol::FinalConstruct() {
  m_font = MakeFont(L"VEXO Default Marker", 8.0);
  return InitMarker();
}

STDMETHODIMP CharacterMarkerSymbol::get_Font(IFontDisp** font) { return GetStored(m_font, font); }

STDMETHODIMP CharacterMarkerSymbol::put_Font(IFontDisp* font) {
  if (!font) return E_POINTER;
  m_font = CopyOfFont(font);
  MarkDirty();
  return S_OK;
}

STDMETHODIMP CharacterMarkerSymbol::get_CharacterIndex(LONG* code) {
  if (!code) return E_POINTER;
  *code = m_code;
  return S_OK;
}

STDMETHODIMP CharacterMarkerSymbol::put_CharacterIndex(LONG code) {
  // Zero would end the glyph string at once, and 0x10FFFF is the last Unicode code point.
  if (code <= 0 || code > 0x10FFFF) return E_INVALIDARG;
  m_code = code;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP CharacterMarkerSymbol::DrawShape(const DrawContext* ctx, IGeometry* geometry) {
  if (!ctx || !geometry) return E_POINTER;
  const FontChoice choice = ChooseFont(m_font);
  const std::string glyph =
      platform::NarrowUtf8(std::wstring(1, static_cast<wchar_t>(choice.font->DrawnCharacter(m_code))));
  // The em comes from the marker's size; the size held in the font object is not used here.
  const double em = ctx->Pixels(m_size);
  return PaintMarkers(*ctx, geometry, Placement(), [&](cairo_t* cr) {
    if (!DrawableEm(em)) return;
    cairo_set_font_face(cr, choice.font->face);
    cairo_set_font_size(cr, em);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, glyph.c_str(), &ink);
    // With x_bearing 1 and width 6 the pen starts at x = -4, so the ink runs from -3 to 3.
    cairo_move_to(cr, -(ink.x_bearing + ink.width / 2), -(ink.y_bearing + ink.height / 2));
    SetSource(cr, m_color);
    cairo_show_text(cr, glyph.c_str());
  });
}

void CharacterMarkerSymbol::Exchange(PropertyArchive& archive) {
  ExchangeMarker(archive);
  archive.Font(L"Font", m_font);
  archive.Long(L"CharacterIndex", m_code);
}

}  // namespace hostdisplay
