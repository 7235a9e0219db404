/*
 * Exports a drawing as an image file. StartExporting makes a 24-bit bitmap and hands out a device
 * context to draw on it, FinishExporting has the format's WriteImage write the pixels under a
 * temporary name, and Commit puts the files in place, at once or, if commits are deferred, when
 * the caller asks. m_written carries the uncommitted files between those two. The bitmap outlives
 * the finish, so that it can still be copied, until Cleanup or the next start. File name, sizes,
 * key colour and map placement are set beforehand and carry over from one export to the next.
 */
#include "host/display/ImageExporters.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "host/data/FileBytes.h"
#include "host/data/WritableFile.h"
#include "host/display/DrawContext.h"
#include "host/geometry/GeometryClassIds.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComError.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/gdi/TopDownDib.h"

namespace hostdisplay {
namespace {

using platform::gdi::TopDown24BitInfo;
using platform::gdi::TopDown24BitRowBytes;

constexpr LONG kMaxImageEdge = 32768;

// Rows run from the top down. The bits belong to the bitmap and go when it is deleted.
HBITMAP NewDib(LONG width, LONG height, void** bits) {
  BITMAPINFO info = TopDown24BitInfo(width, height);
  return CreateDIBSection(0, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

}  // namespace

STDMETHODIMP ImageExporter::get_ExportFileName(BSTR* fileName) {
  if (!fileName) return E_POINTER;
  *fileName = SysAllocString(m_fileName.c_str());
  return *fileName ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP ImageExporter::put_ExportFileName(BSTR fileName) {
  m_fileName = fileName ? fileName : L"";
  return S_OK;
}

STDMETHODIMP ImageExporter::get_PixelBounds(IEnvelope** bounds) {
  if (!bounds) return E_POINTER;
  *bounds = nullptr;
  CComPtr<IEnvelope> envelope;
  HRESULT hr = CoCreateInstance(CLSID_Envelope, nullptr, CLSCTX_ALL, IID_IEnvelope, reinterpret_cast<void**>(&envelope));
  if (FAILED(hr)) return hr;
  envelope->PutCoords(0, 0, m_pixelWidth, m_pixelHeight);
  *bounds = envelope.Detach();
  return S_OK;
}

STDMETHODIMP ImageExporter::put_PixelBounds(IEnvelope* bounds) {
  if (!bounds) return E_POINTER;
  double xMin, yMin, xMax, yMax;
  HRESULT hr = bounds->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  if (FAILED(hr)) return hr;
  if (!std::isfinite(xMax - xMin) || !std::isfinite(yMax - yMin)) return E_INVALIDARG;
  // Only the size is kept, so bounds from 10 to 810 read back as 0 to 800. Reversed bounds give a
  // negative size, which StartExporting refuses if it has to use it.
  m_pixelWidth = xMax - xMin;
  m_pixelHeight = yMax - yMin;
  return S_OK;
}

STDMETHODIMP ImageExporter::get_Resolution(double* dpi) {
  if (!dpi) return E_POINTER;
  *dpi = m_dpi;
  return S_OK;
}

STDMETHODIMP ImageExporter::put_Resolution(double dpi) {
  if (!std::isfinite(dpi) || dpi <= 0) return E_INVALIDARG;
  m_dpi = dpi;
  return S_OK;
}

// The handle receives the error code too and so is not zero after a refusal; callers have to test
// the HRESULT.
HRESULT ImageExporter::Refuse(OLE_HANDLE* hDC, const wchar_t* why) {
  *hDC = static_cast<OLE_HANDLE>(VEXO_E_EXPORT_FAILED);
  std::wstring text = std::wstring(why) + (m_fileName.empty() ? L"" : L": " + m_fileName);
  return platform::ReportErrorText(L"ImageExport", IID_IExport, VEXO_E_EXPORT_FAILED, text.c_str());
}

// The files of a finished export, written under their temporary names; those not committed are removed with it.
struct ImageExporter::Written {
  explicit Written(const std::filesystem::path& target) : image(target) {}
  hostdata::ReplacingFile image;
  std::optional<hostdata::ReplacingFile> world;
  std::optional<hostdata::ReplacingFile> side;
  std::wstring sidePath;
  bool removeSide = false;  // the side file of an earlier image, which would place this one wrongly
};

// Defined here, where Written is complete, because destroying the unique_ptr to it needs the whole
// type.
ImageExporter::ImageExporter() = default;
ImageExporter::~ImageExporter() = default;

// An E_OUTOFMEMORY from WriteImage, for example, reaches the caller as E_FAIL with the text; only
// a full disk keeps its code.
HRESULT ImageExporter::Failed(const wchar_t* why, HRESULT hr) const {
  // A full disk is told as the writer found it; another failure as the export's.
  const bool full = hr == STG_E_MEDIUMFULL;
  return platform::ReportErrorText(L"ImageExport", IID_IExport, full ? hr : E_FAIL,
                                   (std::wstring(why) + (full ? L", the disk is full: " : L": ") + m_fileName).c_str());
}

STDMETHODIMP ImageExporter::StartExporting(OLE_HANDLE* hDC) {
  // Files of an earlier export that were never committed are given up first, even when this call
  // then fails.
  m_written.reset();
  if (!hDC) return E_POINTER;
  Cleanup();
  LONG width = m_width, height = m_height;
  // Explicit width and height count only as a pair: 800 by 0 falls back to the pixel bounds for
  // both, rounded, so that 799.6 becomes 800.
  if (width <= 0 || height <= 0) {
    width = static_cast<LONG>(std::lround(m_pixelWidth));
    height = static_cast<LONG>(std::lround(m_pixelHeight));
  }
  if (m_fileName.empty() && !ExportsToMemory()) return Refuse(hDC, L"no export file name");
  if (width <= 0 || height <= 0 || width > kMaxImageEdge || height > kMaxImageEdge)
    return Refuse(hDC, L"the image size is empty or too large");
  // The file must be writable before anything is drawn; what it holds stays until the image replaces it.
  if (!m_fileName.empty()) {
    if (!hostdata::MayWriteFile(platform::NarrowUtf8(m_fileName)))
      return Refuse(hDC, L"the export file cannot be written");
  }
  m_bitmap = NewDib(width, height, &m_bits);
  if (!m_bitmap) return Refuse(hDC, L"no memory for the image");
  m_dc = CreateCompatibleDC(0);
  m_previous = SelectObject(m_dc, m_bitmap);
  // Whatever is left undrawn keeps this colour: the key colour if one is set, else white.
  HBRUSH background = CreateSolidBrush(m_keyColour ? static_cast<COLORREF>(*m_keyColour) : RGB(255, 255, 255));
  RECT all{0, 0, width, height};
  FillRect(m_dc, &all, background);
  DeleteObject(background);
  // Remembered apart from the width and height properties, which may change before the image is
  // finished.
  m_imageWidth = width;
  m_imageHeight = height;
  m_finished = false;
  *hDC = m_dc;
  return S_OK;
}

STDMETHODIMP ImageExporter::FinishExporting() {
  if (!m_dc) return E_UNEXPECTED;
  // The section's own bits, brought up to date, so that a display still drawing on the device context is
  // seen as it stands; other bitmaps are left alone, so that an image drawn on one thread can be finished on
  // another while the first draws the next.
  if (!m_bits || !platform::gdi::FlushDrawingSurface(m_dc)) return E_FAIL;
  ImagePixels pixels{m_imageWidth, m_imageHeight, static_cast<const uint8_t*>(m_bits),
                     TopDown24BitRowBytes(m_imageWidth)};
  if (m_fileName.empty()) {  // an export into the image alone
    m_finished = true;
    return S_OK;
  }
  // The image, its world file and its side file are written beside their files and replace them only once
  // all are whole.
  m_written.reset();
  // Held locally until all the files are written, so each early return below drops the temporary
  // ones made so far.
  auto written = std::make_unique<Written>(platform::NarrowUtf8(m_fileName));
  HRESULT hr = WriteImage(platform::WidenUtf8(written->image.Temporary().string()), pixels);
  if (FAILED(hr)) return Failed(L"the image file could not be written", hr);
  if (m_worldFile && m_mapExtent) {
    double xMin, yMin, xMax, yMax;
    // Starts as true so that a failing get_IsEmpty counts as an empty extent.
    VARIANT_BOOL empty = VARIANT_TRUE;
    m_mapExtent->get_IsEmpty(&empty);
    if (!empty && SUCCEEDED(m_mapExtent->QueryCoords(&xMin, &yMin, &xMax, &yMax))) {
      written->world.emplace(platform::NarrowUtf8(WorldFilePath(m_fileName)));
      hr = WriteWorldFile(platform::WidenUtf8(written->world->Temporary().string()), xMin, yMin, xMax, yMax,
                          m_imageWidth, m_imageHeight);
      if (FAILED(hr)) return Failed(L"the world file could not be written", hr);
    }
  }
  written->sidePath = m_fileName + L".aux.xml";
  // A side file goes only with a world file. A definition with text is written, an empty one has
  // the earlier side file removed at commit, and one that was never set leaves that file alone.
  if (written->world && m_coordinateSystem && !m_coordinateSystem->definition.empty()) {
    written->side.emplace(platform::NarrowUtf8(written->sidePath));
    hr = WriteCoordinateSystemFile(platform::WidenUtf8(written->side->Temporary().string()),
                                   m_coordinateSystem->definition, m_coordinateSystem->northingFirst);
    if (FAILED(hr)) return Failed(L"the coordinate system file could not be written", hr);
  }
  written->removeSide = written->world && m_coordinateSystem && m_coordinateSystem->definition.empty();
  m_written = std::move(written);
  // With a deferred commit the image already counts as finished while its files still wait to be
  // put in place.
  if (!m_deferCommit && FAILED(hr = Commit())) return hr;
  m_finished = true;
  return S_OK;
}

STDMETHODIMP ImageExporter::put_DeferCommit(VARIANT_BOOL defer) {
  m_deferCommit = defer != VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP ImageExporter::Commit() {
  if (!m_written) return E_UNEXPECTED;
  // Taken out of the member first, so a second Commit gets E_UNEXPECTED and, after a failure,
  // whatever was not committed goes with this local.
  const std::unique_ptr<Written> written = std::move(m_written);
  if (!written->image.Commit() || (written->world && !written->world->Commit()) ||
      (written->side && !written->side->Commit()))
    return Failed(L"the image file could not be written");
  if (written->removeSide) {
    // The error code keeps remove from throwing; a side file that is absent or cannot be deleted
    // does not fail the export.
    std::error_code ignored;
    std::filesystem::remove(platform::NarrowUtf8(written->sidePath), ignored);
  }
  return S_OK;
}

// Leaves m_written alone, so a deferred Commit still works once the bitmap is gone. It may be
// called when nothing was started.
STDMETHODIMP ImageExporter::Cleanup() {
  if (m_dc) {
    // GDI does not delete a bitmap that is still selected into a device context, so the previous
    // one goes back first.
    SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
  }
  if (m_bitmap) DeleteObject(m_bitmap);
  m_dc = 0;
  m_bitmap = 0;
  m_previous = 0;
  m_bits = nullptr;
  m_finished = false;
  return S_OK;
}

STDMETHODIMP ImageExporter::get_Filter(BSTR* filter) {
  if (!filter) return E_POINTER;
  *filter = SysAllocString(FilterText());
  return *filter ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP ImageExporter::get_Height(LONG* height) {
  if (!height) return E_POINTER;
  *height = m_height;
  return S_OK;
}

STDMETHODIMP ImageExporter::put_Height(LONG height) {
  if (height < 0) return E_INVALIDARG;
  m_height = height;
  return S_OK;
}

STDMETHODIMP ImageExporter::get_Width(LONG* width) {
  if (!width) return E_POINTER;
  *width = m_width;
  return S_OK;
}

STDMETHODIMP ImageExporter::put_Width(LONG width) {
  if (width < 0) return E_INVALIDARG;
  m_width = width;
  return S_OK;
}

STDMETHODIMP ImageExporter::get_MapExtent(IEnvelope** extent) {
  if (!extent) return E_POINTER;
  *extent = m_mapExtent;
  // The caller gets the held envelope itself, not a copy, so changes made to it reach this export.
  if (*extent) (*extent)->AddRef();
  return S_OK;
}

// Copies the coordinates, so later changes to the caller's envelope have no effect here. The old
// extent goes first: passing null, or an envelope that cannot be read, leaves none.
STDMETHODIMP ImageExporter::put_MapExtent(IEnvelope* extent) {
  m_mapExtent.Release();
  if (!extent) return S_OK;
  double xMin, yMin, xMax, yMax;
  HRESULT hr = extent->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  if (FAILED(hr)) return hr;
  hr = CoCreateInstance(CLSID_Envelope, nullptr, CLSCTX_ALL, IID_IEnvelope, reinterpret_cast<void**>(&m_mapExtent));
  if (SUCCEEDED(hr)) m_mapExtent->PutCoords(xMin, yMin, xMax, yMax);
  return hr;
}

STDMETHODIMP ImageExporter::get_OutputWorldFile(VARIANT_BOOL* output) {
  if (!output) return E_POINTER;
  *output = m_worldFile;
  return S_OK;
}

STDMETHODIMP ImageExporter::put_OutputWorldFile(VARIANT_BOOL output) {
  m_worldFile = output ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

STDMETHODIMP ImageExporter::put_CoordinateSystem(BSTR definition, VARIANT_BOOL northingFirst) {
  // The length comes from the BSTR and is 0 for null, so a null definition is stored as an empty
  // one, which is not the same as never having set one.
  m_coordinateSystem = CoordinateSystem{std::wstring(definition ? definition : L"", SysStringLen(definition)),
                                        northingFirst != VARIANT_FALSE};
  return S_OK;
}

HRESULT ImageExporter::GetColor(IColor** color) const {
  if (!color) return E_POINTER;
  *color = nullptr;
  if (!m_keyColour) return S_OK;
  *color = MakeColor(GetRValue(*m_keyColour), GetGValue(*m_keyColour), GetBValue(*m_keyColour)).Detach();
  return *color ? S_OK : E_FAIL;
}

HRESULT ImageExporter::PutColor(IColor* color) {
  if (!color) {
    m_keyColour.reset();
    return S_OK;
  }
  LONG rgb = 0;
  HRESULT hr = color->get_RGB(&rgb);
  if (SUCCEEDED(hr)) m_keyColour = rgb & 0xFFFFFF;
  return hr;
}

// Gives 0 unless an export has been finished and not yet cleaned up; otherwise a new bitmap that
// the caller has to delete.
HBITMAP ImageExporter::CopyOfImage() const {
  if (!m_finished || !m_bits) return 0;
  void* bits = nullptr;
  HBITMAP copy = NewDib(m_imageWidth, m_imageHeight, &bits);
  if (copy) std::memcpy(bits, m_bits, TopDown24BitRowBytes(m_imageWidth) * m_imageHeight);
  return copy;
}

STDMETHODIMP ExportBMP::get_Bitmap(OLE_HANDLE* bitmap) {
  if (!bitmap) return E_POINTER;
  *bitmap = CopyOfImage();
  return *bitmap ? S_OK : E_UNEXPECTED;
}

HRESULT ExportBMP::WriteImage(const std::wstring& path, const ImagePixels& pixels) {
  void* bits = nullptr;
  HBITMAP bitmap = NewDib(pixels.width, pixels.height, &bits);
  if (!bitmap) return E_OUTOFMEMORY;
  // EncodeBitmapFile takes a bitmap handle, so the rows go into a bitmap of the same size, and
  // thus the same stride, that lives for this call only.
  std::memcpy(bits, pixels.rows, pixels.stride * pixels.height);
  std::vector<uint8_t> bytes = platform::gdi::EncodeBitmapFile(bitmap);
  DeleteObject(bitmap);
  return WriteBytesFile(path, bytes);
}

}  // namespace hostdisplay
