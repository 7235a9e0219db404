// MapDocument: a map saved with its view and layers in both layer forms, reopened in this process and in a
// fresh one with identical pixels, and files that are no documents.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/host/carto/CartoTestSupport.h"

namespace cartotest {
namespace {

// Saves a map document and opens it again, comparing views, pixels and raw file bytes. The fixture
// builds a map of two layers and a document that holds it; tests save it to a path, and Reopened
// loads that path into a second document. One test runs this same program again as a child,
// handing it the paths in the environment variable named here. Others cut, alter or rebuild the
// saved bytes by offset and so depend on the file's layout: a header of 16 bytes, then the
// contents.
constexpr char kChildVariable[] = "QUOL_MAPDOCUMENT_CHILD";

// Gives an empty vector when the file cannot be opened, so a caller that compares two files has to
// know by other means that at least one was written.
std::vector<char> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes no world file, since the callers compare the image bytes alone.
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
    // Blue is layer 0, on top, and red is layer 1. 100 by 80 units on 150 by 120 pixels come to
    // 1.5 pixels a unit both ways.
    map = MakeMap(0, 0, 100, 80, 150, 120, {blue, red});
    map->put_Resolution(120);
    document = Create<IMapDocument>(CLSID_MapDocument);
    document->putref_Map(map);
    path = TempDir() / "units.qmap";
  }
  // Opens the fixture's path in a document of its own, so nothing is shared with the map that was
  // saved. The returned pointer holds its own reference, and the map outlives the local document.
  // A failed Open is recorded without stopping the test, so callers check the result for null.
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
  // The two minima go to a variable that is not looked at; only the upper right corner is
  // compared.
  extent->QueryCoords(&ignored, &ignored, &xMax, &yMax);
  EXPECT_EQ(2, count);
  EXPECT_EQ(150, width);
  EXPECT_EQ(120, height);
  EXPECT_EQ(120, dpi);
  EXPECT_EQ(100, xMax);
  EXPECT_EQ(80, yMax);
  CComPtr<IUnknown> bottom;
  CComBSTR name;
  // Index 1 is the bottom layer, the one named in SetUp, so this checks the order of the layers as
  // well as the name.
  reopened->get_Layer(1, &bottom);
  CComQIPtr<ILayer>(bottom)->get_Name(&name);
  EXPECT_EQ(std::wstring(L"Red units"), std::wstring(name.View()));

  // Both maps draw their own screens before the comparison, which reads pixels and does not draw.
  ASSERT_EQ(S_OK, map->Refresh());
  ASSERT_EQ(S_OK, reopened->Refresh());
  LONG differing = 0, coloured = 0;
  for (LONG y = 0; y < 120; ++y) {
    for (LONG x = 0; x < 150; ++x) {
      // Each comparison adds 0 or 1.
      differing += ScreenPixel(map, x, y) != ScreenPixel(reopened, x, y);
      coloured += ScreenPixel(map, x, y) != RGB(255, 255, 255);
    }
  }
  EXPECT_EQ(0, differing);
  // Two blank maps would also agree in every pixel. More than 200 of the 18000 must be coloured
  // for the comparison to mean something.
  EXPECT_GT(coloured, 200);
}

// Runs the same test once for each way of writing a layer and names the runs after the form.
INSTANTIATE_TEST_SUITE_P(LayerForms, MapDocumentFormTest,
                         ::testing::Values(vexoLayerAsObjectRecord, vexoLayerAsVariantItem),
                         [](const auto& info) { return info.param == vexoLayerAsObjectRecord ? "ObjectRecord" : "VariantItem"; });

TEST_F(MapDocumentTest, FreshProcessDrawsTheSamePixels) {
  ASSERT_EQ(S_OK, document->Save(CComBSTR(path.wstring().c_str())));
  const std::filesystem::path here = TempDir() / "here.bmp", there = TempDir() / "there.bmp";
  ASSERT_EQ(S_OK, ExportBitmap(map, here));
  // The variable is set for the child alone and holds the document's path and the image's path
  // with a bar between them. The program's path is resolved here because /proc/self would mean
  // another process, the shell, once the command runs.
  const std::string command = std::string(kChildVariable) + "='" + path.string() + "|" + there.string() + "' " +
                              "'" + std::filesystem::read_symlink("/proc/self/exe").string() + "'" +
                              " --gtest_filter=MapDocumentChild.ExportsTheDocumentItIsGiven > /dev/null";
  // A status of 0 also comes from a child that skipped its test. In that case there.bmp is missing
  // and the comparison below fails.
  ASSERT_EQ(0, std::system(command.c_str()));
  const std::vector<char> expected = FileBytes(here), actual = FileBytes(there);
  // 150 by 120 pixels at three bytes each are 54000 bytes, and the headers come on top. This rules
  // out that two empty vectors are found equal.
  ASSERT_GT(expected.size(), 150u * 120u * 3u);
  EXPECT_TRUE(expected == actual);
}

// The other half of FreshProcessDrawsTheSamePixels, run by it in a process of its own.
TEST(MapDocumentChild, ExportsTheDocumentItIsGiven) {
  const char* task = std::getenv(kChildVariable);
  // In an ordinary run the variable is not set, and the test has nothing to do.
  if (!task) GTEST_SKIP() << "run by MapDocumentTest.FreshProcessDrawsTheSamePixels";
  const std::string paths = task;
  // The first bar divides the two paths, so the document's path cannot contain one itself.
  const size_t bar = paths.find('|');
  CComPtr<IMapDocument> opened = Create<IMapDocument>(CLSID_MapDocument);
  ASSERT_EQ(S_OK, opened->Open(CComBSTR(std::filesystem::path(paths.substr(0, bar)).wstring().c_str())));
  CComPtr<IHostMap> reopened;
  opened->get_Map(&reopened);
  ASSERT_EQ(S_OK, ExportBitmap(reopened, paths.substr(bar + 1)));
}

// Files cut short or changed after they were saved, at any byte, fail as damaged (a changed extent or pixel size
// opened as a map of other bounds).
TEST_F(MapDocumentTest, FilesThatAreNoWholeDocumentAreRefused) {
  ASSERT_EQ(S_OK, document->Save(CComBSTR(path.wstring().c_str())));
  const std::vector<char> whole = FileBytes(path);
  // Keeps every offset used below inside the file; the furthest fixed one is 16 + 40 + 16 + 7 =
  // 79.
  ASSERT_GT(whole.size(), 200u);
  // Works on a copy, so each case starts from the whole file. Exclusive or with a mask that is not
  // zero is certain to change the byte, whatever it held.
  auto changed = [&whole](size_t at, char by) {
    std::vector<char> bytes = whole;
    bytes[at] = static_cast<char>(bytes[at] ^ by);
    return bytes;
  };
  // The saved bytes stay as they were and only the length is wrong, so this case needs the file's
  // size to be held against its byte count.
  std::vector<char> longer = whole;
  longer.insert(longer.end(), {'\0', '\0', '\0', '\0'});
  struct Damage {
    const char* name;
    std::vector<char> bytes;
    bool damaged = true;  // told as damaged (else as no document of this version)
  };
  // Offsets below 16 lie in the header, with the byte count at 8 and the check at 12. The contents
  // start at 16 with the extent, whose four doubles take 32 bytes and put the pixel width at 48.
  // The empty and the foreign file do not begin as a document does and need only fail, without the
  // message about damage.
  const Damage damages[] = {
      {"empty", {}, false},
      {"foreign", std::vector<char>(whole.size(), 'x'), false},
      {"cut in the view", std::vector<char>(whole.begin(), whole.begin() + 20)},
      {"cut in a layer", std::vector<char>(whole.begin(), whole.end() - 10)},
      {"the extent changed", changed(16 + 3, 0x40)},
      {"the pixel width changed", changed(16 + 32, 0x01)},
      {"the reference scale changed", changed(16 + 40 + 16 + 7, 0x10)},
      {"a layer changed", changed(whole.size() / 2, 0x04)},
      {"the last byte changed", changed(whole.size() - 1, 0x80)},
      {"the check changed", changed(12, 0x01)},
      {"the byte count changed", changed(8, 0x01)},
      {"bytes added", longer},
  };
  for (const Damage& damage : damages) {
    const std::filesystem::path damaged = TempDir() / "damaged.qmap";
    // The same file is overwritten for each case. The temporary stream closes at the end of the
    // statement, so Open finds all the bytes on disk.
    std::ofstream(damaged, std::ios::binary).write(damage.bytes.data(), static_cast<std::streamsize>(damage.bytes.size()));
    // Uses the fixture's document, which already holds a map, so that the loop can also check what
    // a failed Open leaves behind.
    const HRESULT hr = document->Open(CComBSTR(damaged.wstring().c_str()));
    EXPECT_TRUE(FAILED(hr)) << damage.name;
    const std::wstring told = gdbtest::TakeErrorText();
    if (damage.damaged) {
      EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_FILE_CORRUPT), hr) << damage.name;
      EXPECT_NE(std::wstring::npos, told.find(L"The map document is damaged")) << damage.name;
    }
    CComPtr<IHostMap> kept;
    document->get_Map(&kept);
    // The document must still hold the very same object, compared by COM identity, and not an
    // empty or half-read map.
    EXPECT_TRUE(kept.IsEqualObject(map)) << damage.name;
  }
}

// A document of the earlier format (its contents right after the format number, without their byte count and
// check, the data named by their whole paths) opens as it was saved.
TEST_F(MapDocumentTest, DocumentsOfTheEarlierFormatStillOpen) {
  // Saved in a folder apart from the data, the document names them by their whole paths, as before.
  std::filesystem::create_directory(TempDir() / "apart");
  const std::filesystem::path apart = TempDir() / "apart" / "units.qmap";
  ASSERT_EQ(S_OK, document->Save(CComBSTR(apart.wstring().c_str())));
  const std::vector<char> bytes = FileBytes(apart);
  ASSERT_GT(bytes.size(), 16u);
  // Keeps the first four bytes, puts format number 1 in place of the saved one and continues with
  // the contents from byte 16. The eight bytes between, count and check, drop out, and the header
  // shrinks from 16 bytes to 8.
  std::vector<char> earlier(bytes.begin(), bytes.begin() + 4);
  const int32_t format = 1;
  earlier.insert(earlier.end(), reinterpret_cast<const char*>(&format), reinterpret_cast<const char*>(&format) + 4);
  earlier.insert(earlier.end(), bytes.begin() + 16, bytes.end());
  // Written to the fixture's path, one folder away from where the document was saved. The data are
  // still found because they are named by their whole paths.
  std::ofstream(path, std::ios::binary).write(earlier.data(), static_cast<std::streamsize>(earlier.size()));
  CComPtr<IHostMap> reopened = Reopened();
  ASSERT_TRUE(reopened);
  LONG count = 0;
  reopened->get_LayerCount(&count);
  EXPECT_EQ(2, count);
  const std::filesystem::path here = TempDir() / "here.bmp", there = TempDir() / "there.bmp";
  ASSERT_EQ(S_OK, ExportBitmap(map, here));
  ASSERT_EQ(S_OK, ExportBitmap(reopened, there));
  EXPECT_TRUE(FileBytes(here) == FileBytes(there));
}

// A document opened for drawing only opens its layers' data read-only, and the layers keep it so.
TEST_F(MapDocumentTest, OpensTheLayersDataReadOnlyWhenAsked) {
  ASSERT_EQ(S_OK, document->Save(CComBSTR(path.wstring().c_str())));
  // The first pass shows that the workspace is writable by default settings of the test's files;
  // without it, a workspace that is never writable would satisfy the second pass.
  for (VARIANT_BOOL readOnly : {VARIANT_FALSE, VARIANT_TRUE}) {
    CComPtr<IMapDocument> opened = Create<IMapDocument>(CLSID_MapDocument);
    // Set before Open, since it is Open that opens the layers' data.
    ASSERT_EQ(S_OK, opened->put_OpensDataReadOnly(readOnly));
    ASSERT_EQ(S_OK, opened->Open(CComBSTR(path.wstring().c_str()))) << gdbtest::TakeErrorText();
    CComPtr<IHostMap> reopened;
    opened->get_Map(&reopened);
    CComPtr<IUnknown> layer;
    ASSERT_EQ(S_OK, reopened->get_Layer(0, &layer));
    CComPtr<IWorkspace> workspace;
    // Asked through the layer and not through the document, to see what the layer itself holds on
    // to.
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
  // The failed save may not have touched the good file: its bytes are the same as before.
  EXPECT_TRUE(before == FileBytes(path));
  // The stub lives on this test's stack and the map in the fixture, which is destroyed later. The
  // layer is taken out before it goes, or the map would keep a pointer to a dead object.
  map->DeleteLayer(&plain);
}

}  // namespace
}  // namespace cartotest
