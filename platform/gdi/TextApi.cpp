// Fonts and text on device contexts, drawn by Cairo on the pixels of the selected bitmap.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <numbers>

#include "platform/Kernel.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/gdi/ShapedText.h"

using namespace platform::gdi;

namespace {

// Used when lfHeight is 0, which asks for no particular size.
constexpr double kDefaultEmPixels = 16.0;
// Beyond this size no glyph fits in a device context: such text is measured at this size and scaled, and not
// drawn, so that the font library is never asked for a font of absurd size (it fails, leaks and leaves the
// shared font face unusable for all later text).
constexpr double kLargestEmPixels = 16384.0;

// One measured piece of text, with em, width, ascent and descent in pixels. The font is borrowed,
// so the resolved font must outlive the run.
struct TextRun {
  const ResolvedFont* font;
  double em;
  double width;
  double ascent;
  double descent;
  std::string utf8;
};

// A negative height gives the em itself, a positive one the whole cell, ascent plus descent. With
// ascent 0.9 and descent 0.3, height 24 gives 24 / 1.2 = 20, while -24 gives 24. Converting to
// double before negating keeps the smallest LONG from overflowing.
double EmPixels(const LOGFONTW& logFont, const ResolvedFont& font) {
  if (logFont.lfHeight < 0) return -static_cast<double>(logFont.lfHeight);
  if (logFont.lfHeight > 0) return logFont.lfHeight / (font.ascent + font.descent);
  return kDefaultEmPixels;
}

// Measuring and drawing share these options, so a width from Measure fits what DrawRun paints.
// With metric hinting off, advances are not rounded to whole pixels and scale in proportion to the
// size.
cairo_font_options_t* TextOptions() {
  static cairo_font_options_t* options = [] {
    cairo_font_options_t* o = cairo_font_options_create();  // lives until the process ends
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    return o;
  }();
  return options;
}

// A negative count means the text ends at its terminator. Text must not be null; callers pass an
// empty literal instead.
TextRun Measure(const LOGFONTW& logFont, const std::wstring& faceName, LPCWSTR text, int count) {
  TextRun run{};
  run.font = &ResolveFont(faceName, logFont.lfWeight, logFont.lfItalic != 0);
  run.em = EmPixels(logFont, *run.font);
  size_t length = count < 0 ? std::wcslen(text) : static_cast<size_t>(count);
  run.utf8 = platform::NarrowUtf8(std::wstring(text, length));
  run.ascent = run.font->ascent * run.em;
  run.descent = run.font->descent * run.em;
  const double measured = std::min(run.em, kLargestEmPixels);
  // Above the limit the width is scaled up from the largest size: em 32768 is measured at 16384
  // and doubled. Otherwise the factor is 1.
  run.width = TextAdvance(run.font->face, measured, TextOptions(), run.utf8) * (run.em / measured);
  return run;
}

void SetColour(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Draws the run with its reference point at (x, y) as the alignment flags place it.
void DrawRun(DeviceContext& dc, const TextRun& run, double x, double y, UINT align, const RECT* clip) {
  // The negated comparison also turns away a NaN size. Returning before BeginSession leaves no
  // session to end.
  if (!(run.em <= kLargestEmPixels)) return;
  Bitmap& bitmap = *dc.bitmap;
  cairo_surface_t* surface = bitmap.BeginSession();
  if (!surface) return;
  cairo_t* cr = cairo_create(surface);
  // The clip is set before the translation and rotation, so it stays an upright rectangle in
  // device coordinates even when the text is turned.
  if (clip) {
    cairo_rectangle(cr, clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
    cairo_clip(cr);
  }
  cairo_translate(cr, x, y);
  // Escapement counts tenths of a degree anticlockwise, while Cairo turns clockwise with y
  // pointing down, hence the minus: 900 makes the text run upwards. Coming after the translation,
  // the turn is about the reference point.
  cairo_rotate(cr, -dc.font->font.lfEscapement / 10.0 * std::numbers::pi / 180.0);
  double dx = 0;
  // TA_CENTER contains the TA_RIGHT bit, so it is compared as a whole and tested first; otherwise
  // centred text would be placed as right-aligned. TA_BASELINE and TA_BOTTOM overlap in the same
  // way below.
  if ((align & TA_CENTER) == TA_CENTER) dx = -run.width / 2;
  else if (align & TA_RIGHT) dx = -run.width;
  // dy is the baseline's offset from the reference point. With ascent 18 and descent 5 it is 18
  // for top, 0 for baseline and -5 for bottom.
  double dy = run.ascent;  // TA_TOP
  if ((align & TA_BASELINE) == TA_BASELINE) dy = 0;
  else if (align & TA_BOTTOM) dy = -run.descent;
  // The background box must be filled before the glyphs, or it would cover them. It turns with the
  // text.
  if (dc.bkMode == OPAQUE) {
    SetColour(cr, dc.bkColour);
    cairo_rectangle(cr, dx, dy - run.ascent, run.width, run.ascent + run.descent);
    cairo_fill(cr);
  }
  SetColour(cr, dc.textColour);
  cairo_set_font_face(cr, run.font->face);
  cairo_set_font_size(cr, run.em);
  cairo_set_font_options(cr, TextOptions());
  cairo_move_to(cr, dx, dy);
  ShowText(cr, run.utf8);
  // Line thickness follows the size but never drops below one pixel: em 28 gives 2, em 10 gives 1.
  // Both lines are filled together in the text colour.
  const double thickness = std::max(1.0, run.em / 14.0);
  if (dc.font->font.lfUnderline) cairo_rectangle(cr, dx, dy + run.descent / 2, run.width, thickness);
  if (dc.font->font.lfStrikeOut) cairo_rectangle(cr, dx, dy - run.ascent / 3, run.width, thickness);
  cairo_fill(cr);
  // The Cairo context drawing on the surface is released before the session ends.
  cairo_destroy(cr);
  bitmap.EndSession();
}

// Null for an unknown handle and also for a context with no font, so callers can use context->font
// after one check. The shared pointer keeps the context alive during the call.
std::shared_ptr<DeviceContext> TextDC(HDC dc) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  return context && context->font ? context : nullptr;
}

}  // namespace

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  font.lfWeight = weight;
  // Flags are reduced to 0 or 1 because a plain cast to BYTE would turn a value such as 256 into
  // 0.
  font.lfItalic = italic ? 1 : 0;
  font.lfUnderline = underline ? 1 : 0;
  font.lfStrikeOut = strikeOut ? 1 : 0;
  font.lfCharSet = static_cast<BYTE>(charSet);
  font.lfOutPrecision = static_cast<BYTE>(outPrecision);
  font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  font.lfQuality = static_cast<BYTE>(quality);
  font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator.
  if (face) std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

HFONT CreateFontIndirectW(const LOGFONTW* font) {
  if (!font) return 0;
  auto created = std::make_shared<Font>(*font);
  // The caller's array may be full, so the copy is terminated here before the name is read as a
  // string.
  created->font.lfFaceName[LF_FACESIZE - 1] = 0;
  return AddObject(std::move(created));
}

int GetTextFaceW(HDC dc, int count, LPWSTR face) {
  std::shared_ptr<DeviceContext> context = TextDC(dc);
  if (!context) return 0;
  std::wstring name = context->font->FaceName();
  if (name.empty()) name = ResolveFont(name, context->font->font.lfWeight, false).family;
  // Asking for the size comes before the count check, so a null buffer works with count 0. This
  // result includes the terminator, the one below does not: "Arial" gives 6 here, and count 4
  // copies "Ari" and returns 3.
  if (!face) return static_cast<int>(name.size() + 1);
  if (count <= 0) return 0;
  size_t copied = std::min(name.size(), static_cast<size_t>(count - 1));
  std::wmemcpy(face, name.data(), copied);
  face[copied] = 0;
  return static_cast<int>(copied);
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics) {
  std::shared_ptr<DeviceContext> context = TextDC(dc);
  if (!context || !metrics) return FALSE;
  const LOGFONTW& font = context->font->font;
  TextRun average = Measure(font, context->font->FaceName(), L"x", 1);
  TextRun widest = Measure(font, context->font->FaceName(), L"W", 1);
  *metrics = TEXTMETRICW{};
  metrics->tmAscent = std::lround(average.ascent);
  metrics->tmDescent = std::lround(average.descent);
  // Summing the rounded parts keeps height equal to ascent plus descent: 14.5 and 3.5 give 15 + 4
  // = 19.
  metrics->tmHeight = metrics->tmAscent + metrics->tmDescent;
  metrics->tmInternalLeading = std::max<LONG>(0, metrics->tmHeight - std::lround(average.em));
  metrics->tmAveCharWidth = std::lround(average.width);
  metrics->tmMaxCharWidth = std::lround(widest.width);
  metrics->tmWeight = font.lfWeight ? font.lfWeight : FW_NORMAL;
  metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = kScreenDpi;
  metrics->tmFirstChar = 0x20;
  metrics->tmLastChar = 0xFFFC;
  metrics->tmDefaultChar = L'?';
  metrics->tmBreakChar = L' ';
  metrics->tmItalic = font.lfItalic;
  metrics->tmUnderlined = font.lfUnderline;
  metrics->tmStruckOut = font.lfStrikeOut;
  metrics->tmCharSet = font.lfCharSet;
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size) {
  std::shared_ptr<DeviceContext> context = TextDC(dc);
  if (!context || !size || (!text && count != 0)) return FALSE;
  // Null text with count 0 is measured as empty, giving zero width but still the font's line
  // height.
  TextRun run = Measure(context->font->font, context->font->FaceName(), text ? text : L"", text ? count : 0);
  size->cx = std::lround(run.width);
  size->cy = std::lround(run.ascent + run.descent);
  return TRUE;
}

BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
  std::shared_ptr<DeviceContext> context = TextDC(dc);
  if (!context || (!text && count != 0)) return FALSE;
  // Having nothing to draw, or no bitmap to draw on, counts as success.
  if (!text || count == 0 || !context->bitmap) return TRUE;
  TextRun run = Measure(context->font->font, context->font->FaceName(), text, count);
  DrawRun(*context, run, x, y, context->textAlign, nullptr);
  return TRUE;
}

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format) {
  std::shared_ptr<DeviceContext> context = TextDC(dc);
  if (!context || !rect || (!text && count != 0)) return 0;
  TextRun run = Measure(context->font->font, context->font->FaceName(), text ? text : L"", text ? count : 0);
  const LONG height = std::lround(run.ascent + run.descent);
  // Only the right and bottom edges change, and nothing is drawn.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + std::lround(run.width);
    rect->bottom = rect->top + height;
    return height;
  }
  double x = rect->left;
  // Left 10, right 110 and width 40 give x = 40.
  if (format & DT_CENTER) x = (rect->left + rect->right - run.width) / 2;
  else if (format & DT_RIGHT) x = rect->right - run.width;
  double y = rect->top;
  if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) y = (rect->top + rect->bottom - (run.ascent + run.descent)) / 2;
  else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) y = rect->bottom - (run.ascent + run.descent);
  // x and y already hold the placement, so the context's own alignment is not applied on top.
  if (text && !run.utf8.empty() && context->bitmap)
    DrawRun(*context, run, x, y, TA_LEFT | TA_TOP, (format & DT_NOCLIP) ? nullptr : rect);
  return height;
}
