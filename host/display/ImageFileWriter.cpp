/*
 * Writes images and their side files to disk and turns failed writes into an HRESULT with error
 * text naming the path. The functions share one pattern: open the file, clear errno, write without
 * checking the single calls, then let Closed gather a failure from the stream and from closing it.
 * The saved errno then decides between the code for a full disk and the general one. TIFF departs
 * from this, as its encoder is given the path instead of an open stream.
 */
#include "host/display/ImageFileWriter.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "host/display/ImageEncoders.h"
#include "platform/Kernel.h"
#include "platform/atl/ComError.h"

namespace hostdisplay {
namespace {

constexpr const wchar_t* kSource = L"ImageExport";

HRESULT Fail(const std::wstring& path, const std::wstring& what) {
  return platform::ReportErrorText(kSource, GUID_NULL, E_FAIL, (what + L": " + path).c_str());
}

// A write that failed for the system's `error`: a full disk (or quota) is told as such.
HRESULT FailWriting(const std::wstring& path, const std::wstring& what, int error) {
  // Error 0, where no system error was recorded, also ends in the plain E_FAIL.
  if (error != ENOSPC && error != EDQUOT) return Fail(path, what);
  return platform::ReportErrorText(kSource, GUID_NULL, STG_E_MEDIUMFULL, (what + L", the disk is full: " + path).c_str());
}

// Closes the file; false, with the system's error in `error`, when it or a write before failed (errno, cleared
// before the writes, holds that of a failed write).
bool Closed(std::FILE* file, int* error) {
  // Both the stream's error flag and errno are read before fclose, which frees the stream and may
  // overwrite errno. Buffered bytes may reach the disk no earlier than fclose, so a full disk can
  // show up there first, after writes that all seemed to succeed.
  const bool failed = std::ferror(file) != 0;
  const int before = errno;
  const bool closed = std::fclose(file) == 0;
  *error = !closed ? errno : failed ? before : 0;
  return closed && !failed;
}

}  // namespace

HRESULT WriteImageFile(const std::wstring& path, ImageFormat format, const ImagePixels& pixels, double dpi,
                       std::optional<LONG> transparent) {
  // Refused before the file is opened, so a file already at the path stays untouched.
  if (!pixels.rows || pixels.width <= 0 || pixels.height <= 0) return E_INVALIDARG;
  const std::string narrow = platform::NarrowUtf8(path);
  std::string reason;
  bool written = false;
  int error = 0;
  if (format == ImageFormat::Tiff) {
    // Cleared so that an old ENOSPC from unrelated work is not taken for a full disk.
    errno = 0;
    written = EncodeTiff(narrow, pixels, dpi, &reason);
    error = errno;
  } else {
    std::FILE* file = std::fopen(narrow.c_str(), "wb");
    if (!file) return FailWriting(path, L"the image file could not be written", errno);
    errno = 0;
    switch (format) {
      case ImageFormat::Png: written = EncodePng(file, pixels, dpi, transparent, &reason); break;
      case ImageFormat::Jpeg: written = EncodeJpeg(file, pixels, dpi, &reason); break;
      default: written = EncodeGif(file, pixels, transparent, &reason); break;
    }
    // Closed stands first in the condition so that the file is closed even when the encoder
    // failed; the other order would skip it and leak the handle.
    written = Closed(file, &error) && written;
  }
  if (written) return S_OK;
  std::remove(narrow.c_str());  // what a failed encoder left is no image
  if (error == ENOSPC || error == EDQUOT) return FailWriting(path, L"the image file could not be written", error);
  return Fail(path, L"the image file could not be written" + (reason.empty() ? L"" : L" (" + platform::WidenUtf8(reason) + L")"));
}

HRESULT WriteBytesFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(platform::NarrowUtf8(path).c_str(), "wb");
  if (!file) return FailWriting(path, L"the image file could not be written", errno);
  errno = 0;
  // The count returned is not needed: a short write sets the stream's error flag, which Closed
  // reads.
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  int error = 0;
  if (Closed(file, &error)) return S_OK;
  std::remove(platform::NarrowUtf8(path).c_str());
  return FailWriting(path, L"the image file could not be written", error);
}

HRESULT WriteWorldFile(const std::wstring& path, double xMin, double yMin, double xMax, double yMax, LONG width,
                       LONG height) {
  if (width <= 0 || height <= 0) return E_INVALIDARG;
  std::FILE* file = std::fopen(platform::NarrowUtf8(path).c_str(), "w");
  if (!file) return FailWriting(path, L"the world file could not be written", errno);
  errno = 0;
  // Pixel sizes in map units; e is negative because rows run downwards while y grows upwards. An
  // extent of 0 to 100 by 0 to 50 on 200 × 100 pixels gives a = 0.5 and e = -0.5, and the last two
  // lines, the centre of the top left pixel, become 0.25 and 49.75.
  const double a = (xMax - xMin) / width, e = -(yMax - yMin) / height;
  // Numbers are written independently of the process locale.
  for (double value : {a, 0.0, 0.0, e, xMin + a / 2, yMax + e / 2}) {
    char text[64];
    // 15 significant digits with sign, point and exponent stay far below 64 characters, which
    // leaves room for the newline.
    auto end = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 15).ptr;
    *end++ = '\n';
    std::fwrite(text, 1, static_cast<size_t>(end - text), file);
  }
  int error = 0;
  return Closed(file, &error) ? S_OK : FailWriting(path, L"the world file could not be written", error);
}

HRESULT WriteCoordinateSystemFile(const std::wstring& path, const std::wstring& definition, bool northingFirst) {
  std::string escaped;
  // Going byte by byte is enough for UTF-8, since the bytes of a multi-byte character never equal
  // one of these ASCII characters.
  for (char c : platform::NarrowUtf8(definition)) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      default: escaped += c;
    }
  }
  // The data axes (the world file's x and y) in the order of the definition's axes.
  const std::string text = std::string("<PAMDataset>\n  <SRS dataAxisToSRSAxisMapping=\"") +
                           (northingFirst ? "2,1" : "1,2") + "\">" + escaped + "</SRS>\n</PAMDataset>\n";
  std::FILE* file = std::fopen(platform::NarrowUtf8(path).c_str(), "wb");
  if (!file) return FailWriting(path, L"the coordinate system file could not be written", errno);
  errno = 0;
  std::fwrite(text.data(), 1, text.size(), file);
  int error = 0;
  return Closed(file, &error) ? S_OK : FailWriting(path, L"the coordinate system file could not be written", error);
}

}  // namespace hostdisplay
