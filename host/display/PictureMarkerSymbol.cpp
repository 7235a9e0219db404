/*
 * Draws a bitmap as a marker and keeps it as an OLE picture, which may be assigned, read from a
 * BMP file or rebuilt from an archive. PicturePixels turns that picture into 24-bit top-down rows,
 * the form that both drawing and saving work from, and PictureFromPixels makes the way back on
 * loading. DrawShape converts the rows into a Cairo image on each call and hands PaintMarkers a
 * function that paints it.
 */
#include "host/display/PictureMarkerSymbol.h"

#include <cairo.h>

#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/TopDownDib.h"
#include "platform/ole/OlePicture.h"

namespace hostdisplay {
namespace {

// The picture's bitmap as 24-bit top-down rows (empty when it has none).
bool PicturePixels(IPictureDisp* picture, LONG* width, LONG* height, std::vector<uint8_t>* rows) {
  // The handle still belongs to the picture, so it is only read here and not deleted.
  CComPtr<IPicture> face;
  OLE_HANDLE handle = 0;
  if (!picture || FAILED(picture->QueryInterface(IID_IPicture, reinterpret_cast<void**>(&face))) ||
      FAILED(face->get_Handle(&handle)) || !handle)
    return false;
  BITMAP header{};
  if (!GetObjectW(handle, sizeof(header), &header)) return false;
  BITMAPINFO info = platform::gdi::TopDown24BitInfo(header.bmWidth, header.bmHeight);
  // DIB rows are padded to four bytes, so the stride is not simply three times the width: 5 pixels
  // fill 15 bytes and take up 16.
  const size_t stride = platform::gdi::TopDown24BitRowBytes(header.bmWidth);
  rows->assign(stride * header.bmHeight, 0);
  // GetDIBits converts from the bitmap's own depth. Fewer rows than asked for count as failure,
  // and width and height are then left as the caller set them.
  if (GetDIBits(0, handle, 0, header.bmHeight, rows->data(), &info, DIB_RGB_COLORS) != header.bmHeight) return false;
  *width = header.bmWidth;
  *height = header.bmHeight;
  return true;
}

// A picture that owns a new DIB section holding the rows.
CComPtr<IPictureDisp> PictureFromPixels(LONG width, LONG height, const std::vector<uint8_t>& rows) {
  CComPtr<IPictureDisp> picture;
  const size_t stride = platform::gdi::TopDown24BitRowBytes(width);
  // The sizes and rows may come from an archive. The exact match keeps the memcpy below within
  // both buffers; a width or height of 0, as saved for a symbol without a picture, gives null.
  if (width <= 0 || height <= 0 || rows.size() != stride * height) return picture;
  BITMAPINFO info = platform::gdi::TopDown24BitInfo(width, height);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return picture;
  std::memcpy(bits, rows.data(), rows.size());
  PICTDESC description{sizeof(PICTDESC), static_cast<UINT>(PICTYPE_BITMAP), {}};
  description.bmp.hbitmap = bitmap;
  // TRUE makes the picture the owner of the bitmap, which it deletes with itself. If none was
  // created, the bitmap is still ours to delete.
  if (FAILED(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&picture))))
    DeleteObject(bitmap);
  return picture;
}

}  // namespace

STDMETHODIMP PictureMarkerSymbol::get_Picture(IPictureDisp** picture) { return GetStored(m_picture, picture); }

// Holds a reference to the caller's picture, not a copy. Null is accepted and leaves a symbol that
// draws at most its background.
STDMETHODIMP PictureMarkerSymbol::putref_Picture(IPictureDisp* picture) {
  m_picture = picture;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP PictureMarkerSymbol::get_BackgroundColor(IColor** color) { return GetStored(m_background, color); }
STDMETHODIMP PictureMarkerSymbol::put_BackgroundColor(IColor* color) { return StoreColor(color, m_background); }
STDMETHODIMP PictureMarkerSymbol::get_BitmapTransparencyColor(IColor** color) { return GetStored(m_transparent, color); }
STDMETHODIMP PictureMarkerSymbol::put_BitmapTransparencyColor(IColor* color) { return StoreColor(color, m_transparent); }

STDMETHODIMP PictureMarkerSymbol::get_SwapForeGroundBackGroundColor(VARIANT_BOOL* swap) {
  if (!swap) return E_POINTER;
  *swap = m_swap;
  return S_OK;
}

STDMETHODIMP PictureMarkerSymbol::put_SwapForeGroundBackGroundColor(VARIANT_BOOL swap) {
  // Any nonzero value becomes VARIANT_TRUE, so 1 is stored as -1.
  m_swap = swap ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP PictureMarkerSymbol::CreateMarkerSymbolFromFile(LONG pictureType, BSTR fileName) {
  if (!fileName) return E_POINTER;
  if (pictureType != 0 && pictureType != PICTYPE_BITMAP) return E_INVALIDARG;
  // Sizes of 0 without LR_DEFAULTSIZE take the bitmap's own size, and LR_CREATEDIBSECTION keeps
  // its colours from being mapped to those of the display.
  HANDLE loaded = LoadImageW(nullptr, fileName, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
  if (!loaded) return E_FAIL;
  PICTDESC description{sizeof(PICTDESC), static_cast<UINT>(PICTYPE_BITMAP), {}};
  description.bmp.hbitmap = static_cast<HBITMAP>(reinterpret_cast<uintptr_t>(loaded));
  CComPtr<IPictureDisp> picture;
  HRESULT hr = OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&picture));
  if (FAILED(hr)) {
    DeleteObject(description.bmp.hbitmap);
    return hr;
  }
  // Replaced only once everything has succeeded, so a failed load leaves the former picture in
  // place.
  m_picture = picture;
  MarkDirty();
  return S_OK;
}

STDMETHODIMP PictureMarkerSymbol::DrawShape(const DrawContext* ctx, IGeometry* geometry) {
  if (!ctx || !geometry) return E_POINTER;
  LONG width = 0, height = 0;
  std::vector<uint8_t> rows;
  const bool hasPixels = PicturePixels(m_picture, &width, &height, &rows);
  cairo_surface_t* image = nullptr;
  if (hasPixels) {
    // No pixel can equal -1, since rgb below lies between 0 and 0xFFFFFF; without a transparency
    // colour the whole bitmap is opaque.
    LONG key = -1;
    if (m_transparent) m_transparent->get_RGB(&key);
    image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    uint8_t* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    const size_t rowBytes = platform::gdi::TopDown24BitRowBytes(width);
    for (LONG y = 0; y < height; ++y) {
      auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
      const uint8_t* in = rows.data() + rowBytes * y;
      for (LONG x = 0; x < width; ++x, in += 3) {
        // The rows hold blue, green, red, while the key has red in its lowest byte. A pure red
        // pixel {0, 0, 255} gives rgb 0x0000FF and is written as 0xFFFF0000; one that matches the
        // key becomes 0, which is transparent.
        const LONG rgb = in[2] | (in[1] << 8) | (in[0] << 16);
        out[x] = rgb == key ? 0u : 0xFF000000u | (uint32_t(in[2]) << 16) | (uint32_t(in[1]) << 8) | in[0];
      }
    }
    cairo_surface_mark_dirty(image);
  }
  const double h = ctx->Pixels(m_size);
  // Size sets the height and the width follows: a 32 by 16 bitmap drawn 8 pixels high is 16 wide.
  // Without a bitmap the box is a square.
  const double w = hasPixels ? h * width / height : h;
  HRESULT hr = PaintMarkers(*ctx, geometry, Placement(), [&](cairo_t* cr) {
    // A height of zero would give a scale of zero, which puts a Cairo context into an error state.
    if (h <= 0) return;
    // Filled before the bitmap, so the background shows through the pixels left out.
    if (m_background) {
      cairo_rectangle(cr, -w / 2, -h / 2, w, h);
      SetSource(cr, m_background);
      cairo_fill(cr);
    }
    if (!image) return;
    // Moved before scaling, so the offset is in device-sized units and not in bitmap pixels.
    cairo_translate(cr, -w / 2, -h / 2);
    cairo_scale(cr, w / width, h / height);
    cairo_set_source_surface(cr, image, 0, 0);
    // The filter belongs to the pattern that the line above has just set, so it has to come after
    // it. Nearest sampling keeps the left-out pixels from blending into their neighbours.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
  });
  // Released only after PaintMarkers returns, because the function passed to it uses the image for
  // its markers.
  if (image) cairo_surface_destroy(image);
  return hr;
}

// One routine for both directions. The bitmap travels as width, height and raw rows: when saving
// they are taken from the picture before the three calls, and when loading the picture is built
// after them.
void PictureMarkerSymbol::Exchange(PropertyArchive& archive) {
  ExchangeMarker(archive);
  archive.Typed(L"BackgroundColor", m_background);
  archive.Typed(L"BitmapTransparencyColor", m_transparent);
  archive.Bool(L"SwapForeGroundBackGroundColor", m_swap);
  LONG width = 0, height = 0;
  std::vector<uint8_t> rows;
  if (!archive.IsLoading()) PicturePixels(m_picture, &width, &height, &rows);
  archive.Long(L"PictureWidth", width);
  archive.Long(L"PictureHeight", height);
  archive.Bytes(L"PicturePixels", rows);
  if (archive.IsLoading()) m_picture = PictureFromPixels(width, height, rows);
}

}  // namespace hostdisplay
