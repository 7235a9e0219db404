// A tactical graphic drawn into a bitmap, a picture or an image file around its bounds.
#include <string>

#include "core/export/GraphicImageOutput.h"
#include "core/export/ImageExporterChoice.h"
#include "core/style/HostObject.h"
#include "core/tactical/TacticalGraphic.h"
#include "host/display/DisplayClassIds.h"
#include "host/display/ExportInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComCall.h"

// A missing exporter or bounds that stay empty still return S_OK, with *succeeded left false.
// Callers therefore have to read the flag as well as the result code.
STDMETHODIMP TacticalGraphic::ExportToFile(IDisplay* display, BSTR fileName, IEnvelope* extent,
                                           LONG symbolHeightInPixels, LONG imageHeight, LONG imageWidth,
                                           double scaleBy, double resolution, VARIANT_BOOL outputWorldFile,
                                           VARIANT_BOOL* succeeded) {
  if (!succeeded) return E_POINTER;
  *succeeded = VARIANT_FALSE;
  return platform::ComInvoke([&] {
    // SysStringLen gives 0 for a null BSTR, so a null name turns into an empty string here instead
    // of being dereferenced.
    IExportPtr exporter = ImageExporterFor(std::wstring(fileName ? fileName : L"", SysStringLen(fileName)).c_str()).p;
    if (!exporter) return S_OK;
    CComPtr<IEnvelope> bounds = NewHostObject<IEnvelope>(CLSID_Envelope);
    if (!BoundsWithRetry(display, bounds)) return S_OK;
    graphicimage::ImageFile file;
    file.fileName = fileName;
    file.resolution = resolution;
    file.imageHeight = imageHeight;
    file.imageWidth = imageWidth;
    file.outputWorldFile = outputWorldFile;
    // The display argument serves only to find the bounds. The drawing itself goes to whatever
    // display the writer passes to the callback.
    const bool written = graphicimage::WriteGraphicImage(exporter, bounds, file, extent, symbolHeightInPixels, scaleBy,
                                                         [&](IDisplay* on) { return Draw(on, nullptr); });
    *succeeded = written ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic::DrawToDIB(IDisplay* display, LONG width, LONG height, double expand, IColor* backColor,
                                        OLE_HANDLE* bitmap) {
  if (!bitmap || !backColor) return E_POINTER;
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  return platform::ComInvoke([&] {
    CComPtr<IEnvelope> box = NewHostObject<IEnvelope>(CLSID_Envelope);
    // Unlike ExportToFile, a graphic without bounds is an error here, and *bitmap is left as the
    // caller set it.
    if (!BoundsWithRetry(display, box)) return E_FAIL;
    double w = 0, h = 0;
    box->get_Width(&w);
    box->get_Height(&h);
    // Pads the shorter side to make the box square around the same centre. A 100 by 40 box grows
    // by 0.5 * 60 = 30 at the top and at the bottom, giving 100 by 100.
    if (w > h) box->Expand(0, 0.5 * (w - h), VARIANT_FALSE);
    if (w < h) box->Expand(0.5 * (h - w), 0, VARIANT_FALSE);
    // Here expand is a ratio, so 1.2 makes the box a fifth wider and taller, while 0 means no
    // change.
    if (expand != 0) box->Expand(expand, expand, VARIANT_TRUE);
    *bitmap = static_cast<OLE_HANDLE>(graphicimage::RenderBitmap(
        [&](IDisplay* on) { return Draw(on, nullptr); }, box, width, height, backColor));
    return S_OK;
  });
}

STDMETHODIMP TacticalGraphic::DrawToPicture(IDisplay* display, LONG width, LONG height, double expand,
                                            IColor* backColor, IPictureDisp** picture) {
  if (!picture) return E_POINTER;
  *picture = nullptr;
  OLE_HANDLE bitmap = 0;
  HRESULT hr = DrawToDIB(display, width, height, expand, backColor, &bitmap);
  if (FAILED(hr)) return hr;
  return graphicimage::PictureOf(bitmap, picture);
}
