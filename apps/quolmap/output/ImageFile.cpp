/*
 * Writes one image through the host exporter that the file name's extension selects. Open picks
 * the exporter and settles the background, Start checks the target and hands out the device
 * context to draw on, and Finish exports what was drawn. Where the exporter can defer it, putting
 * the file in place is a separate Commit, run by Finish or left to the caller. An image for
 * standard output goes through a temporary PNG that is read back and copied out. The map extent
 * has to be set before Finish, which is where it is read.
 */
#include "apps/quolmap/output/ImageFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "apps/quolmap/output/OutputFolder.h"
#include "core/export/ImageExporterChoice.h"
#include "host/data/WritableFile.h"
#include "host/display/HostDisplay.h"
#include "host/display/WorldFileName.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComError.h"

namespace quolmap {
namespace {

// The transparent background of a PNG image: a white that no symbol is drawn in, so that the symbols' own
// white stays.
constexpr COLORREF kTransparentPng = RGB(255, 255, 254);
// The side file that GDAL reads the coordinate system of a world file from.
constexpr char kSideFileSuffix[] = ".aux.xml";

// Looks at the last component alone, so a dot in a folder's name does not count: "out.d/Map.TIF"
// gives "tif" and "out.d/map" gives nothing. The cast to unsigned char is needed because
// std::tolower is undefined for negative values, which bytes of UTF-8 names can be.
std::string Extension(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const size_t dot = name.rfind('.');
  std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// Null when the colour object cannot be created.
CComPtr<IRgbColor> Colour(COLORREF rgb) {
  CComPtr<IRgbColor> colour;
  if (SUCCEEDED(platform::CreateAndRun(CLSID_RgbColor, IID_IRgbColor, reinterpret_cast<void**>(&colour))))
    colour->put_RGB(static_cast<LONG>(rgb));
  return colour;
}

// The image file as the user named it.
std::string NameOf(const std::string& path) { return path == ImageFile::kStandardOutput ? "standard output" : path; }

// Null both for a null object and for one without the interface, which is how the code below finds
// out what an exporter can do.
template <class I>
CComPtr<I> Query(IUnknown* object) {
  CComPtr<I> result;
  if (object) object->QueryInterface(uuidof<I>(), reinterpret_cast<void**>(&result));
  return result;
}

}  // namespace

const char* ImageFile::Extensions() { return ".png, .jpg or .jpeg, .tif or .tiff, .gif, .bmp"; }

std::unique_ptr<ImageFile> ImageFile::Open(const std::string& path, bool transparent, bool worldFile,
                                           quolapp::ErrorReport* report) {
  std::unique_ptr<ImageFile> file(new ImageFile());
  file->m_path = path;
  file->m_worldFile = worldFile;
  report->subject = file->Name();
  if (path == kStandardOutput) {
    if (worldFile) {
      report->step = "no world file can go with an image on standard output";
      report->remedy = "name an image file with --out, or leave out --world-file";
      return nullptr;
    }
    const char* folder = std::getenv("TMPDIR");
    // The 4 passed to mkstemps is the length of ".png", which has to stay at the end because the
    // exporter is chosen by it. The call replaces the X's in place, so pattern then holds the real
    // name.
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/quolmap-XXXXXX.png";
    const int descriptor = mkstemps(pattern.data(), 4);
    if (descriptor < 0) {
      report->step = "cannot make a temporary file for standard output";
      report->details.push_back(std::string("the system says: ") + std::strerror(errno));
      report->remedy = "set TMPDIR to a writable folder";
      return nullptr;
    }
    // Only the name is needed: the exporter is given the path, not this descriptor.
    close(descriptor);
    file->m_toStandardOutput = true;
    file->m_written = pattern;
    file->m_temporaries.AddFile(pattern);
  } else {
    file->m_written = path;
  }
  file->m_temporaries.AddOutput(file->m_written);
  if (worldFile) {
    file->m_temporaries.AddOutput(hostdisplay::WorldFilePath(file->m_written));
    file->m_temporaries.AddOutput(file->m_written + kSideFileSuffix);
  }

  // Taken from the file really written, so that standard output counts as "png" although its path
  // is "-".
  const std::string extension = Extension(file->m_written);
  try {
    file->m_exporter = ImageExporterFor(platform::WidenUtf8(file->m_written).c_str());
  } catch (const ComError& error) {
    *report = quolapp::FailedCall("cannot create the image exporter of the host display library", error.Error());
    report->subject = "hostdisplay.so";
    return nullptr;
  }
  if (!file->m_exporter) {
    report->step = extension.empty() ? "the file name has no extension to choose the image format by"
                                     : "no image exporter writes \"." + extension + "\" files";
    report->remedy = std::string("end the file name in ") + Extensions() + ", or give \"-\" for PNG on standard output";
    return nullptr;
  }
  // GIF starts transparent white; PNG only when asked.
  CComPtr<IExportPNG> png = Query<IExportPNG>(file->m_exporter);
  CComPtr<IExportGIF> gif = Query<IExportGIF>(file->m_exporter);
  // Four cases: a transparent PNG gets the key colour, which has to equal the background that
  // callers paint; a transparent GIF is left as it starts; any other format asked to be
  // transparent is refused; an opaque GIF has its transparent colour taken away. An opaque image
  // of another format needs nothing.
  if (transparent && png) {
    file->m_background = kTransparentPng;
    png->put_TransparentColor(CComPtr<IColor>(Colour(kTransparentPng)));
  } else if (transparent && !gif) {
    report->step = "a \"." + extension + "\" image cannot have a transparent background";
    report->remedy = "write a .png or .gif file, or leave out --transparent";
    return nullptr;
  } else if (!transparent && gif) {
    gif->put_TransparentColor(nullptr);
  }
  return file;
}

// Also covers an image given up between Start and Finish. The temporary file is removed with an
// error code because a throwing call in a destructor would end the program.
ImageFile::~ImageFile() {
  if (m_exporter) m_exporter->Cleanup();
  if (m_toStandardOutput) {
    std::error_code error;
    std::filesystem::remove(m_written, error);
  }
}

std::string ImageFile::Name() const { return NameOf(m_path); }

void ImageFile::TellOnSignal() { m_temporaries.TellOnSignal(InterruptedLine(m_path)); }

std::string ImageFile::InterruptedLine(const std::string& path) {
  return "quolmap: interrupted: nothing is written to " + quolapp::Readable(NameOf(path));
}

// Mentions the world file only when one was asked for and an extent was given, the same condition
// under which Finish passes the extent on.
std::string ImageFile::WrittenLine() const {
  return "quolmap: interrupted: " + quolapp::Readable(Name()) + " is written whole" +
         (m_worldFile && m_hasExtent ? ", with its world file" : "");
}

void ImageFile::SetMapExtent(double xMin, double yMin, double xMax, double yMax) {
  m_extent[0] = xMin, m_extent[1] = yMin, m_extent[2] = xMax, m_extent[3] = yMax;
  m_hasExtent = true;
}

HDC ImageFile::Start(LONG width, LONG height, quolapp::ErrorReport* report) {
  // The steps below name the file themselves, so the subject set by Open would repeat it.
  report->subject.clear();
  const std::filesystem::path target(m_written);
  if (!FolderTakes(target, report)) {
    report->step = "cannot write " + Name();
    return 0;
  }
  m_temporaries.RemoveStale();
  // The system's own reason when the file cannot be written.
  if (!hostdata::MayWriteFile(target)) {
    report->step = "cannot write " + Name();
    report->details.push_back(std::string("the system says: ") + std::strerror(errno));
    report->remedy = "write the image to a folder you may write to";
    return 0;
  }
  CComPtr<IEnvelope> pixels;
  if (HRESULT hr = platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&pixels));
      FAILED(hr)) {
    *report = quolapp::FailedCall("cannot create an envelope of the host geometry library", hr);
    return 0;
  }
  pixels->PutCoords(0, 0, width, height);
  m_exporter->put_ExportFileName(CComBSTR(platform::WidenUtf8(m_written).c_str()));
  m_exporter->put_PixelBounds(pixels);
  if (CComPtr<IWorldFileSettings> world = Query<IWorldFileSettings>(m_exporter)) {
    // Set in both cases, so that the result does not hang on the exporter's own default.
    world->put_OutputWorldFile(m_worldFile ? VARIANT_TRUE : VARIANT_FALSE);
  }
  OLE_HANDLE dc = 0;
  if (HRESULT hr = m_exporter->StartExporting(&dc); FAILED(hr)) {
    *report = quolapp::FailedCall("cannot write " + Name(), hr);
    return 0;
  }
  m_started = true;
  return static_cast<HDC>(dc);
}

bool ImageFile::Finish(quolapp::ErrorReport* report, bool commit) {
  if (m_worldFile && m_hasExtent) {
    CComPtr<IEnvelope> extent;
    CComPtr<IWorldFileSettings> world = Query<IWorldFileSettings>(m_exporter);
    if (world && SUCCEEDED(platform::CreateAndRun(CLSID_Envelope, IID_IEnvelope, reinterpret_cast<void**>(&extent)))) {
      extent->PutCoords(m_extent[0], m_extent[1], m_extent[2], m_extent[3]);
      world->put_MapExtent(extent);
    }
    // Without a coordinate system a side file of an earlier image is removed: it would place this one wrongly.
    if (CComPtr<IExportCoordinateSystem> system = Query<IExportCoordinateSystem>(m_exporter))
      system->put_CoordinateSystem(CComBSTR(platform::WidenUtf8(m_coordinateSystem).c_str()),
                                   m_northingFirst ? VARIANT_TRUE : VARIANT_FALSE);
  }
  // The image for standard output is read back at once; files are written under their temporary names and
  // then put in their places with the signals held off, so that a signal is told by what is there.
  CComPtr<IExportCommit> later = Query<IExportCommit>(m_exporter);
  // Deferring needs an exporter that offers it and a real target file; the image for standard
  // output must be complete on return, since it is read back below.
  const bool deferred = later && !m_toStandardOutput;
  if (later) later->put_DeferCommit(deferred ? VARIANT_TRUE : VARIANT_FALSE);
  HRESULT hr = S_OK;
  {
    // Lives for the export alone and ends with this block, before the cleanup.
    const OutputTemporaries::Writing writing;
    hr = m_exporter->FinishExporting();
  }
  m_exporter->Cleanup();
  m_started = false;
  if (FAILED(hr)) {
    *report = quolapp::FailedCall("cannot write " + Name(), hr);
    // A full disk is the one failure here with a remedy of its own.
    if (hr == STG_E_MEDIUMFULL) report->remedy = "free space on the disk, or write the image to another one";
    return false;
  }
  m_uncommitted = deferred;
  if (!m_toStandardOutput) {
    // Without deferral the image is already in its place, so it is reported as written now;
    // otherwise Commit does that.
    if (!deferred) m_temporaries.Written(WrittenLine());
    // With `commit` false the image stays pending, and the caller has to call Commit to put it in
    // place.
    if (!deferred || !commit) return true;
    // Held until Commit has returned, so that the replacement and the record of it go together.
    const OutputTemporaries::Replacing replacing;
    return Commit(report);
  }
  std::ifstream in(m_written, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reading up to the end sets the end-of-file state, which is the expected outcome and no
  // failure.
  if (!in.good() && !in.eof()) {
    report->step = "cannot read back the image for standard output";
    return false;
  }
  // The flush is part of the check: fwrite may only fill the buffer, and a full disk or closed
  // pipe can show first when it is emptied.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
    report->step = "cannot write the image to standard output";
    report->details.push_back(std::string("the system says: ") + std::strerror(errno));
    return false;
  }
  m_temporaries.Written();
  return true;
}

bool ImageFile::Commit(quolapp::ErrorReport* report) {
  // Nothing is pending after an immediate write, for standard output or after an earlier call, and
  // that counts as success.
  if (!m_uncommitted) return true;
  // Cleared before the attempt, so each Finish leads to one commit at most. The flag is set only
  // when the exporter has IExportCommit, so the query below finds it.
  m_uncommitted = false;
  if (HRESULT hr = Query<IExportCommit>(m_exporter)->Commit(); FAILED(hr)) {
    *report = quolapp::FailedCall("cannot write " + Name(), hr);
    return false;
  }
  m_temporaries.Written(WrittenLine());
  return true;
}

// Drops the export without finishing it; also harmless when no exporter was created.
void ImageFile::Abandon() {
  if (m_exporter) m_exporter->Cleanup();
  m_started = false;
}

}  // namespace quolmap
