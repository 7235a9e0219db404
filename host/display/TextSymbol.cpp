/*
 * Holds a text's font, colours, alignment and halo, and measures and draws the text with cairo.
 * DrawShape draws the stored text and DrawString a given one, both by way of PaintMarkers, which
 * is handed the point and the angle. Measuring and drawing share ChooseFont and the same unhinted
 * font options, so widths agree between them. Size is kept twice, in m_size and in the OLE font:
 * put_Font and put_Size each carry it across, while drawing reads m_size alone.
 */
#include "host/display/TextSymbol.h"

#include <cairo.h>

#include <cmath>

#include "host/display/FontChoice.h"
#include "host/display/MarkerPainting.h"
#include "host/display/SymbolValues.h"
#include "platform/Kernel.h"
#include "platform/gdi/ShapedText.h"

namespace hostdisplay {
namespace {

// The options texts are measured and drawn with: metrics without hinting. Lives until the process ends.
const cairo_font_options_t* UnhintedMetrics() {
  // Built on the first call and shared by later ones, so callers must not change or destroy it.
  static cairo_font_options_t* options = [] {
    cairo_font_options_t* made = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(made, CAIRO_HINT_METRICS_OFF);
    return made;
  }();
  return options;
}

}  // namespace

// Makes the objects that a member initializer cannot report failure for; if one is missing, E_FAIL
// makes the creation of the symbol fail.
HRESULT TextSymbol::FinalConstruct() {
  m_font = MakeFont(L"Arial", m_size);
  m_color = MakeColor(0, 0, 0);
  m_haloColor = MakeColor(255, 255, 255);
  return m_font && m_color && m_haloColor ? S_OK : E_FAIL;
}

STDMETHODIMP TextSymbol::get_Font(IFontDisp** font) { return GetStored(m_font, font); }

STDMETHODIMP TextSymbol::put_Font(IFontDisp* font) {
  if (!font) return E_POINTER;
  m_font = CopyOfFont(font);
  // The font brings its size; from then on the symbol's size is the font's.
  CComPtr<IFont> properties;
  CY size{};
  // CY counts ten-thousandths, so 82500 is 8.25 points. A font that tells no size above zero
  // leaves m_size as it was.
  if (SUCCEEDED(m_font->QueryInterface(IID_IFont, reinterpret_cast<void**>(&properties))) &&
      SUCCEEDED(properties->get_Size(&size)) && size.int64 > 0)
    m_size = static_cast<double>(size.int64) / 10000.0;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP TextSymbol::get_Size(double* size) { return GetValue(m_size, size); }

STDMETHODIMP TextSymbol::put_Size(double size) {
  if (!IsSize(size)) return E_INVALIDARG;
  m_size = size;
  // The font follows, so that its GDI font is of the symbol's size.
  CComPtr<IFont> properties;
  if (m_font && SUCCEEDED(m_font->QueryInterface(IID_IFont, reinterpret_cast<void**>(&properties)))) {
    CY points{};
    // Rounded to the nearest ten-thousandth for the font, while m_size keeps the exact value
    // given.
    points.int64 = std::llround(size * 10000.0);
    properties->put_Size(points);
  }
  MarkDirty();
  return S_OK;
}

STDMETHODIMP TextSymbol::get_Color(IColor** color) { return GetStored(m_color, color); }

STDMETHODIMP TextSymbol::put_Color(IColor* color) {
  MarkDirty();
  return StoreColor(color, m_color);
}

STDMETHODIMP TextSymbol::get_Angle(double* angle) { return GetValue(m_angle, angle); }

STDMETHODIMP TextSymbol::put_Angle(double angle) {
  // Refuses only NaN and infinities. Angles are not brought into one turn: 370 and -90 are stored
  // as given.
  if (!IsNumber(angle)) return E_INVALIDARG;
  m_angle = angle;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP TextSymbol::get_HorizontalAlignment(vexoTextHorizontalAlignment* alignment) {
  if (!alignment) return E_POINTER;
  *alignment = m_horizontal;
  return S_OK;
}

STDMETHODIMP TextSymbol::put_HorizontalAlignment(vexoTextHorizontalAlignment alignment) {
  // The range test relies on Left being the first and Full the last value of the enumeration.
  if (alignment < vexoTHALeft || alignment > vexoTHAFull) return E_INVALIDARG;
  m_horizontal = alignment;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP TextSymbol::get_VerticalAlignment(vexoTextVerticalAlignment* alignment) {
  if (!alignment) return E_POINTER;
  *alignment = m_vertical;
  return S_OK;
}

STDMETHODIMP TextSymbol::put_VerticalAlignment(vexoTextVerticalAlignment alignment) {
  if (alignment < vexoTVATop || alignment > vexoTVABottom) return E_INVALIDARG;
  m_vertical = alignment;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP TextSymbol::get_RightToLeft(VARIANT_BOOL* rightToLeft) {
  if (!rightToLeft) return E_POINTER;
  *rightToLeft = m_rightToLeft;
  return S_OK;
}

STDMETHODIMP TextSymbol::put_RightToLeft(VARIANT_BOOL rightToLeft) {
  // Stores a nonzero value, such as 1, as VARIANT_TRUE (-1), so that callers comparing with
  // VARIANT_TRUE get a match.
  m_rightToLeft = rightToLeft ? VARIANT_TRUE : VARIANT_FALSE;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP TextSymbol::get_Text(BSTR* text) {
  if (!text) return E_POINTER;
  return m_text.CopyTo(text);
}

STDMETHODIMP TextSymbol::put_Text(BSTR text) {
  m_text = text;
  MarkDirty();
  return S_OK;
}

// The result is in points, because m_size stands where drawing uses the em in pixels; the device
// and the transformation play no part. The height is the font's ascent plus descent, whatever the
// text, and neither angle nor halo enters the size.
STDMETHODIMP TextSymbol::GetTextSize(OLE_HANDLE, ITransformation*, BSTR text, double* xSize, double* ySize) {
  if (!xSize || !ySize) return E_POINTER;
  const FontChoice choice = ChooseFont(m_font);
  const std::string utf8 = platform::NarrowUtf8(text ? std::wstring(text) : std::wstring());
  *xSize = platform::gdi::TextAdvance(choice.font->face, m_size, UnhintedMetrics(), utf8);
  *ySize = (choice.font->ascent + choice.font->descent) * m_size;
  return S_OK;
}

STDMETHODIMP TextSymbol::get_HaloSize(double* size) { return GetValue(m_haloSize, size); }

STDMETHODIMP TextSymbol::put_HaloSize(double size) {
  if (!IsSize(size)) return E_INVALIDARG;
  m_haloSize = size;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP TextSymbol::get_HaloColor(IColor** color) { return GetStored(m_haloColor, color); }

STDMETHODIMP TextSymbol::put_HaloColor(IColor* color) {
  MarkDirty();
  return StoreColor(color, m_haloColor);
}

STDMETHODIMP TextSymbol::DrawShape(const DrawContext* ctx, IGeometry* geometry) {
  return DrawString(ctx, geometry, m_text);
}

STDMETHODIMP TextSymbol::DrawString(const DrawContext* ctx, IGeometry* point, BSTR text) {
  if (!ctx || !point) return E_POINTER;
  const FontChoice choice = ChooseFont(m_font);
  const std::string utf8 = platform::NarrowUtf8(text ? std::wstring(text) : std::wstring());
  const double em = ctx->Pixels(m_size);
  // The lambda captures this call's locals by reference, so it must not be kept beyond the call.
  // Its coordinates are relative to the anchor.
  return PaintMarkers(*ctx, point, {m_angle, 0, 0}, [&](cairo_t* cr) {
    if (utf8.empty() || !DrawableEm(em)) return;
    cairo_set_font_face(cr, choice.font->face);
    cairo_set_font_size(cr, em);
    cairo_set_font_options(cr, UnhintedMetrics());
    // Measured unturned: the advance of metrics without hinting is the same at every angle.
    const double width = platform::gdi::TextAdvance(choice.font->face, em, UnhintedMetrics(), utf8);
    // The font gives ascent and descent as fractions of the em; here they become pixels.
    const double ascent = choice.font->ascent * em, descent = choice.font->descent * em;
    double x = 0;
    // A width of 60 starts at -30 when centred and at -60 when right-aligned. Left and Full both
    // start at the anchor.
    if (m_horizontal == vexoTHACenter) x = -width / 2;
    else if (m_horizontal == vexoTHARight) x = -width;
    double y = 0;  // baseline
    // Cairo's y grows downwards. With ascent 9 and descent 3, Top puts the baseline at 9, Center
    // at 3 (the text then reaches from -6 to 6) and Bottom at -3. The baseline alignment keeps 0.
    if (m_vertical == vexoTVATop) y = ascent;
    else if (m_vertical == vexoTVACenter) y = (ascent - descent) / 2;
    else if (m_vertical == vexoTVABottom) y = -descent;
    const double halo = ctx->Pixels(m_haloSize);
    if (halo > 0) {
      // The letters' outlines stroked twice the halo wide, round at the corners, under the letters.
      cairo_move_to(cr, x, y);
      SetSource(cr, m_haloColor);
      platform::gdi::ShowTextHalo(cr, utf8, 2 * halo);
    }
    SetSource(cr, m_color);
    // Set again because drawing the halo can move the current point, and without a halo nothing
    // has set it yet.
    cairo_move_to(cr, x, y);
    platform::gdi::ShowText(cr, utf8);
    const double thickness = std::max(1.0, em / 14);
    if (choice.underline) cairo_rectangle(cr, x, y + descent / 2, width, thickness);
    if (choice.strikethrough) cairo_rectangle(cr, x, y - ascent / 3, width, thickness);
    // One fill paints whichever lines were added, in the text's colour set above.
    cairo_fill(cr);
  });
}

void TextSymbol::Exchange(PropertyArchive& archive) {
  archive.Font(L"Font", m_font);
  archive.Typed(L"Color", m_color);
  archive.Text(L"Text", m_text);
  archive.Double(L"Size", m_size);
  archive.Double(L"Angle", m_angle);
  archive.Enum(L"HorizontalAlignment", m_horizontal);
  archive.Enum(L"VerticalAlignment", m_vertical);
  archive.Bool(L"RightToLeft", m_rightToLeft);
  // In the later form; XML names the halo only when there is one. What names none has none.
  if (archive.IsLoading()) {
    m_haloSize = 0;
    m_haloColor = MakeColor(255, 255, 255);
  }
  // A stream of version 1 holds no halo, so reading these fields from it would take bytes that
  // belong to something else.
  if (archive.Version() >= kHaloVersion && (archive.IsLoading() || m_haloSize > 0)) {
    archive.Double(L"HaloSize", m_haloSize);
    archive.Typed(L"HaloColor", m_haloColor);
  }
}

void TextSymbol::Loaded() {
  // Exchange fills the fields without the setters' checks, so a negative or non-finite size
  // becomes no halo here, and a missing colour becomes white.
  if (!IsSize(m_haloSize)) m_haloSize = 0;
  if (!m_haloColor) m_haloColor = MakeColor(255, 255, 255);
}

}  // namespace hostdisplay
