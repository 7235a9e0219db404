// Off-screen output of a FEGraphic: a 24-bit bitmap fitted around the symbol (squared, optionally enlarged)
// or of a given map extent, an OLE picture owning such a bitmap, and an image file written through the host
// exporters. Each renders on a private host display of its own.
#include <memory>
#include <string>

#include "core/graphic/FEGraphic.h"
#include "core/export/GraphicImageOutput.h"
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

// The flag starts as true, so an envelope whose query fails counts as empty.
bool IsEmpty(IEnvelope* envelope) {
  VARIANT_BOOL empty = VARIANT_TRUE;
  envelope->get_IsEmpty(&empty);
  return empty != VARIANT_FALSE;
}

}  // namespace

// DrawToDIBOn passes `used` to get hold of the display of a layout pass, on which it then measures
// the symbol.
HBITMAP FEGraphic::RenderBitmap(IEnvelope* worldBox, LONG width, LONG height, IColor* backColor, IDisplayPtr* used) {
  return graphicimage::RenderBitmap([&](IDisplay* display) { return Draw(display, nullptr); }, worldBox, width,
                                    height, backColor, used);
}

STDMETHODIMP FEGraphic::DrawToDIB(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                                  OLE_HANDLE* bitmap) {
  if (!bitmap || !backColor) return E_POINTER;
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  return platform::ComInvoke([&] { return DrawToDIBOn(display, width, height, expand, backColor, bitmap); });
}

// With a display, given or remembered from the last draw, the box is measured from the built
// parts. Without one the symbol is first laid out in pixel units, and the method calls itself with
// the display of that layout. The layout overwrites location and size, which is why both are saved
// here.
HRESULT FEGraphic::DrawToDIBOn(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                               OLE_HANDLE* bitmap) {
  CComPtr<IGeometry> location = m_ipGeometry;
  const double size = m_dHeight;
  IDisplayPtr on(display ? display : m_ipDisplay.p);
  CComPtr<IEnvelope> box = NewHostObject<IEnvelope>(CLSID_Envelope);

  if (on) {
    auto takeBox = [&] {
      // With text shown, the bounds come from QueryBounds; otherwise only the frame counts.
      if (m_bShowText) {
        IEnvelope* target = box;
        QueryBounds(on, &target);
        return;
      }
      box->SetEmpty();
      if (!FrameArea()) return;
      FrameArea()->QueryEnvelope(box);
      double frameHeight = 0;
      box->get_Height(&frameHeight);
      // Half the frame's height is added above and below, leaving room for parts outside the
      // frame: a frame 40 high gives a box 80 high.
      if (0.5 * frameHeight > 0) box->Expand(0, 0.5 * frameHeight, VARIANT_FALSE);
    };
    takeBox();
    // An empty box can mean that nothing has been built yet, so the symbol is rebuilt once and
    // measured again. Failing here needs no restoring, because this branch has not replaced
    // location or size.
    if (IsEmpty(box)) {
      Refresh(on);
      takeBox();
      if (IsEmpty(box)) return E_FAIL;
    }
  } else {
    // Never drawn: lay the symbol out in pixel units on a display of its own first.
    box->PutCoords(0, 0, width, height);
    // The symbol is centred and as high as the image: for 64 by 64 pixels it stands at (32, 32)
    // with size 64.
    CComPtr<IPoint> centre = NewHostObject<IPoint>(CLSID_Point);
    centre->PutCoords(width * 0.5, height * 0.5);
    m_ipGeometry = centre;
    m_dHeight = height;
    m_bIsDirty = VARIANT_TRUE;
  }

  double boxWidth = 0, boxHeight = 0;
  box->get_Width(&boxWidth);
  box->get_Height(&boxHeight);
  // The shorter side grows equally in both directions until the box is square: 100 by 60 gets 20
  // above and 20 below. Both tests use the sizes measured beforehand, so at most one of them
  // applies.
  if (boxWidth > boxHeight) box->Expand(0, 0.5 * (boxWidth - boxHeight), VARIANT_FALSE);
  if (boxHeight > boxWidth) box->Expand(0.5 * (boxHeight - boxWidth), 0, VARIANT_FALSE);
  // The value is a ratio of the box's size, unlike the distances above; zero leaves the box as
  // fitted.
  if (expand != 0) box->Expand(expand, expand, VARIANT_TRUE);

  HRESULT result = S_OK;
  if (on) {
    *bitmap = static_cast<OLE_HANDLE>(RenderBitmap(box, width, height, backColor, nullptr));
  } else {
    IDisplayPtr layout;
    // The bitmap of the layout pass is discarded, since only its display and the parts built on it
    // are wanted. The nested call restores the temporary centre and pixel size; the real ones come
    // back below.
    DeleteObject(RenderBitmap(box, width, height, backColor, std::addressof(layout)));
    result = DrawToDIBOn(layout, width, height, expand, backColor, bitmap);
  }

  m_ipGeometry = location;
  m_dHeight = size;
  // Drawing has stored the private display in this member. It is dropped so that later calls do
  // not measure on it, and the dirty flag makes the next draw build the parts anew for its own
  // display.
  m_ipDisplay = nullptr;
  m_bIsDirty = VARIANT_TRUE;
  return result;
}

// Renders the caller's extent as given, without measuring or squaring it, so the symbol has to lie
// inside that extent to appear.
STDMETHODIMP FEGraphic::DrawToDIBWithExtent(IEnvelope* extent, LONG width, LONG height, IColor* backColor,
                                            OLE_HANDLE* bitmap) {
  if (!bitmap || !extent || !backColor) return E_POINTER;
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  return platform::ComInvoke([&] {
    *bitmap = static_cast<OLE_HANDLE>(RenderBitmap(extent, width, height, backColor, nullptr));
    // As in DrawToDIBOn, the private display must not be remembered.
    m_ipDisplay = nullptr;
    m_bIsDirty = VARIANT_TRUE;
    return S_OK;
  });
}

STDMETHODIMP FEGraphic::DrawToPicture(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                                      IPictureDisp** picture) {
  // Checked before drawing, so that no bitmap is created without a picture to take it over.
  if (!picture) return E_POINTER;
  OLE_HANDLE bitmap = 0;
  HRESULT hr = DrawToDIB(display, width, height, expand, backColor, &bitmap);
  if (FAILED(hr)) return hr;
  return graphicimage::PictureOf(bitmap, picture);
}

STDMETHODIMP FEGraphic::DrawToPictureWithExtent(IEnvelope* extent, LONG width, LONG height, IColor* backColor,
                                                IPictureDisp** picture) {
  if (!picture) return E_POINTER;
  OLE_HANDLE bitmap = 0;
  HRESULT hr = DrawToDIBWithExtent(extent, width, height, backColor, &bitmap);
  if (FAILED(hr)) return hr;
  return graphicimage::PictureOf(bitmap, picture);
}

// Two outcomes are kept apart: no exporter for the name, a symbol that stays empty or an image
// that was not written give S_OK with `succeeded` false, while a failed bounds query is raised as
// an error.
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
    // A graphic not yet built has no bounds, so it is refreshed once and measured again.
    if (IsEmpty(bounds)) {
      Refresh(display);
      platform::ThrowIfFailed(QueryBounds(display, &target));
      if (IsEmpty(bounds)) return S_OK;
    }
    graphicimage::ImageFile file;
    file.fileName = fileName;
    file.resolution = resolution;
    file.imageHeight = imageHeight;
    file.imageWidth = imageWidth;
    file.outputWorldFile = outputWorldFile;
    const bool written = graphicimage::WriteGraphicImage(exporter, bounds, file, extent, symbolHeightInPixels, scaleBy,
                                                         [&](IDisplay* on) { return Draw(on, nullptr); });
    *succeeded = written ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}
