// MapDocument: a map saved with its view and layers in both layer forms, reopened in this process and in a
// fresh one with identical pixels, and files that are no documents.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/host/carto/CartoTestSupport.h"

namespace cartotest {
namespace {

constexpr char kChildVariable[] = "QUOL_MAPDOCUMENT_CHILD";

std::vector<char> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HRESULT ExportBitmap(IHostMap* map, const std::filesystem::path& path) {
  return map->ExportToFile(Create<IExport>(CLSID_ExportBMP), CComBSTR(path.wstring().c_str()), VARIANT_FALSE);
}

class MapDocumentTest : public CartoTest {
 protected:
  void SetUp() override {
    CartoTest::SetUp();
    CComPtr<IGeoFeatureLayer> red = MakeLayer(MakePoints({{25, 25, L"alpha"}, {75, 50, L"bravo"}}), RGB(255, 0, 0));
    CComPtr<IGeoFeatureLayer> blue = MakeLayer(MakePoints({{30, 30, L"charlie"}}, L"others"), RGB(0, 0, 255), 6);
    red->put_Name(CComBSTR(L"Red units"));
    CComQIPtr<ILayerEffects>(blue)->put_Transparency(30);
    map = MakeMap(0, 0, 100, 80, 150, 120, {blue, red});
    map->put_Resolution(120);
    document = Create<IMapDocument>(CLSID_MapDocument);
    document->putref_Map(map);
    path = TempDir() / "units.qmap";
  }
  CComPtr<IHostMap> Reopened() {
    CComPtr<IMapDocument> opened = Create<IMapDocument>(CLSID_MapDocument);
    EXPECT_EQ(S_OK, opened->Open(CComBSTR(path.wstring().c_str()))) << gdbtest::TakeErrorText();
    CComPtr<IHostMap> reopened;
    opened->get_Map(&reopened);
    return reopened;
  }

  CComPtr<IHostMap> map;
  CComPtr<IMapDocument> document;
  std::filesystem::path path;
};

class MapDocumentFormTest : public MapDocumentTest, public ::testing::WithParamInterface<vexoLayerPersistForm> {};

TEST_P(MapDocumentFormTest, ReopensTheViewAndTheLayersWithTheirPixels) {
  ASSERT_EQ(S_OK, document->put_LayerForm(GetParam()));
  ASSERT_EQ(S_OK, document->Save(CComBSTR(path.wstring().c_str())));
  CComPtr<IHostMap> reopened = Reopened();
  ASSERT_TRUE(reopened);
  LONG count = 0, width = 0, height = 0;
  double dpi = 0, xMax = 0, yMax = 0, ignored = 0;
  reopened->get_LayerCount(&count);
  reopened->get_PixelWidth(&width);
  reopened->get_PixelHeight(&height);
  reopened->get_Resolution(&dpi);
  CComPtr<IEnvelope> extent;
  reopened->get_Extent(&extent);
  extent->QueryCoords(&ignored, &ignored, &xMax, &yMax);
  EXPECT_EQ(2, count);
  EXPECT_EQ(150, width);
  EXPECT_EQ(120, height);
  EXPECT_EQ(120, dpi);
  EXPECT_EQ(100, xMax);
  EXPECT_EQ(80, yMax);
  CComPtr<IUnknown> bottom;
  CComBSTR name;
  reopened->get_Layer(1, &bottom);
  CComQIPtr<ILayer>(bottom)->get_Name(&name);
  EXPECT_EQ(std::wstring(L"Red units"), std::wstring(name.View()));

  ASSERT_EQ(S_OK, map->Refresh());
  ASSERT_EQ(S_OK, reopened->Refresh());
  LONG differing = 0, coloured = 0;
  for (LONG y = 0; y < 120; ++y) {
    for (LONG x = 0; x < 150; ++x) {
      differing += ScreenPixel(map, x, y) != ScreenPixel(reopened, x, y);
      coloured += ScreenPixel(map, x, y) != RGB(255, 255, 255);
    }
  }
  EXPECT_EQ(0, differing);
  EXPECT_GT(coloured, 200);
}

INSTANTIATE_TEST_SUITE_P(LayerForms, MapDocumentFormTest,
                         ::testing::Values(vexoLayerAsObjectRecord, vexoLayerAsVariantItem),
                         [](const auto& info) { return info.param == vexoLayerAsObjectRecord ? "ObjectRecord" : "VariantItem"; });

TEST_F(MapDocumentTest, FreshProcessDrawsTheSamePixels) {
  ASSERT_EQ(S_OK, document->Save(CComBSTR(path.wstring().c_str())));
  const std::filesystem::path here = TempDir() / "here.bmp", there = TempDir() / "there.bmp";
  ASSERT_EQ(S_OK, ExportBitmap(map, here));
  const std::string command = std::string(kChildVariable) + "='" + path.string() + "|" + there.string() + "' " +
                              "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "'" +
                              " --gtest_filter=MapDocumentChild.ExportsTheDocumentItIsGiven > /dev/null";
  ASSERT_EQ(0, std::system(command.c_str()));
  const std::vector<char> expected = FileBytes(here), actual = FileBytes(there);
  ASSERT_GT(expected.size(), 150u * 120u * 3u);
  EXPECT_TRUE(expected == actual);
}

// The other half of FreshProcessDrawsTheSamePixels, run by it in a process of its own.
TEST(MapDocumentChild, ExportsTheDocumentItIsGiven) {
  const char* task = std::getenv(kChildVariable);
  if (!task) GTEST_SKIP() << "run by MapDocumentTest.FreshProcessDrawsTheSamePixels";
  const std::string paths = task;
  const size_t bar = paths.find('|');
  CComPtr<IMapDocument> opened = Create<IMapDocument>(CLSID_MapDocument);
  ASSERT_EQ(S_OK, opened->Open(CComBSTR(std::filesystem::path(paths.substr(0, bar)).wstring().c_str())));
  CComPtr<IHostMap> reopened;
  opened->get_Map(&reopened);
  ASSERT_EQ(S_OK, ExportBitmap(reopened, paths.substr(bar + 1)));
}

TEST_F(MapDocumentTest, FilesThatAreNoWholeDocumentAreRefused) {
  ASSERT_EQ(S_OK, document->Save(CComBSTR(path.wstring().c_str())));
  const std::vector<char> whole = FileBytes(path);
  struct Damage {
    const char* name;
    std::vector<char> bytes;
  };
  const Damage damages[] = {
      {"empty", {}},
      {"foreign", std::vector<char>(whole.size(), 'x')},
      {"cut in the view", std::vector<char>(whole.begin(), whole.begin() + 20)},
      {"cut in a layer", std::vector<char>(whole.begin(), whole.end() - 10)},
  };
  for (const Damage& damage : damages) {
    const std::filesystem::path damaged = TempDir() / "damaged.qmap";
    std::ofstream(damaged, std::ios::binary).write(damage.bytes.data(), static_cast<std::streamsize>(damage.bytes.size()));
    EXPECT_TRUE(FAILED(document->Open(CComBSTR(damaged.wstring().c_str())))) << damage.name;
    CComPtr<IHostMap> kept;
    document->get_Map(&kept);
    EXPECT_TRUE(kept.IsEqualObject(map)) << damage.name;
  }
}

// A document opened for drawing only opens its layers' data read-only, and the layers keep it so.
TEST_F(MapDocumentTest, OpensTheLayersDataReadOnlyWhenAsked) {
  ASSERT_EQ(S_OK, document->Save(CComBSTR(path.wstring().c_str())));
  for (VARIANT_BOOL readOnly : {VARIANT_FALSE, VARIANT_TRUE}) {
    CComPtr<IMapDocument> opened = Create<IMapDocument>(CLSID_MapDocument);
    ASSERT_EQ(S_OK, opened->put_OpensDataReadOnly(readOnly));
    ASSERT_EQ(S_OK, opened->Open(CComBSTR(path.wstring().c_str()))) << gdbtest::TakeErrorText();
    CComPtr<IHostMap> reopened;
    opened->get_Map(&reopened);
    CComPtr<IUnknown> layer;
    ASSERT_EQ(S_OK, reopened->get_Layer(0, &layer));
    CComPtr<IWorkspace> workspace;
    ASSERT_EQ(S_OK, CComQIPtr<IDataset>(layer)->get_Workspace(&workspace));
    VARIANT_BOOL writable = VARIANT_FALSE;
    workspace->get_IsWritable(&writable);
    EXPECT_EQ(readOnly == VARIANT_TRUE ? VARIANT_FALSE : VARIANT_TRUE, writable);
  }
}

TEST_F(MapDocumentTest, LayerThatCannotSaveItselfFailsTheSaveAndKeepsTheFile) {
  ASSERT_EQ(S_OK, document->Save(CComBSTR(path.wstring().c_str())));
  const std::vector<char> before = FileBytes(path);
  StubLayer plain;  // persists neither way
  ASSERT_EQ(S_OK, map->AddLayer(&plain));
  EXPECT_EQ(E_FAIL, document->Save(CComBSTR(path.wstring().c_str())));
  EXPECT_TRUE(before == FileBytes(path));
  map->DeleteLayer(&plain);
}

}  // namespace
}  // namespace cartotest
