/*
 * Wraps one GDI bitmap, whose pixel size SetBitmap records once so that the extents and the
 * drawing can be worked out from it. Callers see sizes in HIMETRIC; Render turns their source
 * rectangle back into pixels and stretches it through a temporary DC. An empty picture draws
 * nothing and reports success, while SelectPicture and SaveAsFile fail on it. Invoke offers the
 * same values as properties, of which only hPal can be written.
 */
#include "platform/ole/StdPicture.h"

#include <cmath>

#include "platform/Variant.h"
#include "platform/atl/DispatchImpl.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"

namespace {

constexpr LONG kHimetricPerInch = 2540;
constexpr LONG kPixelsPerInch = 96;

// 96 pixels give 2540; 100 pixels give 2645.83, rounded to 2646.
LONG ToHimetric(LONG pixels) { return static_cast<LONG>(std::lround(pixels * double(kHimetricPerInch) / kPixelsPerInch)); }

const platform::DispatchMember kPictureNames[] = {
    {DISPID_PICT_HANDLE, L"Handle", DISPATCH_PROPERTYGET, nullptr},
    {DISPID_PICT_HPAL, L"hPal", DISPATCH_PROPERTYGET, nullptr},
    {DISPID_PICT_TYPE, L"Type", DISPATCH_PROPERTYGET, nullptr},
    {DISPID_PICT_WIDTH, L"Width", DISPATCH_PROPERTYGET, nullptr},
    {DISPID_PICT_HEIGHT, L"Height", DISPATCH_PROPERTYGET, nullptr},
};

}  // namespace

void StdPicture::FinalRelease() {
  if (m_own && m_bitmap) DeleteObject(m_bitmap);
}

// Checks the handle before any field changes, so a refused bitmap leaves the picture as it was and
// ownership with the caller. With `own` set, the caller must not delete the bitmap after success.
HRESULT StdPicture::SetBitmap(HBITMAP bitmap, HPALETTE palette, bool own) {
  if (bitmap == 0) {
    m_type = PICTYPE_NONE;
    return S_OK;
  }
  BITMAP header{};
  if (GetObjectType(bitmap) != OBJ_BITMAP || !GetObjectW(bitmap, sizeof(header), &header)) return E_INVALIDARG;
  m_type = PICTYPE_BITMAP;
  m_bitmap = bitmap;
  m_palette = palette;
  m_own = own;
  m_widthPixels = header.bmWidth;
  m_heightPixels = header.bmHeight;
  return S_OK;
}

STDMETHODIMP StdPicture::get_Handle(OLE_HANDLE* handle) {
  if (!handle) return E_POINTER;
  *handle = m_bitmap;
  return S_OK;
}

STDMETHODIMP StdPicture::get_hPal(OLE_HANDLE* palette) {
  if (!palette) return E_POINTER;
  *palette = m_palette;
  return S_OK;
}

STDMETHODIMP StdPicture::get_Type(SHORT* type) {
  if (!type) return E_POINTER;
  *type = m_type;
  return S_OK;
}

STDMETHODIMP StdPicture::get_Width(LONG* width) {
  if (!width) return E_POINTER;
  *width = ToHimetric(m_widthPixels);
  return S_OK;
}

STDMETHODIMP StdPicture::get_Height(LONG* height) {
  if (!height) return E_POINTER;
  *height = ToHimetric(m_heightPixels);
  return S_OK;
}

STDMETHODIMP StdPicture::Render(HDC dc, LONG x, LONG y, LONG cx, LONG cy, LONG xSource, LONG ySource,
                                LONG cxSource, LONG cySource, const RECT*) {
  if (!dc) return E_INVALIDARG;
  if (m_type != PICTYPE_BITMAP) return S_OK;
  const LONG hmWidth = ToHimetric(m_widthPixels), hmHeight = ToHimetric(m_heightPixels);
  // Both extents are divisors in the conversions below.
  if (hmWidth <= 0 || hmHeight <= 0) return S_OK;
  // HIMETRIC source coordinates grow upwards from the bottom edge.
  auto px = [&](LONG himetric) { return static_cast<int>(std::lround(double(himetric) * m_widthPixels / hmWidth)); };
  // Scaling by the picture's own rounded extent, not by 96 / 2540, makes the full extent land
  // exactly on the last pixel row: for 100 rows, 2646 gives 100.
  auto py = [&](LONG himetric) { return static_cast<int>(std::lround(double(himetric) * m_heightPixels / hmHeight)); };
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(source, m_bitmap);
  // The vertical axis is flipped here. The usual whole-picture call passes ySource = height and
  // cySource = -height, which becomes start row 0 and a positive row count, so the image is
  // upright.
  BOOL ok = StretchBlt(dc, x, y, cx, cy, source, px(xSource), m_heightPixels - py(ySource), px(cxSource),
                       -py(cySource), SRCCOPY);
  // The bitmap has to leave the temporary DC, since GDI lets a bitmap be selected into only one DC
  // at a time and the picture goes on using it.
  SelectObject(source, previous);
  DeleteDC(source);
  return ok ? S_OK : E_FAIL;
}

STDMETHODIMP StdPicture::set_hPal(OLE_HANDLE palette) {
  m_palette = palette;
  return S_OK;
}

STDMETHODIMP StdPicture::get_CurDC(HDC* dc) {
  if (!dc) return E_POINTER;
  *dc = m_currentDC;
  return S_OK;
}

// Leaves the bitmap selected in dcIn. The caller gets back the object it displaced and the DC
// recorded before, and needs the former to restore dcIn.
STDMETHODIMP StdPicture::SelectPicture(HDC dcIn, HDC* dcOut, OLE_HANDLE* bitmapOut) {
  if (m_type != PICTYPE_BITMAP) return E_FAIL;
  HGDIOBJ previous = SelectObject(dcIn, m_bitmap);
  // A failed selection returns before the outputs and m_currentDC are touched.
  if (!previous) return E_FAIL;
  if (dcOut) *dcOut = m_currentDC;
  if (bitmapOut) *bitmapOut = previous;
  m_currentDC = dcIn;
  return S_OK;
}

STDMETHODIMP StdPicture::get_KeepOriginalFormat(BOOL* keep) {
  if (!keep) return E_POINTER;
  *keep = m_keepFormat ? TRUE : FALSE;
  return S_OK;
}

STDMETHODIMP StdPicture::put_KeepOriginalFormat(BOOL keep) {
  m_keepFormat = keep != 0;
  return S_OK;
}

STDMETHODIMP StdPicture::PictureChanged() { return S_OK; }

STDMETHODIMP StdPicture::SaveAsFile(IStream* stream, BOOL, LONG* written) {
  if (!stream) return E_POINTER;
  if (m_type != PICTYPE_BITMAP) return E_FAIL;
  std::vector<uint8_t> bytes = platform::gdi::EncodeBitmapFile(m_bitmap);
  if (bytes.empty()) return E_FAIL;
  ULONG done = 0;
  HRESULT hr = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &done);
  // The count is reported before the result is checked, so the caller learns of a partial write on
  // failure too.
  if (written) *written = static_cast<LONG>(done);
  if (FAILED(hr)) return hr;
  // A stream may report success after taking fewer bytes; that counts as a write fault.
  return done == bytes.size() ? S_OK : STG_E_WRITEFAULT;
}

STDMETHODIMP StdPicture::get_Attributes(DWORD* attributes) {
  if (!attributes) return E_POINTER;
  *attributes = 0;
  return S_OK;
}

STDMETHODIMP StdPicture::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  return platform::DispatchIdsOfNames({kPictureNames, std::size(kPictureNames)}, names, count, ids);
}

STDMETHODIMP StdPicture::Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                EXCEPINFO*, UINT* argError) {
  if (flags & DISPATCH_PROPERTYPUT) {
    if (dispid != DISPID_PICT_HPAL) return DISP_E_MEMBERNOTFOUND;
    if (!params || params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    VARIANT converted;
    VariantInit(&converted);
    if (FAILED(VariantChangeType(&converted, &params->rgvarg[0], 0, VT_I4))) {
      if (argError) *argError = 0;
      return DISP_E_TYPEMISMATCH;
    }
    return set_hPal(static_cast<OLE_HANDLE>(converted.lVal));
  }
  if (!(flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD))) return DISP_E_MEMBERNOTFOUND;
  if (params && params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
  VARIANT out;
  VariantInit(&out);
  // Handles and extents go out as 32-bit integers; only Type changes this to VT_I2. No value here
  // owns memory, so `out` needs no clearing when there is no result pointer.
  out.vt = VT_I4;
  switch (dispid) {
    case DISPID_PICT_HANDLE: out.lVal = static_cast<LONG>(m_bitmap); break;
    case DISPID_PICT_HPAL: out.lVal = static_cast<LONG>(m_palette); break;
    case DISPID_PICT_TYPE: out.vt = VT_I2; out.iVal = m_type; break;
    case DISPID_PICT_WIDTH: out.lVal = ToHimetric(m_widthPixels); break;
    case DISPID_PICT_HEIGHT: out.lVal = ToHimetric(m_heightPixels); break;
    default: return DISP_E_MEMBERNOTFOUND;
  }
  if (result) {
    VariantClear(result);
    *result = out;
  }
  return S_OK;
}
