// One image file written through the host exporter that its extension names (PNG, JPEG, TIFF, GIF, BMP), or
// PNG to standard output for "-": an optional world file beside it and, for PNG and GIF, a transparent
// background.
#pragma once

#include <memory>
#include <string>

#include "apps/common/ErrorReport.h"
#include "apps/quolmap/output/OutputTemporaries.h"
#include "platform/WinTypes.h"
#include "platform/atl/ComPtr.h"

struct IExport;

namespace quolmap {

class ImageFile {
 public:
  static constexpr char kStandardOutput[] = "-";

  // The file's exporter; none, with the report, for an extension no exporter writes, a transparent
  // background the format cannot hold, or a world file for standard output.
  static std::unique_ptr<ImageFile> Open(const std::string& path, bool transparent, bool worldFile,
                                         quolapp::ErrorReport* report);
  ~ImageFile();
  ImageFile(const ImageFile&) = delete;
  ImageFile& operator=(const ImageFile&) = delete;

  // The file as the user named it ("standard output" for "-").
  std::string Name() const;
  // The colour the image starts filled with (transparent in the file when asked for).
  COLORREF Background() const { return m_background; }
  // A run of this one image (not of many at once): a signal that ends it before the image is whole tells that
  // nothing is written.
  void TellOnSignal();
  // The line TellOnSignal tells for the image at `path`, for a run to tell before the file is opened.
  static std::string InterruptedLine(const std::string& path);
  // The line a signal tells once the image is in its place.
  std::string WrittenLine() const;
  // The map extent the world file describes.
  void SetMapExtent(double xMin, double yMin, double xMax, double yMax);
  // The coordinate system of the map extent (WKT), written beside the world file as the "<image>.aux.xml"
  // side file that GDAL reads, so that a GIS places the image. The world file's x is always the easting (or
  // longitude): for a system whose definition names the northing first the side file tells readers to swap.
  void SetCoordinateSystem(const std::string& wkt, bool northingFirst) {
    m_coordinateSystem = wkt;
    m_northingFirst = northingFirst;
  }
  // A device context of the size holding the background, the temporaries that runs now gone left beside the
  // files removed; null, with the report, when the file cannot be written.
  HDC Start(LONG width, LONG height, quolapp::ErrorReport* report);
  // Writes the image (and world file and side file), all replacing their files only once all are whole;
  // copies it to standard output for "-". Without `commit` the files are left written under their
  // temporary names for Commit to put in their places (with other outputs of the run). False with the report.
  bool Finish(quolapp::ErrorReport* report, bool commit = true);
  // Puts the files that Finish left written in their places; true when there are none. False with the report.
  bool Commit(quolapp::ErrorReport* report);
  // Drops the image; the files are left as they were.
  void Abandon();

  // The file extensions the exporters write, for messages.
  static const char* Extensions();

 private:
  ImageFile() = default;

  std::string m_path;     // as given
  std::string m_written;  // where the exporter writes: the path, or a temporary file for standard output
  bool m_toStandardOutput = false;
  bool m_worldFile = false;
  bool m_started = false;
  bool m_uncommitted = false;  // Finish left the files for Commit
  COLORREF m_background = RGB(255, 255, 255);
  CComPtr<IExport> m_exporter;
  double m_extent[4] = {0, 0, 0, 0};
  bool m_hasExtent = false;
  std::string m_coordinateSystem;
  bool m_northingFirst = false;
  OutputTemporaries m_temporaries;  // of the files above, removed when the run is interrupted
};

}  // namespace quolmap
