// Off-screen output of a FEGraphic: a 24-bit bitmap fitted around the symbol (squared, optionally enlarged)
// or of a given map extent, an OLE picture owning such a bitmap, and an image file written through the host
// exporters. Each renders on a private host display of its own.
#include <memory>
#include <string>

#include "core/graphic/FEGraphic.h"
#include "core/export/ImageExporterChoice.h"
#include "core/services/InternalHelper.h"
#include "core/style/HostObject.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/ExportInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComCall.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/OlePicture.h"

namespace {

// A memory device context compatible with the screen with a bitmap selected into it, given back at the end.
class MemoryCanvas {
 public:
  explicit MemoryCanvas(HBITMAP bitmap) : m_dc(CreateCompatibleDC(0)), m_bitmap(bitmap) {
    if (m_dc && bitmap) m_previous = SelectObject(m_dc, bitmap);
  }
  ~MemoryCanvas() {
    if (!m_dc) return;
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
  HBITMAP Release() { return std::exchange(m_bitmap, 0); }

 private:
  HBITMAP m_bitmap;
};

bool IsEmpty(IEnvelope* envelope) {
  VARIANT_BOOL empty = VARIANT_TRUE;
  envelope->get_IsEmpty(&empty);
  return empty != VARIANT_FALSE;
}

// The exporter class for a file type (the text after the last "."), compared without regard to case.
IDisplayPtr NewPrivateDisplay(IEnvelope* worldBox, tagRECT frame, bool setBounds) {
  IDisplayPtr display = NewHostObject<IDisplay>(CLSID_SimpleDisplay).p;
  IDisplayTransformationPtr transformation;
  display->get_DisplayTransformation(&transformation);
  transformation->put_VisibleBounds(worldBox);
  if (setBounds) transformation->put_Bounds(worldBox);
  transformation->put_DeviceFrame(&frame);
  return display;
}

}  // namespace

HBITMAP FEGraphic::RenderBitmap(IEnvelope* worldBox, LONG width, LONG height, IColor* backColor, IDisplayPtr* used) {
  tagRECT frame{0, 0, width, height};
  IDisplayPtr display = NewPrivateDisplay(worldBox, frame, true);
  OwnedBitmap bitmap(InternalHelper::CreateDIB_24bpp(width, height));
  if (!bitmap.Get()) platform::ThrowComError(E_OUTOFMEMORY);
  MemoryCanvas canvas(bitmap.Get());
  if (!canvas.DC()) platform::ThrowComError(E_OUTOFMEMORY);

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
  transformation->TransformRect(whole, &frame, vexoTransformToMap);
  display->DrawRectangle(whole);
  const HRESULT drawn = Draw(display, nullptr);
  display->FinishDrawing();
  platform::ThrowIfFailed(drawn);
  if (used) *used = display;
  return bitmap.Release();
}

STDMETHODIMP FEGraphic::DrawToDIB(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                                  OLE_HANDLE* bitmap) {
  if (!bitmap || !backColor) return E_POINTER;
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  return platform::ComInvoke([&] { return DrawToDIBOn(display, width, height, expand, backColor, bitmap); });
}

HRESULT FEGraphic::DrawToDIBOn(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                               OLE_HANDLE* bitmap) {
  CComPtr<IGeometry> location = m_ipGeometry;
  const double size = m_dHeight;
  IDisplayPtr on(display ? display : m_ipDisplay.p);
  CComPtr<IEnvelope> box = NewHostObject<IEnvelope>(CLSID_Envelope);

  if (on) {
    auto takeBox = [&] {
      if (m_bShowText) {
        IEnvelope* target = box;
        QueryBounds(on, &target);
        return;
      }
      box->SetEmpty();
      if (!m_ipFrameArea) return;
      m_ipFrameArea->QueryEnvelope(box);
      double frameHeight = 0;
      box->get_Height(&frameHeight);
      if (0.5 * frameHeight > 0) box->Expand(0, 0.5 * frameHeight, VARIANT_FALSE);
    };
    takeBox();
    if (IsEmpty(box)) {
      Refresh(on);
      takeBox();
      if (IsEmpty(box)) return E_FAIL;
    }
  } else {
    // Never drawn: lay the symbol out in pixel units on a display of its own first.
    box->PutCoords(0, 0, width, height);
    CComPtr<IPoint> centre = NewHostObject<IPoint>(CLSID_Point);
    centre->PutCoords(width * 0.5, height * 0.5);
    m_ipGeometry = centre;
    m_dHeight = height;
    m_bIsDirty = VARIANT_TRUE;
  }

  double boxWidth = 0, boxHeight = 0;
  box->get_Width(&boxWidth);
  box->get_Height(&boxHeight);
  if (boxWidth > boxHeight) box->Expand(0, 0.5 * (boxWidth - boxHeight), VARIANT_FALSE);
  if (boxHeight > boxWidth) box->Expand(0.5 * (boxHeight - boxWidth), 0, VARIANT_FALSE);
  if (expand != 0) box->Expand(expand, expand, VARIANT_TRUE);

  HRESULT result = S_OK;
  if (on) {
    *bitmap = static_cast<OLE_HANDLE>(RenderBitmap(box, width, height, backColor, nullptr));
  } else {
    IDisplayPtr layout;
    DeleteObject(RenderBitmap(box, width, height, backColor, std::addressof(layout)));
    result = DrawToDIBOn(layout, width, height, expand, backColor, bitmap);
  }

  m_ipGeometry = location;
  m_dHeight = size;
  m_ipDisplay = nullptr;
  m_bIsDirty = VARIANT_TRUE;
  return result;
}

STDMETHODIMP FEGraphic::DrawToDIBWithExtent(IEnvelope* extent, LONG width, LONG height, IColor* backColor,
                                            OLE_HANDLE* bitmap) {
  if (!bitmap || !extent || !backColor) return E_POINTER;
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  return platform::ComInvoke([&] {
    *bitmap = static_cast<OLE_HANDLE>(RenderBitmap(extent, width, height, backColor, nullptr));
    m_ipDisplay = nullptr;
    m_bIsDirty = VARIANT_TRUE;
    return S_OK;
  });
}

namespace {

// An OLE picture that owns the bitmap; the bitmap is deleted when the picture cannot be made.
HRESULT PictureOf(OLE_HANDLE bitmap, IPictureDisp** picture) {
  PICTDESC description{};
  description.cbSizeofstruct = sizeof(PICTDESC);
  description.picType = PICTYPE_BITMAP;
  description.bmp.hbitmap = static_cast<HBITMAP>(bitmap);
  CComPtr<IPictureDisp> made;
  HRESULT hr = OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(&made));
  if (FAILED(hr) || !made) {
    DeleteObject(static_cast<HBITMAP>(bitmap));
    return FAILED(hr) ? hr : E_FAIL;
  }
  if (*picture) (*picture)->Release();
  *picture = made.Detach();
  return S_OK;
}

}  // namespace

STDMETHODIMP FEGraphic::DrawToPicture(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                                      IPictureDisp** picture) {
  if (!picture) return E_POINTER;
  OLE_HANDLE bitmap = 0;
  HRESULT hr = DrawToDIB(display, width, height, expand, backColor, &bitmap);
  if (FAILED(hr)) return hr;
  return PictureOf(bitmap, picture);
}

STDMETHODIMP FEGraphic::DrawToPictureWithExtent(IEnvelope* extent, LONG width, LONG height, IColor* backColor,
                                                IPictureDisp** picture) {
  if (!picture) return E_POINTER;
  OLE_HANDLE bitmap = 0;
  HRESULT hr = DrawToDIBWithExtent(extent, width, height, backColor, &bitmap);
  if (FAILED(hr)) return hr;
  return PictureOf(bitmap, picture);
}

STDMETHODIMP FEGraphic::ExportToFile(IDisplay* display, BSTR fileName, IEnvelope* extent, LONG symbolHeightInPixels,
                                     LONG imageHeight, LONG imageWidth, double scaleBy, double resolution,
                                     VARIANT_BOOL outputWorldFile, VARIANT_BOOL* succeeded) {
  if (!succeeded) return E_POINTER;
  *succeeded = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    IExportPtr exporter = ImageExporterFor(std::wstring(fileName ? fileName : L"", SysStringLen(fileName)).c_str()).p;
    if (!exporter) return S_OK;

    CComPtr<IEnvelope> bounds = NewHostObject<IEnvelope>(CLSID_Envelope);
    IEnvelope* target = bounds;
    platform::ThrowIfFailed(QueryBounds(display, &target));
    if (IsEmpty(bounds)) {
      Refresh(display);
      platform::ThrowIfFailed(QueryBounds(display, &target));
      if (IsEmpty(bounds)) return S_OK;
    }
    double w = 0, h = 0;
    bounds->get_Width(&w);
    bounds->get_Height(&h);
    if (!(h > 0) || !(w > 0) || symbolHeightInPixels <= 0) return S_OK;  // no picture of a size to write
    const double ratio = symbolHeightInPixels / h;

    IEnvelope* worldBox = extent ? extent : bounds.p;
    if (scaleBy > 0) worldBox->Expand(scaleBy, scaleBy, VARIANT_TRUE);
    tagRECT frame{0, static_cast<LONG>(ratio * h), static_cast<LONG>(ratio * w), 0};
    IDisplayPtr privateDisplay = NewPrivateDisplay(worldBox, frame, false);
    if (resolution > 0) {
      IDisplayTransformationPtr transformation;
      privateDisplay->get_DisplayTransformation(&transformation);
      transformation->put_Resolution(resolution);
    }

    exporter->put_ExportFileName(fileName);
    CComPtr<IEnvelope> pixels = NewHostObject<IEnvelope>(CLSID_Envelope);
    pixels->PutCoords(0, 0, ratio * w, ratio * h);
    exporter->put_PixelBounds(pixels);
    if (resolution > 0) exporter->put_Resolution(resolution);
    IExportImagePtr image(exporter);
    if (image && imageWidth > 0 && imageHeight > 0) {
      image->put_Width(imageWidth);
      image->put_Height(imageHeight);
    }
    IWorldFileSettingsPtr worldFile(exporter);
    if (worldFile) {
      worldFile->put_MapExtent(worldBox);
      worldFile->put_OutputWorldFile(outputWorldFile);
    }

    OLE_HANDLE dc = 0;
    const HRESULT started = exporter->StartExporting(&dc);
    if (FAILED(started) || dc == static_cast<OLE_HANDLE>(VEXO_E_EXPORT_FAILED)) {
      exporter->Cleanup();
      return S_OK;
    }
    privateDisplay->StartDrawing(dc, 0);
    const HRESULT drawn = Draw(privateDisplay, nullptr);
    privateDisplay->FinishDrawing();
    const HRESULT written = exporter->FinishExporting();
    exporter->Cleanup();
    platform::ThrowIfFailed(drawn);
    *succeeded = SUCCEEDED(written) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}
