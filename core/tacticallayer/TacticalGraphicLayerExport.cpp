// TacticalGraphicLayer written to an image file: the whole display list drawn around its bounds.
#include <string>

#include "core/export/GraphicImageOutput.h"
#include "core/export/ImageExporterChoice.h"
#include "core/style/HostObject.h"
#include "core/tacticallayer/TacticalGraphicLayer.h"
#include "host/display/ExportInterfaces.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/atl/ComCall.h"

STDMETHODIMP TacticalGraphicLayer::ExportToFile(IDisplay* display, BSTR fileName, IEnvelope* extent,
                                                LONG symbolHeightInPixels, LONG imageHeight, LONG imageWidth,
                                                double scaleBy, double resolution, VARIANT_BOOL outputWorldFile,
                                                VARIANT_BOOL* succeeded) {
  if (!succeeded) return E_POINTER;
  *succeeded = VARIANT_FALSE;
  if (!m_ipDisplayList) return E_POINTER;
  return platform::ComInvoke([&] {
    LONG count = 0;
    m_ipDisplayList->get_Count(&count);
    if (count == 0) return S_OK;
    IExportPtr exporter =
        ImageExporterFor(std::wstring(fileName ? fileName : L"", SysStringLen(fileName)).c_str()).p;
    if (!exporter) return S_OK;
    CComPtr<IEnvelope> bounds = NewHostObject<IEnvelope>(CLSID_Envelope);
    IEnvelope* target = bounds;
    platform::ThrowIfFailed(m_ipDisplayList->QueryBounds(display, &target));
    VARIANT_BOOL empty = VARIANT_TRUE;
    if (bounds) bounds->get_IsEmpty(&empty);
    if (empty) return S_OK;
    graphicimage::ImageFile file;
    file.fileName = fileName;
    file.resolution = resolution;
    file.imageHeight = imageHeight;
    file.imageWidth = imageWidth;
    file.outputWorldFile = outputWorldFile;
    // Bounds without height give no pixels per map unit: no image. The private display of the export does
    // not stay the layer's display: later edits are drawn where the layer was drawn before.
    CComPtr<IDisplay> drawnOn = m_ipDisplay;
    bool written = false;
    try {
      written = graphicimage::WriteGraphicImage(exporter, bounds, file, extent, symbolHeightInPixels, scaleBy,
                                                [&](IDisplay* on) { return Draw(vexoDPGeography, on, nullptr); });
    } catch (...) {
      m_ipDisplay = drawnOn;
      throw;
    }
    m_ipDisplay = drawnOn;
    *succeeded = written ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}
