/*
 * Turns a file name into a newly created host exporter by looking its upper-cased extension up in
 * a small table. An empty result, not an error, tells the caller that the name fits no entry.
 */
#include "core/export/ImageExporterChoice.h"

#include <cwctype>
#include <string>

#include "host/display/HostDisplay.h"
#include "platform/atl/ComError.h"

namespace {

struct ExporterChoice {
  const wchar_t* extension;
  const CLSID* clsid;
};

constexpr ExporterChoice kChoices[] = {
    {L"BMP", &CLSID_ExportBMP}, {L"TIF", &CLSID_ExportTIFF}, {L"TIFF", &CLSID_ExportTIFF},
    {L"JPG", &CLSID_ExportJPEG}, {L"JPEG", &CLSID_ExportJPEG}, {L"PNG", &CLSID_ExportPNG},
    {L"GIF", &CLSID_ExportGIF},
};

}  // namespace

CComPtr<IExport> ImageExporterFor(const wchar_t* fileName) {
  CComPtr<IExport> exporter;
  const std::wstring name = fileName ? fileName : L"";
  const size_t dot = name.rfind(L'.');
  if (dot == std::wstring::npos) return exporter;
  // "map.v2.tiff" gives "TIFF" after the loop below. A name ending in a dot gives an empty
  // extension, which matches no entry.
  std::wstring extension = name.substr(dot + 1);
  for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towupper(c));
  for (const ExporterChoice& choice : kChoices) {
    if (extension != choice.extension) continue;
    IExportPtr made(*choice.clsid);
    // Only the GIF exporter has a transparent colour to set, so it is the one choice that needs
    // more than creation.
    if (*choice.clsid == CLSID_ExportGIF) {
      IRgbColorPtr white(CLSID_RgbColor);
      white->put_RGB(RGB(255, 255, 255));
      IExportGIFPtr gif(made);
      gif->put_TransparentColor(white);
    }
    exporter = made.GetInterfacePtr();
    break;
  }
  return exporter;
}
