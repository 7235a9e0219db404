// Off-screen output of a force-element graphic: bitmaps fitted around the symbol or of an extent, pictures
// owning them, and image files written through the host exporters, read back.
#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/Kernel.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/OlePicture.h"
#include "tests/core/graphic/GraphicTestSupport.h"

namespace graphictest {
namespace {

// The pixels of a bitmap, read through a memory device context.
class BitmapReader {
 public:
  explicit BitmapReader(OLE_HANDLE bitmap) : m_bitmap(static_cast<HBITMAP>(bitmap)), m_dc(CreateCompatibleDC(0)) {
    m_previous = SelectObject(m_dc, m_bitmap);
  }
  ~BitmapReader() {
    SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
  }
  BitmapReader(const BitmapReader&) = delete;
  BitmapReader& operator=(const BitmapReader&) = delete;
  COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
  // How many pixels of row y are near the colour.
  int RunOf(COLORREF colour, int y, int width) const {
    int count = 0;
    for (int x = 0; x < width; ++x) count += testsupport::NearColour(At(x, y), colour) ? 1 : 0;
    return count;
  }
  // From the first to the last pixel of row y that is not the background.
  int SpanOf(int y, int width, COLORREF background = kWhite) const {
    int first = width, last = -1;
    for (int x = 0; x < width; ++x) {
      if (testsupport::NearColour(At(x, y), background)) continue;
      first = std::min(first, x);
      last = x;
    }
    return last - first + 1;
  }

 private:
  HBITMAP m_bitmap;
  HDC m_dc;
  HGDIOBJ m_previous;
};

class FEGraphicBitmapsTest : public GraphicTest {
 protected:
  void SetUp() override {
    GraphicTest::SetUp();
    display = Create<IDisplay>(CLSID_SimpleDisplay).p;
    white = Colour(kWhite);
  }
  IColorPtr Colour(COLORREF rgb) {
    IRgbColorPtr colour(Create<IRgbColor>(CLSID_RgbColor));
    colour->put_RGB(static_cast<LONG>(rgb));
    return IColorPtr(colour);
  }
  IEnvelopePtr Envelope(double x0, double y0, double x1, double y1) {
    IEnvelopePtr envelope(Create<IEnvelope>(CLSID_Envelope));
    envelope->PutCoords(x0, y0, x1, y1);
    return envelope;
  }
  IDisplayPtr display;
  IColorPtr white;
};

// A graphic never drawn is laid out in pixels first; the symbol's bounds (1.5 by 1 sizes) are squared, so the
// frame fills the width and two thirds of the height. Location and size are kept; the graphic is dirty.
TEST_F(FEGraphicBitmapsTest, BitmapOfAGraphicNeverDrawnFitsTheSymbol) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 3, 3, 2);
  OLE_HANDLE bitmap = 0;
  ASSERT_EQ(S_OK, ICreateBitmapPtr(graphic)->DrawToDIB(nullptr, 96, 96, 0, Colour(RGB(255, 0, 0)), &bitmap));
  BitmapReader pixels(bitmap);
  EXPECT_GE(pixels.RunOf(kFriendFill, 30, 96), 60);  // row 30 crosses the frame between the cross's arms
  EXPECT_TRUE(testsupport::NearColour(pixels.At(48, 24), kFriendFill));
  EXPECT_EQ(RGB(255, 0, 0), pixels.At(48, 4));  // above the frame (16 to 80): the background
  EXPECT_EQ(RGB(255, 0, 0), pixels.At(48, 92));
  EXPECT_TRUE(testsupport::NearColour(pixels.At(48, 48), kBlack, 60));  // the cross

  IGeometryPtr location;
  ICachedGraphicPtr(graphic)->get_Geometry(&location);
  EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
  double x = 0, y = 0, size = 0;
  IPointPtr(location)->QueryCoords(&x, &y);
  ICachedGraphicPtr(graphic)->get_Size(&size);
  EXPECT_EQ(3.0, x);
  EXPECT_EQ(3.0, y);
  EXPECT_EQ(2.0, size);
}

// On a display the world box is the graphic's bounds there, squared, scaled by the expansion; without text
// the frame is taken with half its height added above and below.
TEST_F(FEGraphicBitmapsTest, BitmapOnADisplayIsExpandedAndSquared) {
  struct Case {
    double expand;
    bool showText;
    int frameWidth;  // in pixels of 96
  };
  const Case cases[] = {{0, true, 96}, {1.5, true, 64}, {2, true, 48}, {0, false, 72}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.expand << (c.showText ? " text" : " no text"));
    IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 3, 3);
    ILabeledGraphicPtr(graphic)->put_ShowText(c.showText ? VARIANT_TRUE : VARIANT_FALSE);
    Refresh(graphic, display);
    OLE_HANDLE bitmap = 0;
    ASSERT_EQ(S_OK, ICreateBitmap2Ptr(graphic)->DrawToDIB(display, 96, 96, c.expand, white, &bitmap));
    BitmapReader pixels(bitmap);
    const int row = 48 - c.frameWidth / 4;  // a quarter of the frame height above the centre
    EXPECT_NEAR(c.frameWidth, pixels.SpanOf(row, 96), 2);
    EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
  }

  IFEGraphicPtr unplaced = Make(L"SFGPUCI--------", 3, 3);
  ICachedGraphicPtr(unplaced)->putref_Geometry(nullptr);
  OLE_HANDLE bitmap = 0;
  EXPECT_EQ(E_FAIL, ICreateBitmapPtr(unplaced)->DrawToDIB(display, 96, 96, 0, white, &bitmap));
  EXPECT_EQ(0u, bitmap);
  EXPECT_EQ(E_POINTER, ICreateBitmapPtr(unplaced)->DrawToDIB(display, 96, 96, 0, white, nullptr));
  EXPECT_EQ(E_INVALIDARG, ICreateBitmapPtr(unplaced)->DrawToDIB(display, 0, 96, 0, white, &bitmap));
  EXPECT_EQ(E_POINTER, ICreateBitmapPtr(unplaced)->DrawToDIB(display, 96, 96, 0, nullptr, &bitmap));  // no colour
}

// The extent given is drawn as the display fits it into the pixels, not squared or enlarged.
TEST_F(FEGraphicBitmapsTest, BitmapOfAnExtentShowsThatExtent) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 0, 0);
  OLE_HANDLE bitmap = 0;
  // 2 by 4 map units fitted into 100 by 100 pixels: 25 pixels a unit, the frame 37.5 pixels wide.
  ASSERT_EQ(S_OK, ICreateBitmap2Ptr(graphic)->DrawToDIBWithExtent(Envelope(-1, -2, 1, 2), 100, 100, white, &bitmap));
  BitmapReader pixels(bitmap);
  EXPECT_NEAR(37.5 + 1.5, pixels.SpanOf(43, 100), 2);  // with the outline
  EXPECT_EQ(kWhite, pixels.At(50, 30));
  EXPECT_EQ(VARIANT_TRUE, Dirty(graphic));
}

TEST_F(FEGraphicBitmapsTest, PicturesOwnTheBitmap) {
  IFEGraphicPtr graphic = Make(L"SHGPUCI--------", 0, 0);
  CComPtr<IPictureDisp> picture;
  ASSERT_EQ(S_OK, ICreateBitmapPtr(graphic)->DrawToPicture(nullptr, 40, 40, 0, white, &picture));
  CComQIPtr<IPicture> face(picture);
  ASSERT_TRUE(face);
  SHORT type = 0;
  face->get_Type(&type);
  EXPECT_EQ(PICTYPE_BITMAP, type);
  OLE_HANDLE handle = 0;
  face->get_Handle(&handle);
  EXPECT_NE(0u, handle);

  CComPtr<IPictureDisp> extent;
  ASSERT_EQ(S_OK, ICreateBitmap2Ptr(graphic)->DrawToPictureWithExtent(Envelope(-1, -1, 1, 1), 40, 40, white, &extent));
  EXPECT_TRUE(extent);
  EXPECT_EQ(E_POINTER, ICreateBitmapPtr(graphic)->DrawToPicture(nullptr, 40, 40, 0, white, nullptr));
  EXPECT_EQ(E_POINTER, ICreateBitmap2Ptr(graphic)->DrawToPictureWithExtent(nullptr, 40, 40, white, &extent));
}

class FEGraphicExportTest : public FEGraphicBitmapsTest {
 protected:
  VARIANT_BOOL Export(IUnknown* graphic, const std::filesystem::path& file, LONG symbolPixels = 100,
                      VARIANT_BOOL worldFile = VARIANT_FALSE) {
    VARIANT_BOOL succeeded = VARIANT_TRUE;
    EXPECT_EQ(S_OK, IExportGraphicPtr(graphic)->ExportToFile(display, CComBSTR(file.c_str()), nullptr, symbolPixels,
                                                            0, 0, 0, 0, worldFile, &succeeded));
    return succeeded;
  }
  testsupport::TempDirectory folder;
};

// The image is as many pixels high as asked for the symbol's bounds, and as wide as they are in proportion.
TEST_F(FEGraphicExportTest, ImageFileHoldsTheSymbolAtItsHeight) {
  IFEGraphicPtr graphic = Make(L"SFGPUCI--------", 3, 3);
  Refresh(graphic, display);
  const std::filesystem::path file = folder.Path() / "symbol.png";
  ASSERT_EQ(VARIANT_TRUE, Export(graphic, file, 100, VARIANT_TRUE));
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
  ASSERT_EQ(CAIRO_STATUS_SUCCESS, cairo_surface_status(image));
  EXPECT_EQ(150, cairo_image_surface_get_width(image));
  EXPECT_EQ(100, cairo_image_surface_get_height(image));
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  auto pixel = [&](int x, int y) {
    const uint32_t argb = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
  };
  EXPECT_TRUE(testsupport::NearColour(pixel(75, 20), kFriendFill)) << std::hex << pixel(75, 20);
  EXPECT_TRUE(testsupport::NearColour(pixel(75, 50), kBlack, 60));  // the cross
  cairo_surface_destroy(image);
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "symbol.pgw"));
  EXPECT_EQ(VARIANT_FALSE, Dirty(graphic));
}

// The exporter is chosen by the text after the last dot, in any case; other names export nothing.
TEST_F(FEGraphicExportTest, FileTypeChoosesTheExporter) {
  IFEGraphicPtr graphic = Make(L"SHGPUCI--------", 3, 3);
  Refresh(graphic, display);
  struct Case {
    const char* name;
    bool written;
  };
  const Case cases[] = {{"a.tif", true},   {"b.Tiff", true}, {"c.jpeg", true}, {"d.JPG", true}, {"e.bmp", true},
                        {"f.gif", true},   {"g.PnG", true},  {"h.tar.gz", false}, {"noextension", false},
                        {"i.png.txt", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder.Path() / c.name;
    EXPECT_EQ(c.written ? VARIANT_TRUE : VARIANT_FALSE, Export(graphic, file));
    EXPECT_EQ(c.written, std::filesystem::exists(file));
  }
  EXPECT_EQ(VARIANT_FALSE, Export(graphic, folder.Path() / "missing" / "folder.png"));
  EXPECT_EQ(VARIANT_FALSE, Export(graphic, folder.Path() / "zero.png", 0));
  EXPECT_EQ(E_POINTER, IExportGraphicPtr(graphic)->ExportToFile(display, CComBSTR(L"x.png"), nullptr, 100, 0, 0, 0, 0,
                                                                 VARIANT_FALSE, nullptr));
}

}  // namespace
}  // namespace graphictest
