// The graphic exporter through the registered core library: test graphics that fill their bounds red are
// exported together and the files are read back.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/display/HostDisplay.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComPtr.h"
#include "platform/gdi/Gdi.h"
#include "tests/core/export/ExportTestGraphic.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"
#include "typelib/SymbolAssemblyInterfaces.h"

namespace exporttest {
namespace {

using Bounds = ExportTestGraphic::Bounds;

// A BMP file read back: its size and pixels.
class BmpImage {
 public:
  // A failed load leaves the handles and the size at zero, so Loaded() is false and the destructor
  // has nothing to free. Tests check Loaded() or the size before they trust a pixel.
  explicit BmpImage(const std::filesystem::path& path) {
    m_bitmap = static_cast<HBITMAP>(reinterpret_cast<uintptr_t>(
        LoadImageW(nullptr, path.wstring().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)));
    if (!m_bitmap) return;
    BITMAP info{};
    GetObjectW(m_bitmap, sizeof(info), &info);
    m_width = info.bmWidth;
    m_height = info.bmHeight;
    m_dc = CreateCompatibleDC(0);
    // The object selected before is kept because a bitmap has to be out of its device context
    // before it can be deleted; the destructor puts it back first.
    m_previous = SelectObject(m_dc, m_bitmap);
  }
  ~BmpImage() {
    if (m_dc) {
      SelectObject(m_dc, m_previous);
      DeleteDC(m_dc);
    }
    if (m_bitmap) DeleteObject(m_bitmap);
  }
  bool Loaded() const { return m_bitmap != 0; }
  HDC DC() const { return m_dc; }
  LONG Width() const { return m_width; }
  LONG Height() const { return m_height; }
  bool IsRed(LONG x, LONG y) const { return testsupport::NearColour(GetPixel(m_dc, x, y), RGB(255, 0, 0)); }
  bool IsWhite(LONG x, LONG y) const { return testsupport::NearColour(GetPixel(m_dc, x, y), RGB(255, 255, 255)); }
  // The red pixels: how many, and the box holding them (right and bottom exclusive).
  LONG RedCount(RECT* box) const {
    // The box starts inside out, left and top at the far edges and right and bottom at 0, so the
    // first red pixel sets all four sides. Red at (1, 0) and (2, 0) gives a count of 2 and the box
    // 1, 0, 3, 1. Without red it stays inside out and the count is 0.
    LONG count = 0;
    *box = RECT{m_width, m_height, 0, 0};
    for (LONG y = 0; y < m_height; ++y)
      for (LONG x = 0; x < m_width; ++x)
        if (IsRed(x, y)) {
          ++count;
          box->left = std::min(box->left, x);
          box->top = std::min(box->top, y);
          box->right = std::max(box->right, x + 1);
          box->bottom = std::max(box->bottom, y + 1);
        }
    return count;
  }

 private:
  HBITMAP m_bitmap = 0;
  HDC m_dc = 0;
  HGDIOBJ m_previous = 0;
  LONG m_width = 0;
  LONG m_height = 0;
};

class GraphicExporterTest : public testsupport::RegistryTest {
 protected:
  void SetUp() override {
    RegistryTest::SetUp();
    // Registration comes before the two creations below, which find their classes by class id. A
    // failed ASSERT here makes gtest skip the test body, so tests use both pointers unchecked.
    Register({"hostdata.so", "hostgeometry.so", "hostdisplay.so", "hostgeodatabase.so", "quolcore2.so"});
    ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_GraphicExporter, IID_IGraphicExporter,
                                           reinterpret_cast<void**>(&m_exporter)));
    ASSERT_EQ(S_OK, platform::CreateAndRun(CLSID_SimpleDisplay, IID_IDisplay, reinterpret_cast<void**>(&m_display)));
  }

  void TearDown() override {
    // Releasing the exporter drops the references it still holds. The graphics die later, with the
    // fixture, and their destructors expect a count of zero.
    m_exporter.Release();
    m_display.Release();
    RegistryTest::TearDown();
  }

  std::filesystem::path File(const std::string& name) const { return TempDir() / name; }

  // A test graphic that outlives the exporter, which holds references to what it collects until TearDown.
  ExportTestGraphic& Graphic(double xMin, double yMin, double xMax, double yMax, Bounds bounds = Bounds::Fixed) {
    // Each graphic has its own allocation, so the references handed out earlier stay valid when
    // the vector grows, as do the pointers the exporter holds.
    m_graphics.push_back(std::make_unique<ExportTestGraphic>(xMin, yMin, xMax, yMax, bounds));
    return *m_graphics.back();
  }

  // Exports the collection; the succeeded flag, and S_OK for the result.
  bool Export(const std::filesystem::path& path, LONG symbolHeight, double scaleBy = 0, LONG imageHeight = 0,
              LONG imageWidth = 0, VARIANT_BOOL worldFile = VARIANT_FALSE) {
    CComQIPtr<IExportGraphic> export_(m_exporter);
    // Starts as true so that a refusal which forgets to write the flag shows up as a wrong
    // success.
    VARIANT_BOOL succeeded = VARIANT_TRUE;
    CComBSTR name(path.wstring().c_str());
    // A refusal is also expected to return S_OK; only the flag tells it apart. The height goes
    // before the width, here as in the helper's own parameters.
    EXPECT_EQ(S_OK, export_->ExportToFile(m_display, name, nullptr, symbolHeight, imageHeight, imageWidth, scaleBy,
                                          0, worldFile, &succeeded));
    return succeeded == VARIANT_TRUE;
  }

  // Declared before the exporter pointer and so destroyed after it, which keeps the graphics alive
  // even if TearDown did not get to release it.
  std::vector<std::unique_ptr<ExportTestGraphic>> m_graphics;
  CComPtr<IGraphicExporter> m_exporter;
  CComPtr<IDisplay> m_display;
};

// The first bytes of the image formats.
std::string Magic(const std::filesystem::path& path) {
  // A missing file needs no check of its own: the read fails, the bytes stay zero, no signature
  // matches and the last line returns "".
  std::ifstream in(path, std::ios::binary);
  char bytes[4] = {};
  in.read(bytes, 4);
  const std::string head(bytes, 4);
  if (head.rfind("BM", 0) == 0) return "BMP";
  if (head == "\x89PNG") return "PNG";
  if (head.rfind("\xFF\xD8", 0) == 0) return "JPEG";
  // The length is passed because the signatures contain a zero byte; built from the bare literal,
  // the second would end after "MM". The two are the little-endian and big-endian forms.
  if (head == std::string("II*\0", 4) || head == std::string("MM\0*", 4)) return "TIFF";
  if (head.rfind("GIF8", 0) == 0) return "GIF";
  return head.empty() || !in ? "" : "other";
}

// One graphic is exported under each name in turn, and both the flag and the file's content are
// checked, so a file in the wrong format fails too. A dot in a folder name is no extension, and of
// two extensions the last one counts.
TEST_F(GraphicExporterTest, TheExtensionChoosesTheFormatWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* format;  // "" when nothing may be written
  };
  const Case cases[] = {
      {"a.tif", "TIFF"}, {"b.Tif", "TIFF"},  {"c.TIFF", "TIFF"}, {"d.jpeg", "JPEG"}, {"e.JPG", "JPEG"},
      {"f.png", "PNG"},  {"g.gif", "GIF"},   {"h.Bmp", "BMP"},   {"i.txt", ""},       {"noextension", ""},
      {"folder.d/file", ""}, {"j.png.gz", ""},
  };
  // The folder has to exist, or the refusal of "folder.d/file" could come from the missing folder
  // and not from the missing extension.
  std::filesystem::create_directory(File("folder.d"));
  ExportTestGraphic& graphic = Graphic(0, 0, 4, 2);
  ASSERT_EQ(S_OK, m_exporter->Add(graphic.Exportable()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool written = Export(File(c.name), 20);
    // The first character of "" is the terminating zero, so the left side is false exactly for the
    // names that must be refused.
    EXPECT_EQ(*c.format != 0, written);
    EXPECT_EQ(c.format, Magic(File(c.name)));
  }
}

TEST_F(GraphicExporterTest, TheCombinedBoundsFillTheImageAtTheSymbolHeight) {
  // 100 by 50 map units at 200 pixels high: 4 pixels a unit, 400 by 200 pixels, all of them red.
  ExportTestGraphic& graphic = Graphic(0, 0, 100, 50);
  m_exporter->Add(graphic.Exportable());
  ASSERT_TRUE(Export(File("one.bmp"), 200));
  BmpImage image(File("one.bmp"));
  ASSERT_TRUE(image.Loaded());
  EXPECT_EQ(400, image.Width());
  EXPECT_EQ(200, image.Height());
  RECT box;
  EXPECT_EQ(400 * 200, image.RedCount(&box));
  EXPECT_EQ(1, graphic.drawCalls);
  EXPECT_EQ(0, graphic.refreshCalls);
}

TEST_F(GraphicExporterTest, AScaleFactorShowsALargerExtentAtTheSamePixelSize) {
  // Factor 2: twice the extent in each direction, so the graphic fills the middle half of each side.
  ExportTestGraphic& graphic = Graphic(0, 0, 100, 50);
  m_exporter->Add(graphic.Exportable());
  ASSERT_TRUE(Export(File("scaled.bmp"), 200, 2.0));
  BmpImage image(File("scaled.bmp"));
  ASSERT_EQ(400, image.Width());
  ASSERT_EQ(200, image.Height());
  RECT box;
  const LONG red = image.RedCount(&box);
  // The image now shows 200 by 100 units at 2 pixels a unit, so the graphic covers 200 by 100
  // pixels. The tolerance of 600 is one pixel along its whole outline, for edges that round either
  // way.
  EXPECT_NEAR(200 * 100, red, 2 * (200 + 100));
  EXPECT_NEAR(100, box.left, 1);
  EXPECT_NEAR(300, box.right, 1);
  EXPECT_NEAR(50, box.top, 1);
  EXPECT_NEAR(150, box.bottom, 1);
  EXPECT_TRUE(image.IsWhite(5, 5));
}

TEST_F(GraphicExporterTest, SeveralGraphicsAreDrawnInPlaceOverTheirUnitedBounds) {
  // (0, 0)-(10, 10) and (30, 0)-(40, 20): united 40 by 20 units, 100 pixels high, 5 pixels a unit.
  ExportTestGraphic& low = Graphic(0, 0, 10, 10);
  ExportTestGraphic& tall = Graphic(30, 0, 40, 20);
  m_exporter->Add(low.Exportable());
  m_exporter->Add(tall.Exportable());
  ASSERT_TRUE(Export(File("two.bmp"), 100));
  BmpImage image(File("two.bmp"));
  ASSERT_EQ(200, image.Width());
  ASSERT_EQ(100, image.Height());
  // Pixel rows run down while map y runs up: pixel (25, 75) is x = 25 / 5 = 5 and y = (100 - 75) /
  // 5 = 5, the middle of the low graphic. Pixel (25, 25) is (5, 15), above its top at 10.
  EXPECT_TRUE(image.IsRed(25, 75));     // the low one, lower left
  EXPECT_TRUE(image.IsWhite(25, 25));   // above it
  EXPECT_TRUE(image.IsWhite(100, 50));  // between them
  EXPECT_TRUE(image.IsRed(175, 10));    // the tall one, right, full height
  EXPECT_TRUE(image.IsRed(175, 90));
  EXPECT_EQ(1, low.drawCalls);
  EXPECT_EQ(1, tall.drawCalls);
}

TEST_F(GraphicExporterTest, AGraphicWithoutBoundsIsRefreshedAndWithoutThemStillNothingIsDrawn) {
  ExportTestGraphic& fixed = Graphic(0, 0, 10, 10);
  ExportTestGraphic& late = Graphic(10, 0, 20, 10, Bounds::AfterRefresh);
  m_exporter->Add(fixed.Exportable());
  m_exporter->Add(late.Exportable());
  ASSERT_TRUE(Export(File("late.bmp"), 10));
  EXPECT_EQ(1, late.refreshCalls);
  EXPECT_EQ(0, fixed.refreshCalls);
  // The width shows that the refreshed bounds were counted: 20 by 10 units at 10 pixels high is 20
  // pixels wide, while the fixed graphic alone would give 10.
  EXPECT_EQ(20, BmpImage(File("late.bmp")).Width());

  // The first two graphics are still in the collection and have bounds, so this shows that one
  // graphic without them refuses the whole export.
  ExportTestGraphic& never = Graphic(0, 0, 10, 10, Bounds::Never);
  m_exporter->Add(never.Exportable());
  EXPECT_FALSE(Export(File("never.bmp"), 10));
  EXPECT_EQ(1, never.refreshCalls);
  EXPECT_FALSE(std::filesystem::exists(File("never.bmp")));
  // An unchanged count shows that the refusal comes before any graphic is drawn, not halfway
  // through.
  EXPECT_EQ(1, fixed.drawCalls);  // only in the first export
  EXPECT_EQ(0, never.drawCalls);
}

TEST_F(GraphicExporterTest, RefusalsReportFalseWithoutAFile) {
  EXPECT_FALSE(Export(File("empty.bmp"), 100)) << "an empty collection";
  EXPECT_FALSE(std::filesystem::exists(File("empty.bmp")));

  // Both y values are 5, so the bounds are 10 wide and 0 high, and no scale can turn them into 100
  // pixels.
  ExportTestGraphic& flat = Graphic(0, 5, 10, 5);
  m_exporter->Add(flat.Exportable());
  EXPECT_FALSE(Export(File("flat.bmp"), 100)) << "no height to scale";
  EXPECT_FALSE(std::filesystem::exists(File("flat.bmp")));

  // Clears the flat graphic, so that the next refusals have a sound collection and a single cause
  // each: first the height of 0, then the folder.
  m_exporter->RemoveAll();
  ExportTestGraphic& graphic = Graphic(0, 0, 10, 10);
  m_exporter->Add(graphic.Exportable());
  EXPECT_FALSE(Export(File("zero.bmp"), 0)) << "no symbol height";
  EXPECT_FALSE(Export("/no/such/folder/out.bmp", 100)) << "an exporter that cannot start";
  EXPECT_EQ(0, graphic.drawCalls);
}

TEST_F(GraphicExporterTest, AnImageSizeReplacesThePixelBoundsOnlyWhenBothAreGiven) {
  ExportTestGraphic& graphic = Graphic(0, 0, 100, 50);
  m_exporter->Add(graphic.Exportable());
  // Height 30 and width 60 win over the 400 by 200 pixels that a symbol height of 200 would give.
  ASSERT_TRUE(Export(File("sized.bmp"), 200, 0, 30, 60));
  BmpImage sized(File("sized.bmp"));
  EXPECT_EQ(60, sized.Width());
  EXPECT_EQ(30, sized.Height());
  // With a width of 0 the height of 30 is ignored as well, and the size comes from the symbol
  // height again: 50 units on 200 pixels, so 400 by 200.
  ASSERT_TRUE(Export(File("half.bmp"), 200, 0, 30, 0));
  BmpImage half(File("half.bmp"));
  EXPECT_EQ(400, half.Width());
  EXPECT_EQ(200, half.Height());
}

TEST_F(GraphicExporterTest, TheWorldFileDescribesTheCombinedBounds) {
  // 100 by 50 units over 400 by 200 pixels: 0.25 units a pixel, the upper left pixel's centre at
  // (0.125, 49.875).
  ExportTestGraphic& graphic = Graphic(0, 0, 100, 50);
  m_exporter->Add(graphic.Exportable());
  ASSERT_TRUE(Export(File("world.bmp"), 200, 0, 0, 0, VARIANT_TRUE));
  // A world file is six numbers: the x size of a pixel, two rotation terms, the y size, then the x
  // and y of the upper left pixel's centre. The y size is negative because rows run down the map.
  std::ifstream world(File("world.bpw"));
  double lines[6] = {};
  for (double& line : lines) world >> line;
  // The stream fails if fewer than six numbers could be read, so the values below are not leftover
  // zeros.
  ASSERT_TRUE(world);
  EXPECT_DOUBLE_EQ(0.25, lines[0]);
  EXPECT_DOUBLE_EQ(-0.25, lines[3]);
  EXPECT_DOUBLE_EQ(0.125, lines[4]);
  EXPECT_DOUBLE_EQ(49.875, lines[5]);
  // A new name is used, since the world file of the first export is still in the folder.
  ASSERT_TRUE(Export(File("plain.bmp"), 200));
  EXPECT_FALSE(std::filesystem::exists(File("plain.bpw")));
}

TEST_F(GraphicExporterTest, ForceElementGraphicsAreBuiltAndDrawnSideBySide) {
  // A friend and a hostile unit one symbol size apart, exported 100 pixels high: friend fill on the left,
  // hostile fill on the right, white around them.
  IFEGraphicFactoryPtr factory(CLSID_FEGraphicFactory);
  std::vector<CComPtr<IFEGraphic>> graphics;
  double x = 0;
  for (const wchar_t* sidc : {L"SFGPU----------", L"SHGPU----------"}) {
    CComPtr<IFEGraphic> graphic;
    ASSERT_EQ(S_OK, factory->Make(CComBSTR(sidc), &graphic));
    IPointPtr location(CLSID_Point);
    location->PutCoords(x, 0);
    // Puts the friend at x = 0 and the hostile at x = 3, which decides the halves they are looked
    // for in below.
    x += 3;
    CComQIPtr<ICachedGraphic>(graphic)->putref_Geometry(location);
    ASSERT_EQ(S_OK, m_exporter->Add(CComQIPtr<IExportGraphic>(graphic)));
    graphics.push_back(graphic);
  }
  // The factor of 1.2 leaves a margin: the united bounds take 100 / 1.2, about 83 of the 100 rows,
  // with some 8 rows free above and below. The white corners checked at the end rely on it.
  ASSERT_TRUE(Export(File("units.bmp"), 100, 1.2));
  BmpImage image(File("units.bmp"));
  ASSERT_EQ(100, image.Height());
  ASSERT_GT(image.Width(), 150);
  auto near = [&](LONG px, LONG py, COLORREF colour) {
    return testsupport::NearColour(GetPixel(image.DC(), px, py), colour);
  };
  const COLORREF friendFill = RGB(128, 224, 255), hostileFill = RGB(255, 128, 128);
  LONG friends = 0, hostiles = 0, friendsRight = 0, hostilesLeft = 0;
  for (LONG py = 0; py < image.Height(); ++py)
    for (LONG px = 0; px < image.Width(); ++px) {
      const bool left = px < image.Width() / 2;
      // The half of the image picks the counter, so a fill on the wrong side lands in friendsRight
      // or hostilesLeft, which must both stay 0.
      if (near(px, py, friendFill)) ++(left ? friends : friendsRight);
      if (near(px, py, hostileFill)) ++(left ? hostilesLeft : hostiles);
    }
  EXPECT_GT(friends, 500);
  EXPECT_GT(hostiles, 500);
  EXPECT_EQ(0, friendsRight);
  EXPECT_EQ(0, hostilesLeft);
  EXPECT_TRUE(image.IsWhite(0, 0));
  EXPECT_TRUE(image.IsWhite(image.Width() - 1, image.Height() - 1));
}

TEST_F(GraphicExporterTest, TheCollectionHoldsCachedGraphicsOnce) {
  ExportTestGraphic& graphic = Graphic(0, 0, 1, 1);
  // May live on the stack because its reference counts are constants. It answers just IUnknown and
  // IExportGraphic, so the exporter finds no cached graphic in it and refuses it.
  ExportOnly layer;
  LONG count = -1;
  EXPECT_EQ(E_POINTER, m_exporter->get_Count(nullptr));
  EXPECT_EQ(E_POINTER, m_exporter->Add(nullptr));
  EXPECT_EQ(E_INVALIDARG, m_exporter->Add(&layer));
  EXPECT_EQ(S_OK, m_exporter->Add(graphic.Exportable()));
  // Adding the same graphic again succeeds but changes nothing: the count below is 1, not 2.
  EXPECT_EQ(S_OK, m_exporter->Add(graphic.Exportable()));
  EXPECT_EQ(S_OK, m_exporter->get_Count(&count));
  EXPECT_EQ(1, count);
  EXPECT_EQ(S_OK, m_exporter->RemoveAll());
  m_exporter->get_Count(&count);
  EXPECT_EQ(0, count);
  // Checked while the exporter is still alive, so it is RemoveAll that gave the references back,
  // both the kept one and any taken by the repeated Add.
  EXPECT_EQ(0u, graphic.m_refs) << "the set releases what it held";

  CComQIPtr<ISupportErrorInfo> errors(m_exporter);
  ASSERT_TRUE(errors);
  EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(IID_IGraphicExporter));
  // The exporter does implement this interface, as the Export helper shows, but reports error
  // information for its own interface and not for this one.
  EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_IExportGraphic));
  CComQIPtr<IClassID> identity(m_exporter);
  ASSERT_TRUE(identity);
  CLSID clsid{};
  EXPECT_EQ(S_OK, identity->GetCLSID(&clsid));
  EXPECT_EQ(CLSID_GraphicExporter, clsid);
  CComBSTR progId;
  EXPECT_EQ(S_OK, identity->GetProgID(&progId));
  EXPECT_EQ(std::wstring(L"vexoMarvenn.GraphicExporter"), std::wstring(progId.View()));
  EXPECT_EQ(E_POINTER, identity->GetProgID(nullptr));
}

}  // namespace
}  // namespace exporttest
