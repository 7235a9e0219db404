/*
 * Turns a file path and a pixel size into a running image export. One function creates and
 * configures the exporter that fits the path, one finds a usable resolution, one builds a display
 * whose map units coincide with the image's pixels, and one starts the exporter and hands back its
 * device context. They share no state: the caller carries the exporter, the size and the
 * resolution from one to the next. The display and start functions raise some failures as errors
 * instead of returning them, so they have to be called where those are caught.
 */
#include "symbols/symbols/SymbolImageExport.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>

#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComCall.h"
#include "platform/gdi/Gdi.h"
#include "symbols/symbols/HelperBot.h"

namespace {

// A path has to be longer than this: "a.bmp" with 5 characters passes, a bare ".bmp" with 4 does
// not.
constexpr size_t kExportShortestPath = 4;
constexpr double kExportResolutionEpsilon = 1e-9;

}  // namespace

HRESULT ChooseImageExporter(BSTR path, IExportPtr& exporter) {
  if (!path || SysStringLen(path) <= kExportShortestPath) return E_INVALIDARG;
  std::wstring lower(path, SysStringLen(path));
  std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
  // The last dot counts, so "a.png.tif" is a TIFF. Without a dot the whole path is compared, which
  // matches no format.
  const size_t dot = lower.rfind(L'.');
  const std::wstring extension = dot == std::wstring::npos ? lower : lower.substr(dot);
  const CLSID* clsid = nullptr;
  if (extension == L".bmp") clsid = &CLSID_ExportBMP;
  else if (extension == L".gif") clsid = &CLSID_ExportGIF;
  else if (extension == L".jpg" || extension == L".jpeg") clsid = &CLSID_ExportJPEG;
  else if (extension == L".png") clsid = &CLSID_ExportPNG;
  else if (extension == L".tif" || extension == L".tiff") clsid = &CLSID_ExportTIFF;
  if (!clsid) return E_INVALIDARG;
  return platform::ComInvoke([&] {
    IExportPtr made;
    HRESULT hr = made.CreateInstance(*clsid);
    if (FAILED(hr)) return hr;
    if (*clsid == CLSID_ExportGIF) {
      IExportGIFPtr gif(made);
      if (!gif) return E_POINTER;
      platform::ThrowIfFailed(gif->put_TransparentColor(HelperBot::GetMarkerBackColor()));
    } else if (*clsid == CLSID_ExportPNG) {
      IExportPNGPtr png(made);
      if (!png) return E_POINTER;
      platform::ThrowIfFailed(png->put_TransparentColor(HelperBot::GetMarkerBackColor()));
    }
    platform::ThrowIfFailed(made->put_ExportFileName(path));
    // Set last, so a failure in any earlier step leaves the caller's exporter as it was.
    exporter = made;
    return S_OK;
  });
}

double SymbolExportResolution() {
  // NaN stands for "no answer yet" and survives a missing display, a missing transformation or a
  // getter that fails without writing. The screen then supplies the value, as it does for a
  // resolution of practically 0.
  double resolution = std::nan("");
  if (IDisplayPtr shared = HelperBot::GetSimpleDisplay()) {
    IDisplayTransformation* raw = nullptr;
    shared->get_DisplayTransformation(&raw);
    IDisplayTransformationPtr transformation(raw, false);
    if (transformation) transformation->get_Resolution(&resolution);
  }
  if (std::isnan(resolution) || std::fabs(resolution) < kExportResolutionEpsilon) {
    HDC screen = GetDC(0);
    resolution = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
  }
  return resolution;
}

IDisplayPtr NewExportDisplay(LONG width, LONG height, double resolution) {
  IDisplayPtr display(CLSID_SimpleDisplay);
  IDisplayTransformationPtr transformation(CLSID_DisplayTransformation);
  // Device frame and visible bounds get the same numbers: a 64 by 32 image has the frame (0, 0,
  // 64, 32) and the map extent 0 to 64 by 0 to 32, so one map unit is one pixel.
  tagRECT frame{0, 0, width, height};
  platform::ThrowIfFailed(transformation->put_DeviceFrame(&frame));
  platform::ThrowIfFailed(transformation->put_Resolution(resolution));
  IEnvelopePtr bounds(CLSID_Envelope);
  platform::ThrowIfFailed(bounds->PutCoords(0, 0, width, height));
  platform::ThrowIfFailed(transformation->put_VisibleBounds(bounds));
  platform::ThrowIfFailed(display->put_DisplayTransformation(transformation));
  return display;
}

HRESULT StartSymbolExport(IExportPtr exporter, LONG width, LONG height, HDC* dc) {
  *dc = 0;
  IEnvelopePtr pixels(CLSID_Envelope);
  platform::ThrowIfFailed(pixels->PutCoords(0, 0, width, height));
  platform::ThrowIfFailed(exporter->put_PixelBounds(pixels));
  OLE_HANDLE handle = 0;
  HRESULT hr = exporter->StartExporting(&handle);
  if (FAILED(hr)) return hr;
  // A success code is not enough: a null handle, or the error code itself handed back as the
  // handle, also counts as a failed export, and the caller's context stays 0.
  if (handle == static_cast<OLE_HANDLE>(VEXO_E_EXPORT_FAILED) || !handle) return VEXO_E_EXPORT_FAILED;
  *dc = static_cast<HDC>(handle);
  return S_OK;
}
