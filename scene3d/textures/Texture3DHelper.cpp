/*
 * Makes ITexture3D objects around a GDI bitmap that is either read from a file or drawn off
 * screen. Both routes finish alike: NewTexture passes the bitmap's ownership to a new object, and
 * Hand moves the reference into the caller's pointer. For a marker, MarkerCanvas holds the GDI
 * objects while a display draws the symbol, so a throw on the way frees them; Release takes the
 * bitmap out only once drawing has succeeded.
 */
#include "scene3d/textures/Texture3DHelper.h"

#include <string>

#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "host/geometry/GeometryInterfaces.h"
#include "platform/gdi/Gdi.h"
#include "scene3d/com/ComSupport.h"
#include "scene3d/imaging/BitmapBot.h"
#include "scene3d/imaging/ImageHelper.h"

namespace halvo {
namespace {

constexpr wchar_t kTexture3DHelperSource[] = L"./Texture3DHelper";

// A new texture given the UID, the colour and the bitmap (which it then owns), in this order.
CComPtr<ITexture3D> NewTexture(BSTR uid, IRgbColor* transparent, HBITMAP bitmap) {
  CComPtr<ITexture3D> texture = CreateObject<ITexture3D>(CLSID_Texture3D);
  if (!texture) {
    // The caller has already given the bitmap over, so with no texture to own it, it is deleted
    // here.
    if (bitmap) DeleteObject(bitmap);
    throw ComError{E_POINTER};
  }
  texture->put_UID(uid);
  texture->putref_TransparencyColor(transparent);
  texture->put_BitmapHandle(bitmap);
  return texture;
}

// Detach passes the reference on without releasing it; with a null out the texture stays in the
// smart pointer, which lets it go.
HRESULT Hand(CComPtr<ITexture3D>& texture, ITexture3D** out) {
  if (!out) return E_POINTER;
  *out = texture.Detach();
  return S_OK;
}

// The screen and memory device contexts and the bitmap of one drawing, let go of in any case.
class MarkerCanvas {
 public:
  explicit MarkerCanvas(int side) {
    m_screen = GetDC(0);
    m_memory = CreateCompatibleDC(m_screen);
    // Made from the screen context: a new memory context holds a monochrome bitmap, and one
    // compatible with that would have no colours.
    m_bitmap = CreateCompatibleBitmap(m_screen, side, side);
    m_previous = static_cast<HBITMAP>(SelectObject(m_memory, m_bitmap));
  }
  // GDI does not delete a bitmap still selected into a context, so the previous one goes back in
  // first. After Release the memory context and the bitmap are 0, and only the screen context is
  // left to let go.
  ~MarkerCanvas() {
    if (m_brush) DeleteObject(m_brush);
    if (m_memory) {
      SelectObject(m_memory, m_previous);
      DeleteDC(m_memory);
    }
    ReleaseDC(0, m_screen);
    if (m_bitmap) DeleteObject(m_bitmap);
  }
  MarkerCanvas(const MarkerCanvas&) = delete;
  MarkerCanvas& operator=(const MarkerCanvas&) = delete;

  HDC Memory() const { return m_memory; }
  void Fill(const RECT& rect, COLORREF colour) {
    m_brush = CreateSolidBrush(colour);
    FillRect(m_memory, &rect, m_brush);
  }
  // The bitmap, out of the memory context, for the caller to own.
  HBITMAP Release() {
    if (m_brush) DeleteObject(m_brush);
    m_brush = 0;
    SelectObject(m_memory, m_previous);
    DeleteDC(m_memory);
    m_memory = 0;
    HBITMAP bitmap = m_bitmap;
    m_bitmap = 0;
    return bitmap;
  }

 private:
  HDC m_screen = 0;
  HDC m_memory = 0;
  HBITMAP m_bitmap = 0;
  HBITMAP m_previous = 0;
  HBRUSH m_brush = 0;
};

}  // namespace

STDMETHODIMP Texture3DHelper::CreateBMPTexture(BSTR uid, BSTR filePath, IRgbColor* transparent, ITexture3D** texture) {
  HALVO_FRAME_BEGIN
  BitmapBot bot(filePath ? std::wstring(filePath) : std::wstring(), RGB(255, 255, 255), false, L"Arial", 8,
                RGB(255, 255, 255));
  CComPtr<ITexture3D> made = NewTexture(uid, transparent, bot.CopyBitmapByHandle());
  return Hand(made, texture);
  HALVO_FRAME_END(kTexture3DHelperSource)
}

STDMETHODIMP Texture3DHelper::CreateMarkerTexture(BSTR uid, IMarkerSymbol* markerSymbol, LONG pixelResolution,
                                                  IRgbColor* transparent, ITexture3D** texture) {
  HALVO_FRAME_BEGIN
  if (!markerSymbol) {
    if (!texture) return E_POINTER;
    *texture = nullptr;
    return S_OK;
  }
  if (pixelResolution <= 0) return E_INVALIDARG;
  HBITMAP bitmap = 0;
  {
    MarkerCanvas canvas(pixelResolution);
    if (!transparent) throw ComError{E_POINTER};
    LONG red = 0, green = 0, blue = 0;
    transparent->get_Red(&red);
    transparent->get_Green(&green);
    transparent->get_Blue(&blue);
    // For a side of 64 this runs to 65; FillRect leaves out the right and bottom edges, so it
    // covers pixels 0 to 64, and the one past the bitmap is clipped.
    RECT rect{0, 0, pixelResolution + 1, pixelResolution + 1};
    canvas.Fill(rect, RGB(red & 0xFF, green & 0xFF, blue & 0xFF));

    CComPtr<IDisplay> display = CreateObject<IDisplay>(CLSID_SimpleDisplay);
    if (!display) throw ComError{E_POINTER};
    CComPtr<IDisplayTransformation> transformation;
    Check(display->get_DisplayTransformation(&transformation));
    if (!transformation) throw ComError{E_POINTER};
    Check(transformation->put_DeviceFrame(&rect));
    Check(display->put_DisplayTransformation(transformation));
    CComPtr<IEnvelope> extent;
    Check(transformation->get_VisibleBounds(&extent));
    if (!extent) throw ComError{E_POINTER};
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    Check(extent->QueryCoords(&xMin, &yMin, &xMax, &yMax));
    CComPtr<IPoint> centre = CreateObject<IPoint>(CLSID_Point);
    if (!centre) throw ComError{E_POINTER};
    centre->PutCoords(xMin + (xMax - xMin) * 0.5, yMin + (yMax - yMin) * 0.5);

    double savedSize = 0, height = 0;
    Check(markerSymbol->get_Size(&savedSize));
    Check(transformation->ToPoints(yMax - yMin, &height));
    // The symbol gets 95% of the frame's height in points: 48 points give 45.6.
    Check(markerSymbol->put_Size(0.95 * height));
    HRESULT drawn = display->StartDrawing(canvas.Memory(), 0);
    if (SUCCEEDED(drawn)) {
      display->SetSymbol(Need<ISymbol>(markerSymbol));
      drawn = display->DrawPoint(Need<IGeometry>(centre));
      display->FinishDrawing();
    }
    // The symbol belongs to the caller, so its size is put back before Check reports a failed
    // drawing.
    markerSymbol->put_Size(savedSize);
    Check(drawn);
    bitmap = canvas.Release();
  }
  HBITMAP fitted = bitmap;
  ImageHelper::ValidateBitmapSize(fitted);
  // Only the fitted bitmap goes on to the texture, so a drawn one that was replaced is deleted
  // here.
  if (fitted != bitmap) DeleteObject(bitmap);
  CComPtr<ITexture3D> made = NewTexture(uid, transparent, fitted);
  return Hand(made, texture);
  HALVO_FRAME_END(kTexture3DHelperSource)
}

}  // namespace halvo
