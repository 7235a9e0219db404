// Image export in the call sequence of the graphic exporters, checked by reading the files back.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/gdi/Gdi.h"
#include "tests/host/display/DisplayTestSupport.h"

#include <gdal.h>
#include <ogr_srs_api.h>

namespace displaytest {
namespace {

// What one exporter is expected to produce. The tests that run over kFormats take their file
// names, colour tolerance and band count from here.
struct FormatCase {
  const char* extension;
  const CLSID* clsid;
  const char* worldExtension;
  int tolerance;         // lossy formats
  int bands;             // as a reader sees them
  bool keepsResolution;  // the file records the dots per inch
};

// JPEG is the one format with a colour tolerance. A GIF reads as a single band of palette indices,
// the others as three bands of colour.
const FormatCase kFormats[] = {
    {"png", &CLSID_ExportPNG, "pgw", 0, 3, true},  {"jpg", &CLSID_ExportJPEG, "jgw", 40, 3, true},
    {"bmp", &CLSID_ExportBMP, "bpw", 0, 3, false}, {"tif", &CLSID_ExportTIFF, "tfw", 0, 3, true},
    {"gif", &CLSID_ExportGIF, "gfw", 0, 1, false},
};

// A raster read back whole: one plane of bytes per band, stored row by row from the top. A width
// of 0 means that the file could not be read, so tests assert the size or the band count before
// they ask for pixels.
struct Image {
  int width = 0, height = 0, bands = 0;
  std::vector<std::vector<uint8_t>> planes;
  std::optional<double> noData;  // of the first band
  std::vector<std::array<int, 3>> palette;
  // Gives red, green, blue and alpha whatever the file's layout. With a palette the first plane
  // holds indices, and the index equal to the no-data value reads as alpha 0. Without one the
  // bands are taken in order, and alpha stays 255 if there is no fourth. The position must lie
  // inside the image: (35, 10) at a width of 40 is byte 10 * 40 + 35 = 435.
  std::array<int, 4> Pixel(int x, int y) const {
    std::array<int, 4> value{0, 0, 0, 255};
    size_t at = static_cast<size_t>(y) * width + x;
    if (!palette.empty()) {
      auto c = palette[planes[0][at]];
      return {c[0], c[1], c[2], noData && *noData == planes[0][at] ? 0 : 255};
    }
    for (int b = 0; b < bands && b < 4; ++b) value[b] = planes[b][at];
    return value;
  }
};

Image ReadImage(const std::string& path) {
  Image image;
  GDALAllRegister();
  GDALDatasetH dataset = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!dataset) return image;
  image.width = GDALGetRasterXSize(dataset);
  image.height = GDALGetRasterYSize(dataset);
  image.bands = GDALGetRasterCount(dataset);
  // GDAL counts bands from 1, while planes counts from 0.
  for (int b = 1; b <= image.bands; ++b) {
    std::vector<uint8_t> plane(static_cast<size_t>(image.width) * image.height);
    GDALRasterBandH band = GDALGetRasterBand(dataset, b);
    if (GDALRasterIO(band, GF_Read, 0, 0, image.width, image.height, plane.data(), image.width, image.height,
                     GDT_Byte, 0, 0) != CE_None)
      return Image{};
    image.planes.push_back(std::move(plane));
  }
  GDALRasterBandH first = GDALGetRasterBand(dataset, 1);
  int hasNoData = 0;
  double noData = GDALGetRasterNoDataValue(first, &hasNoData);
  // Kept as an optional because 0 is a valid palette index: without the flag, an image with no
  // transparent index would seem to have index 0 transparent.
  if (hasNoData) image.noData = noData;
  if (GDALColorTableH table = GDALGetRasterColorTable(first)) {
    for (int i = 0; i < GDALGetColorEntryCount(table); ++i) {
      const GDALColorEntry* e = GDALGetColorEntry(table, i);
      image.palette.push_back({e->c1, e->c2, e->c3});
    }
  }
  GDALClose(dataset);
  return image;
}

// The horizontal resolution a PNG (pHYs), JPEG (JFIF density) or TIFF file records, in dots per inch.
std::optional<double> RecordedDpi(const std::string& path, const std::string& extension) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reads a big-endian number of up to four bytes, as PNG and JPEG store them. It stops at the end
  // of the file, so a cut-off file gives a wrong number rather than a read past the buffer.
  auto big = [&](size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count && at + i < bytes.size(); ++i) value = value << 8 | bytes[at + i];
    return value;
  };
  if (extension == "png") {
    // Chunks follow the 8-byte signature, each with 4 bytes of length, 4 of type, the data and 4
    // of checksum, hence a step of 12 plus the length. The pHYs data starts at offset 8 with the
    // horizontal pixels per unit, and its unit byte at offset 16 is 1 for metres. 150 dots per
    // inch is stored as a whole number such as 5906 per metre, which reads back as 150.01.
    for (size_t at = 8; at + 8 <= bytes.size(); at += 12 + big(at, 4))
      if (std::string(bytes.begin() + at + 4, bytes.begin() + at + 8) == "pHYs" && bytes[at + 16] == 1)
        return big(at + 8, 4) * 0.0254;
    return std::nullopt;
  }
  if (extension == "jpg") {
    // The JFIF segment must come directly after the two-byte start marker. Its unit byte at 13 is
    // 1 for dots per inch, and the horizontal density follows at 14. Any other unit counts as no
    // resolution recorded.
    if (bytes.size() < 18 || big(2, 2) != 0xFFE0 || std::string(bytes.begin() + 6, bytes.begin() + 10) != "JFIF" || bytes[13] != 1)
      return std::nullopt;
    return big(14, 2);
  }
  GDALAllRegister();
  GDALDatasetH dataset = GDALOpen(path.c_str(), GA_ReadOnly);
  const char* resolution = dataset ? GDALGetMetadataItem(dataset, "TIFFTAG_XRESOLUTION", nullptr) : nullptr;
  // Converted to a number before the dataset is closed, because the text belongs to the dataset.
  std::optional<double> dpi = resolution ? std::optional<double>(std::atof(resolution)) : std::nullopt;
  if (dataset) GDALClose(dataset);
  return dpi;
}

class ImageExportTest : public DisplayTest {
 protected:
  // The export sequence: a 40 × 20 image of the map box (100, 200)–(140, 220), the device frame inverted as
  // the exporters of graphics give it, the left half filled red.
  HRESULT Export(IExport* exporter, const std::wstring& path, bool worldFile = true) {
    // File name, size, resolution and world file settings are all given before StartExporting.
    // They stay on the exporter afterwards, and some tests rely on that when they start it again
    // without calling Export.
    exporter->put_ExportFileName(CComBSTR(path.c_str()));
    exporter->put_PixelBounds(Envelope(0, 0, 40, 20));
    exporter->put_Resolution(150);
    CComQIPtr<IExportImage> image(exporter);
    image->put_Height(20);
    image->put_Width(40);
    CComQIPtr<IWorldFileSettings> world(exporter);
    world->put_MapExtent(Envelope(100, 200, 140, 220));
    world->put_OutputWorldFile(worldFile ? VARIANT_TRUE : VARIANT_FALSE);
    OLE_HANDLE dc = 0;
    HRESULT hr = exporter->StartExporting(&dc);
    if (FAILED(hr)) {
      // On failure the handle itself carries the error code, so a caller that looks only at the
      // handle can still tell.
      EXPECT_EQ(dc, static_cast<OLE_HANDLE>(VEXO_E_EXPORT_FAILED));
      return hr;
    }
    // The frame has its top at 20 and its bottom at 0. The display is finished before the export
    // is, so that the red half is already on the image when the file is written.
    Fill(dc, Envelope(100, 200, 140, 220), tagRECT{0, 20, 40, 0}, Color(255, 0, 0), false,
         Envelope(100, 200, 120, 220))
        ->FinishDrawing();
    return exporter->FinishExporting();
  }

  // A display drawing on the device context, the visible map box on the device frame, a rectangle filled
  // with the colour (outlined or not); the drawing is left open.
  CComPtr<IDisplay> Fill(OLE_HANDLE dc, IEnvelope* visible, tagRECT frame, IColor* colour, bool outlined,
                         IEnvelope* rectangle) {
    auto display = Create<IDisplay>(CLSID_SimpleDisplay);
    CComPtr<IDisplayTransformation> transformation;
    display->get_DisplayTransformation(&transformation);
    transformation->put_VisibleBounds(visible);
    transformation->put_DeviceFrame(&frame);
    auto fill = Create<ISimpleFillSymbol>(CLSID_SimpleFillSymbol);
    fill->put_Color(colour);
    // An outlined fill keeps the outline that a new symbol comes with; a null outline leaves the
    // area alone, so the red ends at the middle of the image.
    if (!outlined) fill->put_Outline(nullptr);
    display->StartDrawing(dc, 0);
    display->SetSymbol(CComQIPtr<ISymbol>(fill));
    display->DrawRectangle(rectangle);
    // The caller has to call FinishDrawing. Leaving that to the caller lets a test do something
    // else while the drawing is still open.
    return display;
  }
  // A blue square over the 10 × 10 pixels of the device context, the drawing left open.
  CComPtr<IDisplay> DrawBlueSquare(OLE_HANDLE dc) {
    // The blue square covers the whole visible box, so any pixel well inside shows whether the
    // drawing has arrived.
    return Fill(dc, Envelope(0, 0, 10, 10), tagRECT{0, 0, 10, 10}, Color(0, 0, 255), true, Envelope(0, 0, 10, 10));
  }
};

TEST_F(ImageExportTest, EveryFormatWritesTheDrawingAndItsWorldFile) {
  for (const FormatCase& format : kFormats) {
    SCOPED_TRACE(format.extension);
    auto exporter = Create<IExport>(*format.clsid);
    std::string path = (TempDir() / (std::string("map.") + format.extension)).string();
    ASSERT_EQ(Export(exporter, platform::WidenUtf8(path)), S_OK);
    exporter->Cleanup();
    Image image = ReadImage(path);
    ASSERT_EQ(image.width, 40);
    ASSERT_EQ(image.height, 20);
    EXPECT_EQ(image.bands, format.bands);
    if (format.keepsResolution) {
      // A file that records no resolution counts as 0 here, so it fails the comparison.
      EXPECT_NEAR(RecordedDpi(path, format.extension).value_or(0), 150, 0.05);
    }
    // The red covers columns 0 to 19. Both samples lie well away from that edge, where JPEG would
    // blend the colours.
    auto red = image.Pixel(5, 10), white = image.Pixel(35, 10);
    EXPECT_NEAR(red[0], 255, format.tolerance);
    EXPECT_NEAR(red[1], 0, format.tolerance);
    EXPECT_NEAR(white[1], 255, format.tolerance);
    std::ifstream world((TempDir() / (std::string("map.") + format.worldExtension)).string());
    ASSERT_TRUE(world.good());
    double values[6] = {};
    for (double& v : values) world >> v;
    // The order is x step, two rotation terms, y step, then x and y of the first pixel's centre:
    // 100 + 0.5 and 220 - 0.5. The y step is negative because rows run down while map y runs up.
    const double expected[6] = {1, 0, 0, -1, 100.5, 219.5};  // one map unit per pixel, centre of the upper left
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(values[i], expected[i]) << i;
  }
}

// A file that is missing reads as empty, so comparing with the non-empty bytes of before also
// catches a deletion.
std::string BytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes beyond the size fail (EFBIG) while the object lives.
class FileSizeLimit {
 public:
  // The signal has to be ignored before the limit is set: by default SIGXFSZ ends the process, and
  // only when it is ignored does the write return an error. Just the soft limit is lowered, which
  // an ordinary process may raise again. The limit holds for the whole process, so the object
  // should live no longer than the writes it is meant for.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_previous);
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_previous;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse, so the signal is still ignored for as long as the low limit is in force.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_handler);
  }

 private:
  rlimit m_previous{};
  void (*m_handler)(int) = nullptr;
};

// An export that fails or is abandoned leaves the image and world file that were there whole, and no
// temporary file beside them.
TEST_F(ImageExportTest, AFailedOrAbandonedExportLeavesTheFilesAsTheyWere) {
  for (const FormatCase& format : kFormats) {
    SCOPED_TRACE(format.extension);
    // A folder for each format, so that the count of its entries at the end sees this format's
    // files alone.
    const std::filesystem::path folder = TempDir() / format.extension;
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / (std::string("map.") + format.extension);
    const std::filesystem::path world = folder / (std::string("map.") + format.worldExtension);
    auto exporter = Create<IExport>(*format.clsid);
    ASSERT_EQ(Export(exporter, path.wstring()), S_OK);
    exporter->Cleanup();
    const std::string image = BytesOf(path), worldText = BytesOf(world);
    // The limit below is 64 bytes; an image no larger than that would be written whole and the
    // export would not fail.
    ASSERT_GT(image.size(), 64u);
    {
      // The scope ends straight after the export, before the cleanup and the comparisons.
      const FileSizeLimit limit(64);
      EXPECT_TRUE(FAILED(Export(exporter, path.wstring())));
    }
    exporter->Cleanup();
    EXPECT_EQ(image, BytesOf(path));
    EXPECT_EQ(worldText, BytesOf(world));
    // Started and dropped without finishing.
    exporter->put_ExportFileName(CComBSTR(path.wstring().c_str()));
    // The size and the other settings are those left by Export, so this start succeeds, and
    // Cleanup without FinishExporting must drop the image.
    OLE_HANDLE dc = 0;
    ASSERT_EQ(S_OK, exporter->StartExporting(&dc));
    exporter->Cleanup();
    EXPECT_EQ(image, BytesOf(path));
    // The image and its world file; a temporary file left behind would make it three.
    EXPECT_EQ(2, std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
  }
}

// The coordinate system goes into the side file that GDAL reads, written and replacing its file with the
// image and world file; a side file that cannot be written leaves all three as they were; an export without
// a coordinate system removes the side file of an earlier one.
TEST_F(ImageExportTest, TheSideFileIsWrittenWithTheImageAndWorldFile) {
  // The definition names latitude before longitude, the reverse of the x, y order in the world
  // file, so the test shows whether the axis order survives the side file.
  const char* const kWgs84 =
      "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],PRIMEM[\"Greenwich\",0],"
      "UNIT[\"degree\",0.0174532925199433],AXIS[\"Latitude\",NORTH],AXIS[\"Longitude\",EAST],"
      "AUTHORITY[\"EPSG\",\"4326\"]]";
  const std::filesystem::path folder = TempDir() / "side";
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / "map.png", world = folder / "map.pgw", side = folder / "map.png.aux.xml";
  auto exporter = Create<IExport>(CLSID_ExportPNG);
  CComQIPtr<IExportCoordinateSystem> system(exporter);
  ASSERT_TRUE(system);
  ASSERT_EQ(S_OK, system->put_CoordinateSystem(CComBSTR(platform::WidenUtf8(kWgs84).c_str()), VARIANT_TRUE));
  ASSERT_EQ(S_OK, Export(exporter, path.wstring()));
  exporter->Cleanup();
  // The image, the world file and the side file.
  EXPECT_EQ(3, std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
  GDALAllRegister();
  GDALDatasetH dataset = GDALOpen(path.string().c_str(), GA_ReadOnly);
  ASSERT_TRUE(dataset);
  OGRSpatialReferenceH read = GDALGetSpatialRef(dataset);
  ASSERT_TRUE(read);
  EXPECT_STREQ("4326", OSRGetAuthorityCode(read, nullptr));
  int axes = 0;
  // For each axis of the data this gives the number, from 1, of the matching axis in the
  // definition.
  const int* mapping = OSRGetDataAxisToSRSAxisMapping(read, &axes);
  ASSERT_EQ(2, axes);
  EXPECT_EQ(2, mapping[0]) << "the world file's x is the definition's second axis, the longitude";
  double geo[6] = {};
  ASSERT_EQ(CE_None, GDALGetGeoTransform(dataset, geo));
  // GDAL gives the outer corner of the first pixel, 100, where the world file holds its centre,
  // 100.5.
  EXPECT_DOUBLE_EQ(100, geo[0]);
  GDALClose(dataset);

  // Files of an earlier export that differ from what the next one would write.
  const std::string image = "an earlier image", worldText = "an earlier world file", sideText = "an earlier side file";
  // Known texts in place of real output: a second export of the same drawing could write identical
  // bytes, and a replaced file would then go unnoticed.
  std::ofstream(path, std::ios::binary) << image;
  std::ofstream(world, std::ios::binary) << worldText;
  std::ofstream(side, std::ios::binary) << sideText;
  {
    // A folder where the side file's temporary would go.
    std::filesystem::path blocked = side;
    // The name has to match the one the exporter gives its temporary file, suffix and process id
    // included. A directory of that name cannot be opened for writing, so the side file fails
    // while the image and world file could still be written.
    blocked += ".tmp" + std::to_string(getpid());
    std::filesystem::create_directory(blocked);
    auto other = Create<IExport>(CLSID_ExportPNG);
    CComQIPtr<IExportCoordinateSystem>(other)->put_CoordinateSystem(CComBSTR(L"LOCAL_CS[\"other\"]"), VARIANT_FALSE);
    EXPECT_TRUE(FAILED(Export(other, path.wstring())));
    other->Cleanup();
    // Removed before the count, which would otherwise find the directory as a fourth entry.
    std::filesystem::remove(blocked);
    EXPECT_EQ(image, BytesOf(path));
    EXPECT_EQ(worldText, BytesOf(world));
    EXPECT_EQ(sideText, BytesOf(side));
    EXPECT_EQ(3, std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
  }
  ASSERT_EQ(S_OK, system->put_CoordinateSystem(CComBSTR(L""), VARIANT_FALSE));
  ASSERT_EQ(S_OK, Export(exporter, path.wstring()));
  exporter->Cleanup();
  EXPECT_FALSE(std::filesystem::exists(side));
  EXPECT_TRUE(std::filesystem::exists(world));
}

TEST_F(ImageExportTest, GifAndPngMarkTheirColourTransparent) {
  auto gif = Create<IExportGIF>(CLSID_ExportGIF);
  // White is also the colour of the undrawn right half, so the background turns transparent while
  // the red stays opaque.
  gif->put_TransparentColor(Color(255, 255, 255));
  std::string gifPath = (TempDir() / "key.gif").string();
  ASSERT_EQ(Export(CComQIPtr<IExport>(gif), platform::WidenUtf8(gifPath), false), S_OK);
  Image image = ReadImage(gifPath);
  ASSERT_EQ(image.width, 40);
  EXPECT_EQ(image.Pixel(35, 10)[3], 0) << "white is the transparent index";
  EXPECT_EQ(image.Pixel(5, 10)[3], 255);

  auto png = Create<IExportPNG>(CLSID_ExportPNG);
  // Slightly off white on purpose: reading 254 back proves that the background was filled with
  // this very colour and not left white. The transparency also adds a fourth band to the three
  // that a PNG has otherwise.
  png->put_TransparentColor(Color(254, 254, 254));
  std::string pngPath = (TempDir() / "key.png").string();
  ASSERT_EQ(Export(CComQIPtr<IExport>(png), platform::WidenUtf8(pngPath), false), S_OK);
  image = ReadImage(pngPath);
  ASSERT_EQ(image.bands, 4);
  auto background = image.Pixel(35, 10);
  EXPECT_EQ(background[0], 254) << "the image starts filled with the colour";
  EXPECT_EQ(background[3], 0);
  EXPECT_EQ(image.Pixel(5, 10)[3], 255);
  EXPECT_FALSE(std::filesystem::exists(TempDir() / "key.pgw")) << "no world file unless asked";
}

// 800 colours: the GIF falls back to the colour cube, every pixel within half a step of the cube.
TEST_F(ImageExportTest, GifOfManyColoursKeepsEachNearItsCubeColour) {
  auto exporter = Create<IExport>(CLSID_ExportGIF);
  std::string path = (TempDir() / "many.gif").string();
  exporter->put_ExportFileName(CComBSTR(platform::WidenUtf8(path).c_str()));
  exporter->put_PixelBounds(Envelope(0, 0, 40, 20));
  OLE_HANDLE dc = 0;
  ASSERT_EQ(exporter->StartExporting(&dc), S_OK);
  // Each position has a colour of its own, 40 * 20 = 800 in all, far more than the 256 a GIF
  // palette holds. The channels stay in range: at most 39 * 6 = 234 and 19 * 12 = 228, at least
  // 255 - 39 * 3 = 138.
  auto colour = [](int x, int y) { return std::array<int, 3>{x * 6, y * 12, 255 - x * 3}; };
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) SetPixel(dc, x, y, RGB(colour(x, y)[0], colour(x, y)[1], colour(x, y)[2]));
  ASSERT_EQ(exporter->FinishExporting(), S_OK);
  exporter->Cleanup();
  Image image = ReadImage(path);
  ASSERT_EQ(image.width, 40);
  EXPECT_EQ(image.palette.size(), 256u);  // the 252 cube colours, padded to a power of two
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) {
      auto read = image.Pixel(x, y);
      // A channel with six levels has steps of 255 / 5 = 51, so the nearest level is at most 25.5
      // away, rounded up to 26 here.
      for (int c = 0; c < 3; ++c) ASSERT_NEAR(read[c], colour(x, y)[c], 26) << x << "," << y << " channel " << c;
    }
}

TEST_F(ImageExportTest, BmpExporterHandsOutItsBitmap) {
  auto exporter = Create<IExport>(CLSID_ExportBMP);
  ASSERT_EQ(Export(exporter, (TempDir() / "handle.bmp").wstring(), false), S_OK);
  OLE_HANDLE handle = 0;
  // Asked for after the export has finished and before Cleanup. The bitmap has to outlive Cleanup,
  // and whoever asked for it deletes it, as the end of this test does.
  ASSERT_EQ(CComQIPtr<IExportBMP>(exporter)->get_Bitmap(&handle), S_OK);
  exporter->Cleanup();  // the handle is the caller's
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, handle);
  EXPECT_EQ(GetPixel(dc, 5, 10), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 35, 10), RGB(255, 255, 255));
  // The bitmap is taken out of the device context first, since GDI does not delete one that is
  // still selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(handle));
}

TEST_F(ImageExportTest, FinishingWhileADisplayStillDrawsWritesWhatIsDrawn) {
  auto exporter = Create<IExport>(CLSID_ExportPNG);
  std::string path = (TempDir() / "early.png").string();
  exporter->put_ExportFileName(CComBSTR(platform::WidenUtf8(path).c_str()));
  exporter->put_PixelBounds(Envelope(0, 0, 10, 10));
  OLE_HANDLE dc = 0;
  ASSERT_EQ(exporter->StartExporting(&dc), S_OK);
  CComPtr<IDisplay> display = DrawBlueSquare(dc);
  // The reverse of the order in Export: the image is finished while the display still holds its
  // drawing open, so finishing has to bring in what has been drawn so far. Without that the
  // sampled pixel would still show the background.
  ASSERT_EQ(exporter->FinishExporting(), S_OK);
  display->FinishDrawing();
  exporter->Cleanup();
  Image image = ReadImage(path);
  ASSERT_EQ(image.width, 10);
  EXPECT_EQ(image.Pixel(5, 5)[2], 255);
  EXPECT_EQ(image.Pixel(5, 5)[0], 0);
}

// An image finished while a display draws on another bitmap (the next image, on another thread) reads its own
// pixels alone: the other bitmap's bits stay as they were until its drawing finishes.
TEST_F(ImageExportTest, FinishingAnExportLeavesAnotherDrawingAlone) {
  BITMAPINFO info{};
  // The negative height makes the rows run from the top down, so row 5 starts at byte 5 * 32. The
  // pixels are 24-bit, stored as blue, green, red.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 10, -10, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP other = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_TRUE(other);
  std::memset(bits, 0xFF, 10 * 32);  // white, rows of 30 bytes padded to 32
  HDC otherDc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(otherDc, other);
  CComPtr<IDisplay> display = DrawBlueSquare(otherDc);

  auto exporter = Create<IExport>(CLSID_ExportPNG);
  // Runs a complete export on its own bitmap while the first display is still drawing on the other
  // one.
  ASSERT_EQ(Export(exporter, (TempDir() / "alone.png").wstring(), false), S_OK);
  exporter->Cleanup();
  // Row 5, column 5 is byte 5 * 32 + 5 * 3 = 175. White and blue share a blue byte of 0xFF, so the
  // red byte at index 2 is the one that shows the change, from 0xFF to 0 once the drawing
  // finishes.
  const auto* pixel = static_cast<const uint8_t*>(bits) + 5 * 32 + 5 * 3;
  EXPECT_EQ(pixel[0], 0xFF) << "the other drawing's bits were written while it drew";
  EXPECT_EQ(pixel[2], 0xFF);
  display->FinishDrawing();
  EXPECT_EQ(pixel[0], 0xFF);  // blue
  EXPECT_EQ(pixel[2], 0);
  // The old bitmap goes back in before the context and the bitmap are deleted, for the same reason
  // as in the bitmap handle test.
  SelectObject(otherDc, old);
  DeleteDC(otherDc);
  DeleteObject(other);
}

TEST_F(ImageExportTest, ExportsThatCannotStartSayTheAgreedValue) {
  auto exporter = Create<IExport>(CLSID_ExportPNG);
  EXPECT_EQ(Export(exporter, L"/no/such/folder/map.png"), VEXO_E_EXPORT_FAILED);
  EXPECT_EQ(Export(exporter, L""), VEXO_E_EXPORT_FAILED);
  // The folder exists this time, so the empty size is the only cause left for a failure.
  exporter->put_ExportFileName(CComBSTR((TempDir() / "empty.png").wstring().c_str()));
  exporter->put_PixelBounds(Envelope(0, 0, 0, 0));
  // The earlier calls of Export left a width of 40 on this exporter, so it is set to 0 along with
  // the bounds.
  CComQIPtr<IExportImage>(exporter)->put_Width(0);
  OLE_HANDLE dc = 0;
  EXPECT_EQ(exporter->StartExporting(&dc), VEXO_E_EXPORT_FAILED);
  EXPECT_EQ(dc, static_cast<OLE_HANDLE>(VEXO_E_EXPORT_FAILED));
  // After a failed start there is no export to finish, and this has an error code of its own, as
  // does a null handle pointer.
  EXPECT_EQ(exporter->FinishExporting(), E_UNEXPECTED);
  EXPECT_EQ(exporter->StartExporting(nullptr), E_POINTER);
}

}  // namespace
}  // namespace displaytest
