// Image export: an exporter hands out a device context of the pixel bounds, the caller draws into it (a
// display started on it), and finishing writes the image file and, when asked, its world file.
//
// Call sequence: put_ExportFileName, put_PixelBounds, put_Resolution, IExportImage sizes, IWorldFileSettings,
// StartExporting → hDC, drawing, FinishExporting, Cleanup.
#pragma once

#include "host/display/DisplayInterfaces.h"

QUOL_INTERFACE(IExport, "3625274D-4AEE-4CB0-AC39-B210CCDF4E9E");
struct IExport : IUnknown {
  STDMETHOD(get_ExportFileName)(BSTR* fileName) PURE;
  STDMETHOD(put_ExportFileName)(BSTR fileName) PURE;
  // Pixel rectangle of the image: (0, 0) to (width, height); fractions are rounded.
  STDMETHOD(get_PixelBounds)(IEnvelope** bounds) PURE;
  STDMETHOD(put_PixelBounds)(IEnvelope* bounds) PURE;
  // Dots per inch written into the file (96 until set).
  STDMETHOD(get_Resolution)(double* dpi) PURE;
  STDMETHOD(put_Resolution)(double dpi) PURE;
  // A device context holding a 24-bit image of the size, filled with the background colour (white unless
  // the format has its own). When the export cannot start (no file name, no size, a file that cannot be
  // written) *hDC is VEXO_E_EXPORT_FAILED and so is the result.
  STDMETHOD(StartExporting)(OLE_HANDLE* hDC) PURE;
  // Writes the file (and the world file); the failure of the write is the result.
  STDMETHOD(FinishExporting)() PURE;
  // Frees the device context and the image.
  STDMETHOD(Cleanup)() PURE;
  STDMETHOD(get_Filter)(BSTR* filter) PURE;
};
QUOL_SMARTPTR(IExport);

// The image size in pixels; when both are positive they take the place of the pixel bounds.
QUOL_INTERFACE(IExportImage, "6DC6C8E7-E54D-487C-BBCD-5497DFE3C993");
struct IExportImage : IUnknown {
  STDMETHOD(get_Height)(LONG* height) PURE;
  STDMETHOD(put_Height)(LONG height) PURE;
  STDMETHOD(get_Width)(LONG* width) PURE;
  STDMETHOD(put_Width)(LONG width) PURE;
};
QUOL_SMARTPTR(IExportImage);

// A world file beside the image: six lines (pixel width, 0, 0, minus pixel height, x and y of the centre of
// the upper left pixel) for the map extent over the image. Its extension is the image's first and last
// letter and "w" (".pgw", ".jgw", ".tfw", ".gfw", ".bpw").
QUOL_INTERFACE(IWorldFileSettings, "1BAF651A-5B6B-455A-82CA-16DFABC7E4E0");
struct IWorldFileSettings : IUnknown {
  STDMETHOD(get_MapExtent)(IEnvelope** extent) PURE;
  STDMETHOD(put_MapExtent)(IEnvelope* extent) PURE;
  STDMETHOD(get_OutputWorldFile)(VARIANT_BOOL* output) PURE;
  STDMETHOD(put_OutputWorldFile)(VARIANT_BOOL output) PURE;
};
QUOL_SMARTPTR(IWorldFileSettings);

// The coordinate system of the map extent, written with the world file as the image's "<image>.aux.xml" side
// file that GDAL reads, so that a GIS places the image; the image, its world file and its side file are
// written under temporary names and replace their files together. Without a definition a side file of an
// earlier image is removed (it would place this one wrongly). Implemented by the image exporters.
QUOL_INTERFACE(IExportCoordinateSystem, "5E4E8D06-09CF-4D00-A999-710A61ABD797");
struct IExportCoordinateSystem : IUnknown {
  // `definition`: the system's WKT, "" for none; `northingFirst`: the definition names its northing (or
  // latitude) axis first, while the world file's x is always the easting (or longitude).
  STDMETHOD(put_CoordinateSystem)(BSTR definition, VARIANT_BOOL northingFirst) PURE;
};
QUOL_SMARTPTR(IExportCoordinateSystem);

// Files that replace theirs when the client says so, together with files of its own (a map and its
// document): with the commit deferred, FinishExporting leaves the image, its world file and its side file
// written whole under their temporary names, and Commit puts them in their places (removing the side file of an
// earlier image that this one has none for); those not committed are removed at the next export or with the
// exporter. Implemented by the image exporters.
QUOL_INTERFACE(IExportCommit, "697CE8BA-A344-47C3-AA5C-9A5E7029EDA4");
struct IExportCommit : IUnknown {
  STDMETHOD(put_DeferCommit)(VARIANT_BOOL defer) PURE;
  // E_UNEXPECTED when no finished export waits; the failure of a rename is the result (the files put in their
  // places before it stay there).
  STDMETHOD(Commit)() PURE;
};
QUOL_SMARTPTR(IExportCommit);

// The colour the image starts filled with, stored as the transparent colour of the file.
QUOL_INTERFACE(IExportGIF, "D20DAC5A-2F0E-441F-A4A7-1B0B585F391D");
struct IExportGIF : IUnknown {
  STDMETHOD(get_TransparentColor)(IColor** color) PURE;
  STDMETHOD(put_TransparentColor)(IColor* color) PURE;
};
QUOL_SMARTPTR(IExportGIF);

QUOL_INTERFACE(IExportPNG, "973C4518-702F-4B09-9F09-D64CB459FADA");
struct IExportPNG : IUnknown {
  STDMETHOD(get_TransparentColor)(IColor** color) PURE;
  STDMETHOD(put_TransparentColor)(IColor* color) PURE;
};
QUOL_SMARTPTR(IExportPNG);

// The image as a bitmap after FinishExporting: a new 24-bit DIB section the caller owns.
QUOL_INTERFACE(IExportBMP, "CB3D69D7-AA53-4420-A86F-C0A7250EA35E");
struct IExportBMP : IUnknown {
  STDMETHOD(get_Bitmap)(OLE_HANDLE* bitmap) PURE;
};
QUOL_SMARTPTR(IExportBMP);
