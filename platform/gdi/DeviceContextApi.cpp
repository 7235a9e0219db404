// Device contexts, object selection and deletion, object queries and the DC's colour and text state.
#include <cstring>

#include "platform/Kernel.h"
#include "platform/gdi/GdiObjects.h"

using namespace platform::gdi;

namespace {

// The screen has a fixed size, which GetDeviceCaps reports whatever the real display is.
inline constexpr int kScreenWidth = 1280;
inline constexpr int kScreenHeight = 1024;

template <class T>
bool Copy(const T& value, int size, LPVOID out) {
  // All or nothing: a buffer smaller than T gets no bytes, so callers can return 0 for it.
  if (size < static_cast<int>(sizeof(T))) return false;
  std::memcpy(out, &value, sizeof(T));
  return true;
}

}  // namespace

// The window is ignored. Each call adds a new screen context to the object table, so it stays
// there until ReleaseDC or DeleteDC removes it, and state set on one context is not seen in the
// next.
HDC GetDC(HWND) { return AddObject(NewDeviceContext(true)); }

int ReleaseDC(HWND, HDC dc) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  if (!context) return 0;
  RemoveObject(dc);
  return 1;
}

HDC CreateCompatibleDC(HDC dc) {
  // Zero is accepted; another handle is only checked to be a context, and none of its state is
  // carried into the new one.
  if (dc != 0 && !FindDC(dc)) return 0;
  return AddObject(NewDeviceContext(false));
}

BOOL DeleteDC(HDC dc) {
  // The lookup comes first so that a bitmap, font or other object cannot be removed through this
  // call.
  if (!FindDC(dc)) return FALSE;
  return RemoveObject(dc) ? TRUE : FALSE;
}

int GetDeviceCaps(HDC dc, int index) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  if (!context) return 0;
  switch (index) {
    case LOGPIXELSX:
    case LOGPIXELSY: return kScreenDpi;
    case HORZRES: return kScreenWidth;
    case VERTRES: return kScreenHeight;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
  }
}

int GetMapMode(HDC dc) { return FindDC(dc) ? MM_TEXT : 0; }

int SetMapMode(HDC dc, int mode) {
  // Any mode but MM_TEXT is refused with 0. The previous mode can only have been MM_TEXT, so that
  // is the value returned on success.
  if (!FindDC(dc) || mode != MM_TEXT) return 0;
  return MM_TEXT;
}

// Only MM_TEXT exists, so logical and device points are the same.
BOOL DPtoLP(HDC dc, LPPOINT points, int count) { return FindDC(dc) && (points || count == 0) ? TRUE : FALSE; }
// The points are left as they are; a null array is accepted only with a count of 0.
BOOL LPtoDP(HDC dc, LPPOINT points, int count) { return FindDC(dc) && (points || count == 0) ? TRUE : FALSE; }

// Replaces the context's object of the same kind and returns the handle it had, which callers
// select again to restore it. Pointer and handle are changed together so that GetCurrentObject and
// drawing agree. The context shares ownership, so a selected object stays usable even after its
// handle is deleted.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  std::shared_ptr<GdiObject> found = FindObject(object);
  if (!context || !found) return 0;
  HGDIOBJ previous = 0;
  switch (found->kind) {
    case ObjectKind::Bitmap: {
      auto bitmap = std::static_pointer_cast<Bitmap>(found);
      // Refused before anything is changed, so the screen context keeps its state.
      if (context->isScreen) return 0;  // bitmaps go into memory DCs only
      previous = context->bitmapHandle;
      context->bitmap = bitmap;
      context->bitmapHandle = object;
      return previous;
    }
    case ObjectKind::Font:
      previous = context->fontHandle;
      context->font = std::static_pointer_cast<Font>(found);
      context->fontHandle = object;
      return previous;
    case ObjectKind::Brush:
      previous = context->brushHandle;
      context->brush = std::static_pointer_cast<Brush>(found);
      context->brushHandle = object;
      return previous;
    case ObjectKind::Pen:
      previous = context->penHandle;
      context->pen = std::static_pointer_cast<Pen>(found);
      context->penHandle = object;
      return previous;
    case ObjectKind::DeviceContext: return 0;
  }
  return 0;
}

BOOL DeleteObject(HGDIOBJ object) {
  std::shared_ptr<GdiObject> found = FindObject(object);
  // Contexts are refused here; they are removed by DeleteDC or ReleaseDC.
  if (!found || found->kind == ObjectKind::DeviceContext) return FALSE;
  // Stock objects are shared, so deleting one reports success and leaves it in place.
  if (found->stock) return TRUE;
  return RemoveObject(object) ? TRUE : FALSE;
}

HGDIOBJ GetStockObject(int index) { return StockObject(index); }

// Gives the handles that SelectObject stored, and 0 for an unknown context or type.
HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  if (!context) return 0;
  switch (type) {
    case OBJ_BITMAP: return context->bitmapHandle;
    case OBJ_FONT: return context->fontHandle;
    case OBJ_BRUSH: return context->brushHandle;
    case OBJ_PEN: return context->penHandle;
    default: return 0;
  }
}

DWORD GetObjectType(HGDIOBJ object) {
  std::shared_ptr<GdiObject> found = FindObject(object);
  if (!found) return 0;
  switch (found->kind) {
    case ObjectKind::DeviceContext:
      // The only kind with two answers: isScreen tells a screen context from a memory one.
      return std::static_pointer_cast<DeviceContext>(found)->isScreen ? OBJ_DC : OBJ_MEMDC;
    case ObjectKind::Bitmap: return OBJ_BITMAP;
    case ObjectKind::Font: return OBJ_FONT;
    case ObjectKind::Brush: return OBJ_BRUSH;
    case ObjectKind::Pen: return OBJ_PEN;
  }
  return 0;
}

// With a null `out` it returns the size the caller should provide; otherwise it returns the bytes
// written, or 0 when the buffer is too small or the kind is not described.
int GetObjectW(HGDIOBJ object, int size, LPVOID out) {
  std::shared_ptr<GdiObject> found = FindObject(object);
  if (!found) return 0;
  switch (found->kind) {
    case ObjectKind::Bitmap: {
      auto bitmap = std::static_pointer_cast<Bitmap>(found);
      BITMAP header{};
      header.bmType = 0;
      header.bmWidth = bitmap->Width();
      header.bmHeight = bitmap->Height();
      header.bmWidthBytes = bitmap->Stride();
      header.bmPlanes = 1;
      header.bmBitsPixel = bitmap->BitsPerPixel();
      // Only a DIB section gives out its bits; for other bitmaps the pointer is null.
      header.bmBits = bitmap->IsDibSection() ? bitmap->Bits() : nullptr;
      if (!out) return sizeof(BITMAP);
      // The caller's size picks the structure: room for a DIBSECTION gets the full form, while
      // anything from a BITMAP up to that gets just the BITMAP. The size query above answers with
      // BITMAP even for a DIB section.
      if (bitmap->IsDibSection() && size >= static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION section{};
        section.dsBm = header;
        section.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
        section.dsBmih.biWidth = bitmap->Width();
        // A negative height marks top-down rows, the same convention CreateDIBSection reads.
        section.dsBmih.biHeight = bitmap->IsBottomUp() ? bitmap->Height() : -bitmap->Height();
        section.dsBmih.biPlanes = 1;
        section.dsBmih.biBitCount = bitmap->BitsPerPixel();
        section.dsBmih.biCompression = BI_RGB;
        section.dsBmih.biSizeImage = static_cast<DWORD>(bitmap->ByteSize());
        return Copy(section, size, out) ? sizeof(DIBSECTION) : 0;
      }
      return Copy(header, size, out) ? sizeof(BITMAP) : 0;
    }
    case ObjectKind::Font:
      if (!out) return sizeof(LOGFONTW);
      return Copy(std::static_pointer_cast<Font>(found)->font, size, out) ? sizeof(LOGFONTW) : 0;
    case ObjectKind::Brush: {
      auto brush = std::static_pointer_cast<Brush>(found);
      LOGBRUSH logBrush{brush->style, brush->colour, 0};
      if (!out) return sizeof(LOGBRUSH);
      return Copy(logBrush, size, out) ? sizeof(LOGBRUSH) : 0;
    }
    default: return 0;
  }
}

COLORREF SetBkColor(HDC dc, COLORREF colour) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  if (!context) return CLR_INVALID;
  COLORREF previous = context->bkColour;
  // Dropping the top byte means a stored colour can never look like CLR_INVALID, the failure
  // result. Blit uses this colour when it converts between monochrome and colour bitmaps.
  context->bkColour = colour & 0xFFFFFF;
  return previous;
}

COLORREF GetBkColor(HDC dc) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  return context ? context->bkColour : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  // An unknown mode returns 0 and leaves the current one in force.
  if (!context || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = context->bkMode;
  context->bkMode = mode;
  return previous;
}

int GetBkMode(HDC dc) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  return context ? context->bkMode : 0;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  if (!context) return CLR_INVALID;
  COLORREF previous = context->textColour;
  // Masked as in SetBkColor. In a blit from a monochrome to a colour bitmap, the black source
  // pixels take this colour from the destination context.
  context->textColour = colour & 0xFFFFFF;
  return previous;
}

COLORREF GetTextColor(HDC dc) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  return context ? context->textColour : CLR_INVALID;
}

UINT SetTextAlign(HDC dc, UINT align) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  // Failure has its own value because 0 is a valid alignment (left, top, no position update).
  if (!context) return GDI_TA_ERROR;
  UINT previous = context->textAlign;
  // The flags are stored unchecked, so GetTextAlign returns exactly what was set here.
  context->textAlign = align;
  return previous;
}

UINT GetTextAlign(HDC dc) {
  std::shared_ptr<DeviceContext> context = FindDC(dc);
  return context ? context->textAlign : GDI_TA_ERROR;
}
