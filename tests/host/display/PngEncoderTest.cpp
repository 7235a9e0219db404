// The PNG encoder, its strips compressed on several threads into one stream, checked by decoding the files
// with libpng and GDAL: the same pixels come back for opaque and transparent images of sizes that are no
// multiple of a strip, one row wider than a strip included, and for a file written slowly (the threads wait
// for the writer with every slot of their strips filled). Each image is encoded in a child process that a
// hang ends within seconds.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gdal.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "host/display/ImageEncoders.h"
#include "host/display/StripDeflate.h"
#include "tests/host/display/FailingAllocation.h"
#include "tests/support/TestEnvironment.h"

namespace displaytest {
namespace {

constexpr LONG kKey = 0x00FEFEFE;  // the transparent colour, packed RGB
// An encoding that takes longer than this has hung.
constexpr unsigned kMostSeconds = 10;
// The pause of a slow file before each write.
constexpr auto kSlowWrite = std::chrono::milliseconds(2);

struct PngCase {
  const char* name;
  LONG width;
  LONG height;
  bool transparent;
  bool slowFile = false;  // every write to the file waits a while
};
void PrintTo(const PngCase& c, std::ostream* out) { *out << c.name; }

// Blue, green, red rows: flat bands, a band of noise (strips that compress badly beside ones that compress
// well) and pixels of the transparent colour.
std::vector<uint8_t> Pixels(LONG width, LONG height) {
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 3);
  uint32_t noise = 12345;
  for (LONG y = 0; y < height; ++y) {
    for (LONG x = 0; x < width; ++x) {
      uint8_t* pixel = &rows[(static_cast<size_t>(y) * width + x) * 3];
      if ((x + y) % 7 == 0) {
        pixel[0] = pixel[1] = pixel[2] = 0xFE;
      } else if (y % 5 == 1) {
        noise = noise * 1103515245 + 12345;
        pixel[0] = static_cast<uint8_t>(noise >> 16), pixel[1] = static_cast<uint8_t>(noise >> 8),
        pixel[2] = static_cast<uint8_t>(noise >> 24);
      } else {
        pixel[0] = static_cast<uint8_t>(y), pixel[1] = static_cast<uint8_t>(x / 16), pixel[2] = 200;
      }
    }
  }
  return rows;
}

// The RGBA the file should decode to.
std::vector<uint8_t> Expected(const std::vector<uint8_t>& bgr, bool transparent) {
  std::vector<uint8_t> rgba(bgr.size() / 3 * 4);
  for (size_t i = 0, j = 0; i < bgr.size(); i += 3, j += 4) {
    rgba[j] = bgr[i + 2], rgba[j + 1] = bgr[i + 1], rgba[j + 2] = bgr[i];
    const LONG rgb = bgr[i + 2] | (bgr[i + 1] << 8) | (bgr[i] << 16);
    rgba[j + 3] = transparent && rgb == kKey ? 0 : 255;
  }
  return rgba;
}

// The file, unbuffered, each write to it made after a pause.
std::FILE* SlowFile(std::FILE* file) {
  cookie_io_functions_t io{};
  io.write = [](void* cookie, const char* data, size_t size) -> ssize_t {
    std::this_thread::sleep_for(kSlowWrite);
    return std::fwrite(data, 1, size, static_cast<std::FILE*>(cookie)) == size ? static_cast<ssize_t>(size) : 0;
  };
  io.close = [](void* cookie) { return std::fclose(static_cast<std::FILE*>(cookie)); };
  std::FILE* slow = fopencookie(file, "w", io);
  if (!slow) {
    std::fclose(file);
    return nullptr;
  }
  std::setvbuf(slow, nullptr, _IONBF, 0);
  return slow;
}

bool Encode(const std::string& path, LONG width, LONG height, const std::vector<uint8_t>& bgr, bool transparent,
            bool slow, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file && slow) file = SlowFile(file);
  if (!file) return false;
  const hostdisplay::ImagePixels pixels{width, height, bgr.data(), static_cast<size_t>(width) * 3};
  const bool encoded = hostdisplay::EncodePng(file, pixels, 96, transparent ? std::optional<LONG>(kKey) : std::nullopt, error);
  return std::fclose(file) == 0 && encoded;
}

// Encodes the case's image into the file in a child process, which an alarm ends when it hangs; the reason
// when it fails.
std::string EncodeInChild(const std::string& path, const PngCase& c, const std::vector<uint8_t>& bgr) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(kMostSeconds);
    std::string error;
    const bool encoded = Encode(path, c.width, c.height, bgr, c.transparent, c.slowFile, &error);
    if (!encoded) std::fprintf(stderr, "the encoder failed: %s\n", error.c_str());
    _exit(encoded ? 0 : 1);
  }
  if (child < 0) return "no child process";
  int status = 0;
  if (waitpid(child, &status, 0) != child) return "the child is lost";
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
    return "the encoder hung (" + std::to_string(kMostSeconds) + " s)";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the encoder failed (status " + std::to_string(status) + ")";
  return std::string();
}

// The file decoded by libpng as RGBA; empty when libpng refuses it (a wrong CRC or Adler-32 among others).
std::vector<uint8_t> DecodeWithLibpng(const std::string& path, LONG width, LONG height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  const bool read = image.width == static_cast<png_uint_32>(width) && image.height == static_cast<png_uint_32>(height) &&
                    png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
  png_image_free(&image);
  return read ? rgba : std::vector<uint8_t>{};
}

// The image data of the file as zlib inflates it, the stream's Adler-32 and every chunk's CRC checked; empty
// when one is wrong or the stream does not end where the data does.
std::vector<uint8_t> InflatedImageData(const std::string& path, size_t expectedSize) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto big = [&](size_t at) { return uint32_t{bytes[at]} << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]; };
  std::vector<uint8_t> stream;
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const size_t size = big(at);
    if (at + 12 + size > bytes.size()) return {};
    if (crc32(0, &bytes[at + 4], static_cast<uInt>(size + 4)) != big(at + 8 + size)) return {};
    if (std::equal(&bytes[at + 4], &bytes[at + 8], "IDAT")) stream.insert(stream.end(), &bytes[at + 8], &bytes[at + 8 + size]);
    at += 12 + size;
  }
  std::vector<uint8_t> data(expectedSize + 1);
  uLongf inflated = data.size();
  uLong consumed = stream.size();
  if (uncompress2(data.data(), &inflated, stream.data(), &consumed) != Z_OK || consumed != stream.size()) return {};
  data.resize(inflated);
  return data;
}

// The file decoded by GDAL as RGBA (alpha 255 for three bands).
std::vector<uint8_t> DecodeWithGdal(const std::string& path) {
  GDALAllRegister();
  GDALDatasetH dataset = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!dataset) return {};
  const int width = GDALGetRasterXSize(dataset), height = GDALGetRasterYSize(dataset), bands = GDALGetRasterCount(dataset);
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 255);
  int map[4] = {1, 2, 3, 4};
  const CPLErr read = GDALDatasetRasterIO(dataset, GF_Read, 0, 0, width, height, rgba.data(), width, height, GDT_Byte,
                                          bands, map, 4, static_cast<GSpacing>(width) * 4, 1);
  GDALClose(dataset);
  return read == CE_None ? rgba : std::vector<uint8_t>{};
}

class PngEncoderTest : public ::testing::TestWithParam<PngCase> {
 protected:
  testsupport::TempDirectory m_folder;
};

TEST_P(PngEncoderTest, DecodesToThePixelsEncoded) {
  const PngCase& c = GetParam();
  const std::vector<uint8_t> bgr = Pixels(c.width, c.height);
  const std::string path = (m_folder.Path() / "image.png").string();
  ASSERT_EQ("", EncodeInChild(path, c, bgr));
  const std::vector<uint8_t> expected = Expected(bgr, c.transparent);
  const size_t rowBytes = 1 + static_cast<size_t>(c.width) * (c.transparent ? 4 : 3);
  EXPECT_EQ(InflatedImageData(path, rowBytes * c.height).size(), rowBytes * c.height);
  EXPECT_TRUE(DecodeWithLibpng(path, c.width, c.height) == expected);
  EXPECT_TRUE(DecodeWithGdal(path) == expected);
}

constexpr LONG kWiderThanAStrip = static_cast<LONG>(hostdisplay::kStripBytes / 3 + 5);

INSTANTIATE_TEST_SUITE_P(
    Sizes, PngEncoderTest,
    ::testing::Values(PngCase{"OnePixel", 1, 1, false}, PngCase{"SmallWithAlpha", 7, 5, true},
                      PngCase{"ManyStrips", 1003, 733, false}, PngCase{"ManyStripsWithAlpha", 1003, 733, true},
                      PngCase{"RowsWiderThanAStrip", kWiderThanAStrip, 3, true},
                      // Many more strips than the threads hold at once.
                      PngCase{"ManyStripsWrittenSlowly", 2000, 2000, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that takes `room` bytes, then fails every write, as a full disk does.
std::FILE* FileWithRoom(size_t* room) {
  cookie_io_functions_t io{};
  io.write = [](void* cookie, const char*, size_t size) -> ssize_t {
    auto* left = static_cast<size_t*>(cookie);
    if (size > *left) return 0;
    *left -= size;
    return static_cast<ssize_t>(size);
  };
  std::FILE* file = fopencookie(room, "w", io);
  if (file) std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

TEST(PngEncoderFailureTest, AFullDiskMidwayFailsTheImageAndStopsTheStrips) {
  const LONG width = 1500, height = 1200;  // several strips for each thread
  const std::vector<uint8_t> bgr = Pixels(width, height);
  const hostdisplay::ImagePixels pixels{width, height, bgr.data(), static_cast<size_t>(width) * 3};
  for (size_t room : {size_t{0}, size_t{100}, size_t{300000}}) {
    size_t left = room;
    std::FILE* file = FileWithRoom(&left);
    ASSERT_TRUE(file);
    std::string error;
    EXPECT_FALSE(hostdisplay::EncodePng(file, pixels, 96, std::nullopt, &error)) << room;
    EXPECT_EQ(error, "writing the file failed") << room;
    std::fclose(file);
  }
  // The strips of a long stream whose sink refuses a piece: none is handed on after it, and the rows
  // compressed are those of the strips under way then, not the stream's.
  constexpr size_t kRowBytes = 1000, kStrips = 128;
  const size_t rowsPerStrip = hostdisplay::kStripBytes / kRowBytes;
  for (size_t refused : {size_t{0}, size_t{1}, size_t{4}}) {
    std::atomic<size_t> rowsFilled{0};
    size_t pieces = 0;
    bool handedAfter = false;
    hostdisplay::StripDeflateJob job;
    job.rowCount = kStrips * rowsPerStrip;
    job.rowBytes = kRowBytes;
    job.fillRow = [&](size_t row, uint8_t* target) {
      ++rowsFilled;
      std::memset(target, static_cast<int>(row % 251), kRowBytes);
    };
    job.sink = [&](const uint8_t*, size_t) {
      handedAfter = handedAfter || pieces > refused;
      return pieces++ != refused;
    };
    std::string error;
    EXPECT_FALSE(hostdisplay::DeflateInStrips(job, &error)) << refused;
    EXPECT_EQ(error, "writing the file failed") << refused;
    EXPECT_FALSE(handedAfter) << refused;
    EXPECT_LT(rowsFilled.load(), job.rowCount / 2) << refused;
  }
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Images of one strip (a sheet's symbols) written one after another on one thread, a write failing midway
// among them, come out byte for byte as each does written alone by a process of its own.
TEST(PngEncoderSequenceTest, ImagesWrittenOneAfterAnotherAreWrittenAsEachAlone) {
  const std::vector<PngCase> images = {{"Small", 64, 64, false},   {"Larger", 256, 256, true}, {"Tiny", 3, 2, false},
                                       {"Wide", 300, 40, true},    {"Small", 64, 64, false}};
  testsupport::TempDirectory folder;
  std::vector<std::vector<uint8_t>> alone;
  for (size_t i = 0; i < images.size(); ++i) {
    const std::string path = (folder.Path() / ("alone-" + std::to_string(i) + ".png")).string();
    ASSERT_EQ("", EncodeInChild(path, images[i], Pixels(images[i].width, images[i].height)));
    alone.push_back(FileBytes(path));
  }
  for (size_t i = 0; i < images.size(); ++i) {
    const PngCase& c = images[i];
    const std::vector<uint8_t> bgr = Pixels(c.width, c.height);
    const std::string path = (folder.Path() / ("after-" + std::to_string(i) + ".png")).string();
    std::string error;
    ASSERT_TRUE(Encode(path, c.width, c.height, bgr, c.transparent, false, &error)) << error;
    EXPECT_TRUE(FileBytes(path) == alone[i]) << c.name << " after " << i << " images";
    // The next image follows one whose write failed halfway through its data.
    size_t room = 200;
    std::FILE* full = FileWithRoom(&room);
    ASSERT_TRUE(full);
    const hostdisplay::ImagePixels pixels{c.width, c.height, bgr.data(), static_cast<size_t>(c.width) * 3};
    EncodePng(full, pixels, 96, std::nullopt, &error);
    std::fclose(full);
  }
}

// Whichever allocation of the encoding thread fails, starting the strips' threads among them, the image
// fails and tells why, and the program goes on; once none fails, the image is whole.
TEST(PngEncoderFailureTest, RunningOutOfMemoryFailsTheImage) {
  const LONG width = 1500, height = 1200;
  const std::vector<uint8_t> bgr = Pixels(width, height);
  const hostdisplay::ImagePixels pixels{width, height, bgr.data(), static_cast<size_t>(width) * 3};
  testsupport::TempDirectory folder;
  const std::string path = (folder.Path() / "image.png").string();
  for (size_t nth = 1;; ++nth) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(file);
    std::string error;
    FailAllocation(nth);
    const bool encoded = hostdisplay::EncodePng(file, pixels, 96, std::nullopt, &error);
    const bool failed = AllocationFailed();
    FailAllocation(0);
    std::fclose(file);
    if (failed) {
      EXPECT_FALSE(encoded) << nth;
      EXPECT_EQ(error, "no memory for the image") << nth;
      continue;
    }
    EXPECT_TRUE(encoded) << error;
    EXPECT_TRUE(DecodeWithLibpng(path, width, height) == Expected(bgr, false));
    EXPECT_GT(nth, 2u) << "the threads' start allocates";
    break;
  }
}

}  // namespace
}  // namespace displaytest
