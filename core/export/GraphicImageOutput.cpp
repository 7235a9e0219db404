/*
 * Draws graphics off screen, either into a 24-bit bitmap or through a host exporter into a file.
 * Both ways build a private display with NewPrivateDisplay, start drawing on a device context, run
 * the caller's draw function and finish drawing before its result is looked at. WriteGraphicImage
 * only works out sizes and the world box and leaves the writing to WriteImageFile. PictureOf wraps
 * a finished bitmap, such as one from RenderBitmap, and takes it over from the caller.
 */
#include "core/export/GraphicImageOutput.h"

#include <utility>

#include "core/services/InternalHelper.h"
#include "core/style/HostObject.h"
#include "host/display/DisplayClassIds.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComError.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/OlePicture.h"

namespace graphicimage {
namespace {

// A memory device context compatible with the screen with a bitmap selected into it, given back at the end.
class MemoryCanvas {
 public:
  explicit MemoryCanvas(HBITMAP bitmap) : m_dc(CreateCompatibleDC(0)), m_bitmap(bitmap) {
    // The bitmap the context came with is remembered because it has to be selected again before
    // the context is deleted.
    if (m_dc && bitmap) m_previous = SelectObject(m_dc, bitmap);
  }
  ~MemoryCanvas() {
    if (!m_dc) return;
    // GDI does not delete a bitmap that is still selected into a context, so the canvas lets go of
    // it here; the bitmap itself belongs to someone else.
    if (m_bitmap) SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;
  HDC DC() const { return m_dc; }

 private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_previous = 0;
};

// A bitmap deleted unless it is handed out.
class OwnedBitmap {
 public:
  explicit OwnedBitmap(HBITMAP bitmap) : m_bitmap(bitmap) {}
  ~OwnedBitmap() {
    if (m_bitmap) DeleteObject(m_bitmap);
  }
  OwnedBitmap(const OwnedBitmap&) = delete;
  OwnedBitmap& operator=(const OwnedBitmap&) = delete;
  HBITMAP Get() const { return m_bitmap; }
  // Leaves 0 behind, so the destructor no longer deletes what the caller now owns.
  HBITMAP Release() { return std::exchange(m_bitmap, 0); }

 private:
  HBITMAP m_bitmap;
};

}  // namespace

IDisplayPtr NewPrivateDisplay(IEnvelope* worldBox, tagRECT frame, bool setBounds) {
  IDisplayPtr display = NewHostObject<IDisplay>(CLSID_SimpleDisplay).p;
  IDisplayTransformationPtr transformation;
  display->get_DisplayTransformation(&transformation);
  transformation->put_VisibleBounds(worldBox);
  if (setBounds) transformation->put_Bounds(worldBox);
  transformation->put_DeviceFrame(&frame);
  return display;
}

HBITMAP RenderBitmap(const DrawOn& draw, IEnvelope* worldBox, LONG width, LONG height, IColor* backColor,
                     IDisplayPtr* used) {
  // Here the top is 0 and the bottom the height, the reverse of the frame used for files.
  tagRECT frame{0, 0, width, height};
  IDisplayPtr display = NewPrivateDisplay(worldBox, frame, true);
  // Must be declared before the canvas: locals are destroyed in reverse order, so the canvas
  // deselects the bitmap before this owner deletes it on a failure.
  OwnedBitmap bitmap(InternalHelper::CreateDIB_24bpp(width, height));
  if (!bitmap.Get()) platform::ThrowComError(E_OUTOFMEMORY);
  MemoryCanvas canvas(bitmap.Get());
  if (!canvas.DC()) platform::ThrowComError(E_OUTOFMEMORY);

  // The outline takes the background colour as well, so no line of another colour runs round the
  // edge of the image.
  CComPtr<ILineSymbol> backLine = NewHostObject<ILineSymbol>(CLSID_SimpleLineSymbol);
  backLine->put_Color(backColor);
  CComPtr<IFillSymbol> background = NewHostObject<IFillSymbol>(CLSID_SimpleFillSymbol);
  background->put_Color(backColor);
  background->put_Outline(backLine);

  platform::ThrowIfFailed(display->StartDrawing(static_cast<OLE_HANDLE>(canvas.DC()), 0));
  display->SetSymbol(ISymbolPtr(background.p));
  IDisplayTransformationPtr transformation;
  display->get_DisplayTransformation(&transformation);
  CComPtr<IEnvelope> whole = NewHostObject<IEnvelope>(CLSID_Envelope);
  // The rectangle to fill is computed back from the device frame instead of taken from worldBox,
  // so it covers the pixels even where the box and the frame differ in proportions.
  transformation->TransformRect(whole, &frame, vexoTransformToMap);
  display->DrawRectangle(whole);
  // The result is held until FinishDrawing has run, so a failing draw does not leave the display
  // in the middle of drawing.
  const HRESULT drawn = draw(display);
  display->FinishDrawing();
  platform::ThrowIfFailed(drawn);
  if (used) *used = display;
  return bitmap.Release();
}

HRESULT PictureOf(OLE_HANDLE bitmap, IPictureDisp** picture) {
  PICTDESC description{};
  description.cbSizeofstruct = sizeof(PICTDESC);
  description.picType = PICTYPE_BITMAP;
  description.bmp.hbitmap = static_cast<HBITMAP>(bitmap);
  CComPtr<IPictureDisp> made;
  // TRUE makes the picture the bitmap's owner. If no picture comes about, nobody has taken the
  // bitmap, so it is deleted below; the caller must not use it on its own after either outcome.
  HRESULT hr = OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&made));
  if (FAILED(hr) || !made) {
    DeleteObject(static_cast<HBITMAP>(bitmap));
    return FAILED(hr) ? hr : E_FAIL;
  }
  // On entry *picture must be null or a picture the caller holds. The old one is released only
  // once the new one exists, so a failure leaves it in place.
  if (*picture) (*picture)->Release();
  *picture = made.Detach();
  return S_OK;
}

bool WriteImageFile(IExport* exporter, const ImageFile& file, const DrawOn& draw) {
  tagRECT frame{0, static_cast<LONG>(file.pixelHeight), static_cast<LONG>(file.pixelWidth), 0};
  IDisplayPtr display = NewPrivateDisplay(file.worldBox, frame, false);
  if (file.resolution > 0) {
    IDisplayTransformationPtr transformation;
    display->get_DisplayTransformation(&transformation);
    transformation->put_Resolution(file.resolution);
  }
  exporter->put_ExportFileName(file.fileName);
  CComPtr<IEnvelope> pixels = NewHostObject<IEnvelope>(CLSID_Envelope);
  pixels->PutCoords(0, 0, file.pixelWidth, file.pixelHeight);
  exporter->put_PixelBounds(pixels);
  // The resolution goes to both the display's transformation and the exporter, so that drawing and
  // file agree on it.
  if (file.resolution > 0) exporter->put_Resolution(file.resolution);
  IExportImagePtr image(exporter);
  if (image && file.imageWidth > 0 && file.imageHeight > 0) {
    image->put_Width(file.imageWidth);
    image->put_Height(file.imageHeight);
  }
  IWorldFileSettingsPtr worldFile(exporter);
  if (worldFile) {
    worldFile->put_MapExtent(file.worldBox);
    worldFile->put_OutputWorldFile(file.outputWorldFile);
  }

  OLE_HANDLE dc = 0;
  const HRESULT started = exporter->StartExporting(&dc);
  if (FAILED(started) || dc == static_cast<OLE_HANDLE>(VEXO_E_EXPORT_FAILED)) {
    // Cleanup runs on this path too, although no drawing has begun.
    exporter->Cleanup();
    return false;
  }
  display->StartDrawing(dc, 0);
  const HRESULT drawn = draw(display);
  display->FinishDrawing();
  // The export is finished and cleaned up even when the drawing failed; only then is the drawing's
  // failure raised, ahead of the result of the writing.
  const HRESULT written = exporter->FinishExporting();
  exporter->Cleanup();
  platform::ThrowIfFailed(drawn);
  return SUCCEEDED(written);
}

bool WriteGraphicImage(IExport* exporter, IEnvelope* bounds, const ImageFile& options, IEnvelope* extent,
                       LONG symbolHeightInPixels, double scaleBy, const DrawOn& draw) {
  double w = 0, h = 0;
  bounds->get_Width(&w);
  bounds->get_Height(&h);
  if (!(h > 0) || !(w > 0) || symbolHeightInPixels <= 0) return false;  // no image of a size to write
  // Bounds 400 wide and 200 high at 100 pixels give a ratio of 0.5 and an image of 200 by 100
  // pixels. The size follows the bounds even when an extent is shown.
  const double ratio = symbolHeightInPixels / h;
  IEnvelope* worldBox = extent ? extent : bounds;
  // Changes the caller's envelope itself, be it the extent or the bounds. The width and height
  // were read before, so the pixel size stays as it was.
  if (scaleBy > 0) worldBox->Expand(scaleBy, scaleBy, VARIANT_TRUE);
  // The caller's options are copied; whatever world box and pixel size they hold is replaced.
  ImageFile file = options;
  file.worldBox = worldBox;
  file.pixelWidth = ratio * w;
  file.pixelHeight = ratio * h;
  return WriteImageFile(exporter, file, draw);
}

}  // namespace graphicimage
