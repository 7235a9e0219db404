// The symbols' image export: the exporter by extension, the image size, the background, the sizes and labels
// given back afterwards, the caller's geometry left in place; and the marker's exchange with cached graphics.
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

#include "platform/gdi/Gdi.h"
#include "tests/symbols/symbols/SymbolsTestSupport.h"
#include "typelib/CoreClassIds.h"

namespace symboltest {
namespace {

// A path that cannot be opened gives an empty vector, not an error, so callers check the size
// before they index the bytes.
std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The byte at the lowest index is the most significant: 0, 0, 0, 80 gives 80. Nothing here checks
// the range, so four bytes must exist from the given index. The casts come before the shifts
// because a byte promotes to a signed int, whose sign bit a top byte of 128 or more would reach.
uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

// The colour of a pixel of a bitmap handle.
COLORREF BitmapPixel(OLE_HANDLE bitmap, int x, int y) {
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ previous = SelectObject(dc, static_cast<HBITMAP>(bitmap));
  const COLORREF colour = GetPixel(dc, x, y);
  // GDI does not delete a bitmap that is still selected into a device context, so the old one goes
  // back first and the caller can then delete its handle.
  SelectObject(dc, previous);
  DeleteDC(dc);
  return colour;
}

// GoogleTest builds a new fixture object for each test, so the directory member is not shared
// between tests and a file name may recur.
class SymbolImageExportTest : public SymbolTest {
 protected:
  std::filesystem::path PathOf(const std::string& name) const { return folder.Path() / name; }
  testsupport::TempDirectory folder;
};

TEST_F(SymbolImageExportTest, MarkerChoosesTheExporterByExtensionInAnyCase) {
  CComPtr<IQuolSymbolImportExport> marker = Make<IQuolSymbolImportExport>(CLSID_QuolMarkerSymbol);
  struct Case {
    const char* name;
    HRESULT result;
    // The first bytes the written file must have; an empty list marks a case that must be refused
    // and leave no file behind.
    std::vector<uint8_t> magic;
  } const cases[] = {
      {"upper.PNG", S_OK, {0x89, 'P', 'N', 'G'}}, {"a.tif", S_OK, {'I', 'I', 42, 0}},
      {"b.jpeg", S_OK, {0xFF, 0xD8}},             {"c.bmp", S_OK, {'B', 'M'}},
      {"d.gif", S_OK, {'G', 'I', 'F'}},           {"e.xyz", E_INVALIDARG, {}},
      {"nodot", E_INVALIDARG, {}},
  };
  for (const Case& c : cases) {
    const std::filesystem::path path = PathOf(c.name);
    // A marker accepts a null geometry here, whereas the line and fill symbols below refuse one.
    EXPECT_EQ(c.result, marker->ToImageFile(nullptr, CComBSTR(path.wstring().c_str()), 64, 64)) << c.name;
    if (c.magic.empty()) {
      EXPECT_FALSE(std::filesystem::exists(path)) << c.name;
      continue;
    }
    const std::vector<uint8_t> bytes = FileBytes(path);
    // This must stop the test on a short file, since the comparison below reads as many bytes as
    // the magic has.
    ASSERT_GE(bytes.size(), c.magic.size()) << c.name;
    EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), bytes.begin())) << c.name;
  }
  // A known extension alone is not enough: this name has four characters and is refused, while the
  // five of "a.tif" pass.
  EXPECT_EQ(E_INVALIDARG, marker->ToImageFile(nullptr, CComBSTR(L".png"), 64, 64)) << "four characters";
}

TEST_F(SymbolImageExportTest, MarkerImageOfAutomaticSizeHoldsTheSymbolAndAMarginWithTransparency) {
  CComPtr<IQuolSymbolImportExport> marker = Make<IQuolSymbolImportExport>(CLSID_QuolMarkerSymbol);
  const std::filesystem::path path = PathOf("auto.png");
  // Zero for both width and height asks the marker to choose the image size itself.
  ASSERT_EQ(S_OK, marker->ToImageFile(nullptr, CComBSTR(path.wstring().c_str()), 0, 0));
  const std::vector<uint8_t> png = FileBytes(path);
  // A PNG starts with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type, so
  // the width lies at 16, the height at 20, the bit depth at 24 and the colour type at 25. The
  // size check covers all of these reads.
  ASSERT_GT(png.size(), 26u);
  const uint32_t width = BigEndian32(png, 16), height = BigEndian32(png, 20);
  // The unknown frame of 32 points stands about 61 pixels high; the image is half as large again.
  EXPECT_GT(height, 80u);
  // Half as much again as 61 is about 92, so the limits of 80 and 105 leave room for small
  // differences in drawing.
  EXPECT_LT(height, 105u);
  EXPECT_GT(width, 80u);
  EXPECT_EQ(6, png[25]) << "red, green, blue and alpha: the background is transparent";
}

TEST_F(SymbolImageExportTest, MarkerBitmapHasTheMarkerBackgroundAndGivesItsSizesBack) {
  CComPtr<IQuolSymbolImportExport> marker = Make<IQuolSymbolImportExport>(CLSID_QuolMarkerSymbol);
  CComPtr<IMarkerSymbol> host = As<IMarkerSymbol>(marker.p);
  // The size and the labels are set before the export so that the reads at the end can tell
  // whether it left them changed.
  host->put_Size(12);
  As<IQuolSymbol>(marker.p)->put_TextLabels(NewLabels({{L"Name", CComVariant(L"A1")}}));
  EXPECT_EQ(E_POINTER, marker->ToBitmapHandle(nullptr, 64, 64, nullptr));
  OLE_HANDLE bitmap = 0;
  ASSERT_EQ(S_OK, marker->ToBitmapHandle(nullptr, 64, 64, &bitmap));
  ASSERT_NE(0u, bitmap);
  // The pixel near the corner lies outside the symbol and must match the background exactly, one
  // step off pure white. The centre pixel lies in the frame's fill and is compared with a
  // tolerance.
  EXPECT_EQ(RGB(254, 254, 254), BitmapPixel(bitmap, 1, 1));
  EXPECT_TRUE(testsupport::NearColour(BitmapPixel(bitmap, 32, 32), RGB(255, 255, 128)));
  // The handle belongs to the caller, who deletes it after the last pixel is read.
  DeleteObject(static_cast<HBITMAP>(bitmap));
  double size = 0;
  host->get_Size(&size);
  EXPECT_EQ(12.0, size);
  CComPtr<IPropertySet> labels;
  As<IQuolSymbol>(marker.p)->get_TextLabels(&labels);
  // This proves only that a label set is still there, not what it contains.
  EXPECT_TRUE(labels);
}

TEST_F(SymbolImageExportTest, MarkerTakesItsSettingsFromAForceElementGraphicOnly) {
  CComPtr<IQuolSymbolImportExport> source = Make<IQuolSymbolImportExport>(CLSID_QuolMarkerSymbol);
  As<IQuolSymbol>(source.p)->put_SymbolID(CComBSTR(L"SHGPUCI--------"));
  As<IQuolMarkerSymbol>(source.p)->put_ShowFill(VARIANT_FALSE);
  CComPtr<IUnknown> graphic;
  // A marker stands on a point, so a polyline is refused; the same pointer variable then receives
  // the graphic of the valid call.
  EXPECT_EQ(E_POINTER, source->ToCachedGraphic(As<IGeometry>(NewPolyline({{0, 0}, {1, 1}}).p), &graphic));
  ASSERT_EQ(S_OK, source->ToCachedGraphic(NewPoint(10, 10), &graphic));
  ASSERT_TRUE(As<IFEGraphic>(graphic.p));

  // A new marker, so the identifier and the fill setting read below can have come only from the
  // graphic.
  CComPtr<IQuolSymbolImportExport> target = Make<IQuolSymbolImportExport>(CLSID_QuolMarkerSymbol);
  ASSERT_EQ(S_OK, target->FromCachedGraphic(graphic));
  CComBSTR id;
  As<IQuolSymbol>(target.p)->get_SymbolID(&id);
  EXPECT_EQ(CComBSTR(L"SHGPUCI--------"), id);
  // Starts as the opposite of the expected value, so a getter that writes nothing fails the test.
  VARIANT_BOOL fill = VARIANT_TRUE;
  As<IQuolMarkerSymbol>(target.p)->get_ShowFill(&fill);
  EXPECT_EQ(VARIANT_FALSE, fill);

  CComPtr<ICachedGraphic> tactical = Make<ICachedGraphic>(CLSID_TacticalGraphic);
  tactical->putref_Geometry(NewPoint(5, 5));
  tactical->put_Angle(std::numbers::pi / 4);
  CComPtr<IQuolSymbolImportExport> other = Make<IQuolSymbolImportExport>(CLSID_QuolMarkerSymbol);
  // The call reports failure because this graphic is no force element, yet the angle has already
  // been taken over. A failed result therefore does not mean an unchanged marker. The graphic's
  // angle is in radians and the marker's in degrees: pi / 4 becomes 45.
  EXPECT_EQ(E_POINTER, other->FromCachedGraphic(tactical));
  double angle = 0;
  As<IMarkerSymbol>(other.p)->get_Angle(&angle);
  EXPECT_NEAR(45.0, angle, 1e-6);
  EXPECT_EQ(E_POINTER, other->FromCachedGraphic(NewPoint(0, 0)));
}

struct LineFillExportCase {
  const char* name;
  // The address is stored when the suite is registered, and the identifier is read through it only
  // when a test runs.
  const CLSID* clsid;
  bool polygon;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failure
// messages; without it, it would print the raw bytes of the struct.
void PrintTo(const LineFillExportCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

class LineFillImageExportTest : public SymbolImageExportTest, public ::testing::WithParamInterface<LineFillExportCase> {
 protected:
  // Both shapes span 20 by 10 units and lie far from the origin, so they show in an image only
  // after being moved and scaled. Each call builds a new object.
  CComPtr<IGeometry> Shape() const {
    if (GetParam().polygon) return As<IGeometry>(NewPolygon({{1000, 1000}, {1000, 1010}, {1020, 1010}, {1020, 1000}}).p);
    return As<IGeometry>(NewPolyline({{1000, 1000}, {1020, 1010}}).p);
  }
};

TEST_P(LineFillImageExportTest, RefusesBadArgumentsBeforeMakingAnything) {
  CComPtr<IQuolSymbolImportExport> symbol = Make<IQuolSymbolImportExport>(*GetParam().clsid);
  const std::filesystem::path path = PathOf("refused.png");
  const CComBSTR file(path.wstring().c_str());
  // Unlike the marker, these symbols have no automatic size, so a zero width is an error.
  EXPECT_EQ(E_INVALIDARG, symbol->ToImageFile(Shape(), file, 0, 64));
  EXPECT_EQ(E_INVALIDARG, symbol->ToImageFile(nullptr, file, 64, 64));
  EXPECT_EQ(E_INVALIDARG, symbol->ToImageFile(Shape(), CComBSTR(L"a.pn"), 64, 64));
  EXPECT_EQ(E_INVALIDARG, symbol->ToImageFile(Shape(), CComBSTR(PathOf("x.xyz").wstring().c_str()), 64, 64));
  // The missing result pointer is reported ahead of the zero width, which gives E_INVALIDARG once
  // a pointer is passed.
  EXPECT_EQ(E_POINTER, symbol->ToBitmapHandle(Shape(), 0, 64, nullptr));
  OLE_HANDLE bitmap = 0;
  EXPECT_EQ(E_INVALIDARG, symbol->ToBitmapHandle(Shape(), 0, 64, &bitmap));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_P(LineFillImageExportTest, DrawsTheGeometryFittedAndCentredAndLeavesTheCallersGeometry) {
  CComPtr<IQuolSymbolImportExport> symbol = Make<IQuolSymbolImportExport>(*GetParam().clsid);
  As<IQuolSymbol>(symbol.p)->put_SymbolID(CComBSTR(L"GFGPXYZ-------X"));
  CComPtr<IGeometry> shape = Shape();
  OLE_HANDLE bitmap = 0;
  // Fitting 20 by 10 units into 100 by 100 pixels gives 5 pixels a unit: the shape fills the width
  // and, centred, rows 25 to 75. The polygon's left edge therefore passes near row 50, and the
  // line starts at the lower left near row 75. Row 2 stays background.
  ASSERT_EQ(S_OK, symbol->ToBitmapHandle(shape, 100, 100, &bitmap));
  ASSERT_NE(0u, bitmap);
  // The magenta stand-in, fitted: the geometry's longer side across the image.
  EXPECT_TRUE(testsupport::NearColour(BitmapPixel(bitmap, 1, 50), RGB(255, 0, 255), 60) ||
              testsupport::NearColour(BitmapPixel(bitmap, 2, 50), RGB(255, 0, 255), 60) ||
              testsupport::NearColour(BitmapPixel(bitmap, 1, 75), RGB(255, 0, 255), 60));
  EXPECT_EQ(RGB(254, 254, 254), BitmapPixel(bitmap, 50, 2));
  DeleteObject(static_cast<HBITMAP>(bitmap));
  CComPtr<IEnvelope> box;
  shape->get_Envelope(&box);
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  box->QueryCoords(&xMin, &yMin, &xMax, &yMax);
  // The comparisons are exact because the fitting must work on something other than the caller's
  // object; even a move there and back could leave rounding errors.
  EXPECT_EQ(1000.0, xMin);
  EXPECT_EQ(1000.0, yMin);
  EXPECT_EQ(1020.0, xMax);
  EXPECT_EQ(1010.0, yMax);

  const std::filesystem::path path = PathOf("shape.PNG");
  // The same shape object is exported again, this time at an explicit size that the PNG header
  // must repeat exactly.
  ASSERT_EQ(S_OK, symbol->ToImageFile(shape, CComBSTR(path.wstring().c_str()), 80, 40));
  const std::vector<uint8_t> png = FileBytes(path);
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(80u, BigEndian32(png, 16));
  EXPECT_EQ(40u, BigEndian32(png, 20));
  EXPECT_EQ(6, png[25]);
}

TEST_P(LineFillImageExportTest, LabelledSymbolsGiveTheirSizesBack) {
  CComPtr<IQuolSymbolImportExport> symbol = Make<IQuolSymbolImportExport>(*GetParam().clsid);
  CComPtr<IQuolSymbol> common = As<IQuolSymbol>(symbol.p);
  common->put_TextLabels(NewLabels({{L"Name", CComVariant(L"A1")}}));
  // A quarter has an exact binary form, so the comparison at the end needs no tolerance.
  common->put_TextSize(0.25);
  OLE_HANDLE bitmap = 0;
  ASSERT_EQ(S_OK, symbol->ToBitmapHandle(Shape(), 64, 64, &bitmap));
  DeleteObject(static_cast<HBITMAP>(bitmap));
  double textSize = 0;
  common->get_TextSize(&textSize);
  EXPECT_EQ(0.25, textSize);
}

// The last argument turns each case's name into the test name's suffix, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, LineFillImageExportTest,
                         ::testing::Values(LineFillExportCase{"line", &CLSID_QuolLineSymbol, false},
                                           LineFillExportCase{"fill", &CLSID_QuolFillSymbol, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace symboltest
