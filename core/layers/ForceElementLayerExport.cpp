// Export of a layer to an image file: the layer's own draw onto a simple display whose transformation maps
// the graphics' bounds (or a given extent) onto the pixels of an exporter chosen by the file's extension.
#include <cwctype>
#include <string>

#include "core/layers/ForceElementLayerBase.h"
#include "platform/atl/ComCall.h"

namespace {

// The exporter class for a file name's extension (the text after its last "."), compared without case.
const CLSID* ExporterForName(const std::wstring& fileName) {
  const size_t dot = fileName.rfind(L'.');
  if (dot == std::wstring::npos) return nullptr;
  std::wstring extension = fileName.substr(dot + 1);
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towupper(c));
  if (extension == L"BMP") return &CLSID_ExportBMP;
  if (extension == L"TIF" || extension == L"TIFF") return &CLSID_ExportTIFF;
  if (extension == L"JPG" || extension == L"JPEG") return &CLSID_ExportJPEG;
  if (extension == L"PNG") return &CLSID_ExportPNG;
  if (extension == L"GIF") return &CLSID_ExportGIF;
  return nullptr;
}

}  // namespace

STDMETHODIMP ForceElementLayerBase::ExportToFile(IDisplay* display, BSTR fileName, IEnvelope* extent,
                                                 LONG symbolHeightInPixels, LONG imageHeight, LONG imageWidth,
                                                 double scaleBy, double resolution, VARIANT_BOOL outputWorldFile,
                                                 VARIANT_BOOL* succeeded) {
  if (!fileName || !succeeded) return E_POINTER;
  *succeeded = VARIANT_FALSE;
  return platform::ComInvoke([&]() -> HRESULT {
    if (!m_ipDisplayList) return E_POINTER;
    LONG count = 0;
    m_ipDisplayList->get_Count(&count);
    if (count == 0) return S_OK;
    // The name is examined whole, whatever its length.
    const CLSID* exporterClass = ExporterForName(std::wstring(fileName, SysStringLen(fileName)));
    if (!exporterClass) return S_OK;
    IExportPtr exporter(*exporterClass);
    if (*exporterClass == CLSID_ExportGIF) {
      if (IExportGIFPtr gif{exporter}) {
        IRgbColorPtr white(CLSID_RgbColor);
        white->put_Red(255);
        white->put_Green(255);
        white->put_Blue(255);
        gif->put_TransparentColor(IColorPtr(white));
      }
    }
    IEnvelopePtr bounds(CLSID_Envelope);
    IEnvelope* filled = bounds;
    platform::ThrowIfFailed(m_ipDisplayList->QueryBounds(display, &filled));
    VARIANT_BOOL empty = VARIANT_TRUE;
    if (bounds) bounds->get_IsEmpty(&empty);
    if (empty == VARIANT_TRUE) return S_OK;
    double width = 0;
    double height = 0;
    bounds->get_Width(&width);
    bounds->get_Height(&height);
    // Graphics along one line have no height: the picture is then as wide as the symbol height asks.
    const double extentSide = height > 0 ? height : width;
    if (extentSide <= 0) return S_OK;
    const double ratio = symbolHeightInPixels / extentSide;
    if (height <= 0) height = extentSide;

    IEnvelopePtr world = extent ? IEnvelopePtr(extent) : bounds;
    if (scaleBy > 0) world->Expand(scaleBy, scaleBy, VARIANT_TRUE);
    IDisplayPtr simple(CLSID_SimpleDisplay);
    IDisplayTransformationPtr transformation;
    simple->get_DisplayTransformation(&transformation);
    IEnvelopePtr pixels(CLSID_Envelope);
    pixels->PutCoords(0, 0, ratio * width, ratio * height);
    transformation->put_VisibleBounds(world);
    tagRECT frame{0, static_cast<LONG>(ratio * height), static_cast<LONG>(ratio * width), 0};
    transformation->put_DeviceFrame(&frame);

    exporter->put_ExportFileName(fileName);
    exporter->put_PixelBounds(pixels);
    if (resolution > 0) exporter->put_Resolution(resolution);
    if (IExportImagePtr image{exporter}) {
      if (imageHeight > 0 && imageWidth > 0) {
        image->put_Height(imageHeight);
        image->put_Width(imageWidth);
      }
    }
    if (IWorldFileSettingsPtr worldFile{exporter}) {
      worldFile->put_MapExtent(world);
      worldFile->put_OutputWorldFile(outputWorldFile);
    }
    OLE_HANDLE dc = 0;
    HRESULT started = exporter->StartExporting(&dc);
    // A start that fails leaves nothing to draw on; the exporter is still cleaned up.
    if (FAILED(started) || static_cast<HRESULT>(dc) == VEXO_E_EXPORT_FAILED) {
      exporter->Cleanup();
      return S_OK;
    }
    simple->StartDrawing(dc, 0);
    HRESULT drawn = Draw(vexoDPGeography, simple, nullptr);
    simple->FinishDrawing();
    HRESULT finished = exporter->FinishExporting();
    exporter->Cleanup();
    if (FAILED(drawn)) return drawn;
    if (FAILED(finished)) return finished;
    *succeeded = VARIANT_TRUE;
    return S_OK;
  });
}
