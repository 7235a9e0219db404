// Off-screen output shared by the graphics' bitmap, picture and image-file operations: a private host display
// over a world box, a 24-bit bitmap with a background drawn by a caller's drawing, a picture that owns a bitmap,
// and an image file written through a host exporter. Each raises the failure of a host call it depends on.
#pragma once

#include <functional>

#include "host/display/DisplayInterfaces.h"
#include "host/display/ExportInterfaces.h"
#include "host/display/SymbolInterfaces.h"
#include "host/geometry/GeometryInterfaces.h"

namespace graphicimage {

using DrawOn = std::function<HRESULT(IDisplay*)>;

// A host simple display whose transformation shows `worldBox` (as visible bounds, and as bounds too when
// `setBounds`) on `frame`.
IDisplayPtr NewPrivateDisplay(IEnvelope* worldBox, tagRECT frame, bool setBounds);

// A new bitmap of width × height pixels showing `worldBox`: the background colour over every pixel, then what
// `draw` puts on the display. The display used is handed out through `used` when asked for. The caller owns the
// bitmap; a failing `draw` deletes it and raises its code.
HBITMAP RenderBitmap(const DrawOn& draw, IEnvelope* worldBox, LONG width, LONG height, IColor* backColor,
                     IDisplayPtr* used = nullptr);

// An OLE picture that owns the bitmap; the bitmap is deleted when the picture cannot be made.
HRESULT PictureOf(OLE_HANDLE bitmap, IPictureDisp** picture);

// What an image file shows and how it is written.
struct ImageFile {
  BSTR fileName = nullptr;
  IEnvelope* worldBox = nullptr;  // the map area drawn
  double pixelWidth = 0;          // the image in pixels
  double pixelHeight = 0;
  double resolution = 0;  // dots per inch; 0 or less keeps the exporter's
  LONG imageHeight = 0;   // both above 0 set the exporter's image size
  LONG imageWidth = 0;
  VARIANT_BOOL outputWorldFile = VARIANT_FALSE;
};

// Writes the file through `exporter` with `draw` on a private display; false when the exporter cannot start
// or finish. Raises the failure of `draw` after the exporter has been cleaned up.
bool WriteImageFile(IExport* exporter, const ImageFile& file, const DrawOn& draw);

// Writes an image of a graphic whose bounds are `bounds`: `symbolHeightInPixels` pixels to the bounds'
// height, showing `extent` (expanded in place by `scaleBy` about its centre when that is above 0) or else the
// bounds. False, and no file, when the bounds have no width or height or the exporter fails.
bool WriteGraphicImage(IExport* exporter, IEnvelope* bounds, const ImageFile& options, IEnvelope* extent,
                       LONG symbolHeightInPixels, double scaleBy, const DrawOn& draw);

}  // namespace graphicimage
