// The style gallery over the shipped minefield patterns and over style files written by the tests.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "tests/host/display/DisplayTestSupport.h"
#include "tests/support/TestDisplay.h"

namespace displaytest {
namespace {

const std::wstring kShipped = platform::WidenUtf8(QUOL_SOURCE_DIR "/host/display/styles/QUOL.ServerStyle");

std::vector<std::wstring> Names(IEnumStyleGalleryItem* items) {
  std::vector<std::wstring> names;
  CComPtr<IStyleGalleryItem> item;
  while (items->Next(&item) == S_OK) {
    CComBSTR name;
    item->get_Name(&name);
    names.emplace_back(name.m_str);
    item.Release();
  }
  return names;
}

class StyleGalleryTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    gallery = Create<IStyleGallery>(CLSID_ServerStyleGallery);
    storage = CComQIPtr<IStyleGalleryStorage>(gallery);
  }
  std::wstring WriteFile(const char* name, const char* text) {
    auto path = TempDir() / name;
    std::ofstream(path) << text;
    return path.wstring();
  }
  CComPtr<IStyleGallery> gallery;
  CComPtr<IStyleGalleryStorage> storage;
};

TEST_F(StyleGalleryTest, ShippedFileHoldsTheMinefieldFills) {
  ASSERT_EQ(storage->AddFile(CComBSTR(kShipped.c_str())), S_OK);
  CComPtr<IEnumBSTR> categories;
  ASSERT_EQ(gallery->get_Categories(CComBSTR(L"Fill Symbols"), &categories), S_OK);
  CComBSTR category;
  ASSERT_EQ(categories->Next(&category), S_OK);
  EXPECT_STREQ(category.m_str, L"QUOL");
  CComBSTR none;
  EXPECT_EQ(categories->Next(&none), S_FALSE);
  CComPtr<IEnumStyleGalleryItem> items;
  ASSERT_EQ(gallery->get_Items(CComBSTR(L"Fill Symbols"), CComBSTR(L"QUOL"), CComBSTR(L"QUOL"), &items), S_OK);
  const std::vector<std::wstring> expected = {L"ATMine", L"ATHDMine", L"ATDirMine", L"APMine", L"ATWideMine",
                                              L"UnspecifiedMine"};
  EXPECT_EQ(Names(items), expected);
  CComPtr<IEnumStyleGalleryItem> byFileName;
  gallery->get_Items(CComBSTR(L"Fill Symbols"), CComBSTR(L"QUOL.ServerStyle"), CComBSTR(L"QUOL"), &byFileName);
  EXPECT_EQ(Names(byFileName), expected);
}

TEST_F(StyleGalleryTest, MineFillsAreMarkerFillsOfMultiLayerMarkersThatTakeAColour) {
  ASSERT_EQ(storage->AddFile(CComBSTR(kShipped.c_str())), S_OK);
  CComPtr<IEnumStyleGalleryItem> items;
  gallery->get_Items(CComBSTR(L"Fill Symbols"), CComBSTR(L"QUOL"), CComBSTR(L"QUOL"), &items);
  CComPtr<IStyleGalleryItem> item;
  while (items->Next(&item) == S_OK) {
    CComBSTR name;
    item->get_Name(&name);
    SCOPED_TRACE(platform::NarrowUtf8(name.m_str));
    CComPtr<IUnknown> object;
    ASSERT_EQ(item->get_Item(&object), S_OK);
    CComQIPtr<IMultiLayerFillSymbol> fill(object);
    ASSERT_TRUE(fill);
    LONG count = 0;
    fill->get_LayerCount(&count);
    ASSERT_GE(count, 1);
    CComPtr<IFillSymbol> layer;
    fill->get_Layer(0, &layer);
    CComQIPtr<IMarkerFillSymbol> markers(layer);
    ASSERT_TRUE(markers);
    CComPtr<IMarkerSymbol> marker;
    markers->get_MarkerSymbol(&marker);
    CComQIPtr<IMultiLayerMarkerSymbol> multi(marker);
    ASSERT_TRUE(multi);
    // The walk the styles do: every marker layer takes the affiliation colour.
    LONG markerLayers = 0;
    multi->get_LayerCount(&markerLayers);
    for (LONG i = 0; i < markerLayers; ++i) {
      CComPtr<IMarkerSymbol> part;
      multi->get_Layer(i, &part);
      part->put_Color(Color(255, 0, 0));
    }
    markers->put_MarkerSymbol(multi);
    testsupport::TestDisplay display(60, 60, 0, 0, 60, 60);
    display.Start();
    display.Display()->SetSymbol(CComQIPtr<ISymbol>(fill));
    display.Display()->DrawPolygon(Polygon({{0, 0}, {0, 60}, {60, 60}, {60, 0}}));
    display.Finish();
    display.Dump("minefield-" + platform::NarrowUtf8(name.m_str));
    EXPECT_GT(display.Count([](COLORREF c) { return testsupport::NearColour(c, RGB(255, 0, 0), 60); }), 30);
    EXPECT_EQ(display.Count([](COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128; }), 0)
        << "no black is left";
    item.Release();
  }
}

TEST_F(StyleGalleryTest, ItemsOfOneNameComeInFileOrder) {
  std::wstring path = WriteFile("Military 2525B.ServerStyle",
                                "item Line Symbols|General Obstacle|G*MPOWS\n"
                                "  simpleline width=1 color=255,0,0\n"
                                "item Line Symbols|General Obstacle|G*MPOWS\n"
                                "  cartographicline width=2 template=4,4\n");
  ASSERT_EQ(storage->AddFile(CComBSTR(path.c_str())), S_OK);
  CComPtr<IEnumStyleGalleryItem> items;
  gallery->get_Items(CComBSTR(L"Line Symbols"), CComBSTR(L"Military 2525B"), CComBSTR(L"General Obstacle"), &items);
  CComPtr<IStyleGalleryItem> first, second;
  ASSERT_EQ(items->Next(&first), S_OK);
  ASSERT_EQ(items->Next(&second), S_OK);
  CComPtr<IUnknown> object;
  second->get_Item(&object);
  EXPECT_TRUE(CComQIPtr<ICartographicLineSymbol>(object)) << "the second item is the second of the file";
  CComPtr<IEnumStyleGalleryItem> otherSet;
  gallery->get_Items(CComBSTR(L"Line Symbols"), CComBSTR(L"QUOL"), nullptr, &otherSet);
  EXPECT_TRUE(Names(otherSet).empty());
}

TEST_F(StyleGalleryTest, CartographicLinesTakeOffsetAndCap) {
  struct Case {
    const char* file;
    const wchar_t* set;
    const char* text;
    double offset;
    vexoLineCapStyle cap;
  };
  const Case cases[] = {
      {"butt.ServerStyle", L"butt", "item Line Symbols|Caps|Line\n  cartographicline width=2\n", 0, vexoLCSButt},
      {"round.ServerStyle", L"round", "item Line Symbols|Caps|Line\n  cartographicline offset=3 cap=round\n", 3,
       vexoLCSRound},
      {"square.ServerStyle", L"square", "item Line Symbols|Caps|Line\n  cartographicline offset=-1.5 cap=square\n",
       -1.5, vexoLCSSquare}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::wstring path = WriteFile(c.file, c.text);
    ASSERT_EQ(storage->AddFile(CComBSTR(path.c_str())), S_OK);
    CComPtr<IEnumStyleGalleryItem> items;
    gallery->get_Items(CComBSTR(L"Line Symbols"), CComBSTR(c.set), CComBSTR(L"Caps"), &items);
    CComPtr<IStyleGalleryItem> item;
    ASSERT_EQ(items->Next(&item), S_OK);
    CComPtr<IUnknown> object;
    item->get_Item(&object);
    CComQIPtr<ICartographicLineSymbol> line(object);
    ASSERT_TRUE(line);
    double offset = 99;
    CComQIPtr<ILineProperties>(line)->get_Offset(&offset);
    EXPECT_EQ(c.offset, offset);
    vexoLineCapStyle cap = vexoLCSSquare;
    line->get_Cap(&cap);
    EXPECT_EQ(c.cap, cap);
  }
  std::wstring bad = WriteFile("badcap.ServerStyle", "item Line Symbols|Caps|Line\n  cartographicline cap=pointed\n");
  EXPECT_EQ(storage->AddFile(CComBSTR(bad.c_str())), E_FAIL);
}

TEST_F(StyleGalleryTest, BadFilesAreRefusedWhole) {
  std::wstring bad = WriteFile("bad.ServerStyle",
                               "item Fill Symbols|QUOL|Good\n"
                               "  simplefill color=1,2,3\n"
                               "item Fill Symbols|QUOL|Bad\n"
                               "  markerfill separation=abc\n"
                               "    simplemarker\n");
  EXPECT_EQ(storage->AddFile(CComBSTR(bad.c_str())), E_FAIL);
  CComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
  CComBSTR description;
  info->GetDescription(&description);
  EXPECT_NE(std::wstring(description.m_str).find(L"line 4"), std::wstring::npos);
  LONG files = -1;
  storage->get_FileCount(&files);
  EXPECT_EQ(files, 0);
  CComPtr<IEnumStyleGalleryItem> items;
  gallery->get_Items(nullptr, nullptr, nullptr, &items);
  EXPECT_TRUE(Names(items).empty()) << "nothing of a bad file is added";
  EXPECT_TRUE(FAILED(storage->AddFile(CComBSTR((TempDir() / "missing.ServerStyle").wstring().c_str()))));
  EXPECT_EQ(storage->AddFile(nullptr), E_INVALIDARG);
  std::wstring unknown = WriteFile("unknown.ServerStyle", "item Fill Symbols|X|Y\n  gradientfill\n");
  EXPECT_EQ(storage->AddFile(CComBSTR(unknown.c_str())), E_FAIL);
}

}  // namespace
}  // namespace displaytest
