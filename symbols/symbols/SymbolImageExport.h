// What the symbols' image export shares: the host exporter chosen by the file's extension (".bmp", ".gif",
// ".jpg", ".jpeg", ".png", ".tif", ".tiff", compared lower-cased; GIF and PNG get the marker background colour
// as their transparent colour), the export resolution, and a display drawing on the exporter's device
// context whose transformation maps its pixels one to one onto map units at that resolution.
#pragma once

#include "host/display/HostDisplay.h"
#include "platform/atl/ComBSTR.h"

// E_INVALIDARG for a null path, a path of 4 characters or fewer, or an extension of no format.
HRESULT ChooseImageExporter(BSTR path, IExportPtr& exporter);
// The shared display's resolution, or the screen's pixels per inch when it has none.
double SymbolExportResolution();
// A new simple display for an image of the pixel size, its map extent (0, 0) to (width, height).
IDisplayPtr NewExportDisplay(LONG width, LONG height, double resolution);
// Sets the pixel bounds (0, 0) to (width, height) and starts exporting; the exporter's failure when it gives
// no device context.
HRESULT StartSymbolExport(IExportPtr exporter, LONG width, LONG height, HDC* dc);
