// The host image exporter that an image file name asks for by the text after its last ".", compared without
// regard to letter case: "BMP", "TIF" or "TIFF", "JPG" or "JPEG", "PNG", "GIF" (whose transparent colour is
// set to white). Shared by everything that exports graphics to files.
#pragma once

#include "platform/WinTypes.h"
#include "platform/atl/ComPtr.h"

struct IExport;

// None for a name without "." or with another extension; raises the code of a failed creation.
CComPtr<IExport> ImageExporterFor(const wchar_t* fileName);
