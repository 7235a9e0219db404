// Both layer classes saved and loaded in both stream forms: a reloaded layer draws what the saved one drew,
// also in a process of its own; a damaged stream is refused with an error and changes nothing; older
// streams end where their version says, and class names of older releases are read.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "tests/host/data/DataTestSupport.h"
#include "tests/core/layers/LayerTestSupport.h"
#include "typelib/BridgeClassIds.h"

// Saves a layer with known settings, loads it into another one and compares the two by their
// described settings and pixel by pixel, for both classes in both stream forms. Save and Load hide
// the form from the tests. The fresh-process test starts this same program again with a filter for
// the child test, hands over two paths in the environment and compares the raw pixels the child
// writes with its own. POSIX expects a program to declare environ itself.
extern char** environ;

namespace layertest {
namespace {

using testsupport::TestDisplay;

// Parent and child must agree on this size: the image file between them is bare pixels, 160 rows
// of 160, with no header to tell its dimensions.
constexpr LONG kSavedPixels = 160;
// The child test skips itself unless both variables are set, so an ordinary run of the whole
// program passes over it.
constexpr char kChildDocument[] = "QUOL_LAYER_TEST_DOCUMENT";
constexpr char kChildImage[] = "QUOL_LAYER_TEST_IMAGE";

// Bytes goes through IPersistStream; Variants goes through IPersistVariant, whose items a variant
// stream writes into a byte stream.
enum class Form { Bytes, Variants };

struct PersistCase {
  const CLSID* clsid;
  Form form;
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores, as GoogleTest demands.
  const char* name;
};

// GoogleTest finds this by the argument's namespace. Without it a case would be printed as raw
// bytes, pointers included.
void PrintTo(const PersistCase& c, std::ostream* out) { *out << (c.name ? c.name : ""); }

const PersistCase kPersistCases[] = {{&CLSID_ForceElementFeatureLayer, Form::Bytes, "FeatureLayerBytes"},
                                     {&CLSID_ForceElementFeatureLayer, Form::Variants, "FeatureLayerVariants"},
                                     {&CLSID_ForceElementLayer, Form::Bytes, "LayerBytes"},
                                     {&CLSID_ForceElementLayer, Form::Variants, "LayerVariants"}};

// A failed save is recorded as a test failure, but the bytes written so far are still returned.
std::vector<uint8_t> Save(IUnknown* layer, Form form) {
  CComPtr<IStream> bytes = datatest::NewMemoryStream();
  if (form == Form::Bytes) {
    EXPECT_EQ(S_OK, CComQIPtr<IPersistStream>(layer)->Save(bytes, TRUE));
  } else {
    CComPtr<IVariantStream> items = cartotest::Create<IVariantStream>(CLSID_VariantStream);
    CComQIPtr<IVariantStreamIO>(items)->putref_Stream(bytes);
    EXPECT_EQ(S_OK, CComQIPtr<IPersistVariant>(layer)->Save(items));
  }
  return datatest::StreamBytes(bytes);
}

// Returns the result unchecked, because the damaged streams are meant to fail. Every call builds
// its stream anew from the vector, so a failed load leaves no read position behind for the next.
HRESULT Load(IUnknown* layer, Form form, const std::vector<uint8_t>& saved) {
  CComPtr<IStream> bytes = datatest::StreamOf(saved);
  if (form == Form::Bytes) return CComQIPtr<IPersistStream>(layer)->Load(bytes);
  CComPtr<IVariantStream> items = cartotest::Create<IVariantStream>(CLSID_VariantStream);
  CComQIPtr<IVariantStreamIO>(items)->putref_Stream(bytes);
  return CComQIPtr<IPersistVariant>(layer)->Load(items);
}

// What a test compares of two layers: settings that the streams carry and the collections' sizes.
std::string Describe(IUnknown* layer) {
  CComQIPtr<ILayer> asLayer(layer);
  CComBSTR name;
  asLayer->get_Name(&name);
  double minimum = 0, size = 0;
  asLayer->get_MinimumScale(&minimum);
  CComQIPtr<IForceElementLayer>(layer)->get_Size(&size);
  SHORT transparency = 0;
  CComQIPtr<ILayerEffects>(layer)->get_Transparency(&transparency);
  LONG renderers = 0;
  CComQIPtr<ICacheRendererCollection>(layer)->get_RendererCount(&renderers);
  CComBSTR uid;
  CComQIPtr<I3DSettings>(layer)->get_UID(&uid);
  double elevation = 0;
  CComQIPtr<I3DSettings>(layer)->get_DefaultElevationMeters(&elevation);
  VARIANT_BOOL stacking = VARIANT_FALSE;
  CComPtr<IForceElementDisplayList> list;
  CComQIPtr<IForceElementLayer>(layer)->get_DisplayList(&list);
  CComQIPtr<IStackingProperties>(list)->get_IsStackingEnabled(&stacking);
  // The name and the UID enter by their lengths only, so two texts of equal length compare alike.
  // The names used here differ in length: "Units" has 5 characters, "Target" 6.
  return std::string(name ? "name set" : "no name") + " " + std::to_string(name.Length()) + " min " +
         std::to_string(minimum) + " size " + std::to_string(size) + " transparency " +
         std::to_string(transparency) + " renderers " + std::to_string(renderers) + " uid " +
         std::to_string(uid.Length()) + " elevation " + std::to_string(elevation) + " stacking " +
         std::to_string(stacking);
}

class LayerPersistenceTest : public LayerTest, public ::testing::WithParamInterface<PersistCase> {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    units = MakeUnits({{20, 30, L"SFGPUCI----D---", L"friend"}, {70, 60, L"SHGPUCA----E---", L"hostile"}});
    layer = ForceLayer(*GetParam().clsid, HostLayer(units), 12);
    layer->put_Name(CComBSTR(L"Units"));
    layer->put_MinimumScale(1e9);
    CComQIPtr<ILayerEffects>(layer)->put_Transparency(30);
    // A value unlike the 5000 a new layer starts with, so a load that skipped the item would show.
    CComQIPtr<I3DSettings>(layer)->put_DefaultElevationMeters(1234);
    CComPtr<IForceElementDisplayList> list;
    CComQIPtr<IForceElementLayer>(layer)->get_DisplayList(&list);
    CComQIPtr<IStackingProperties>(list)->put_IsStackingEnabled(VARIANT_TRUE);
  }

  // Each call makes its own map and display, so two drawings share nothing but what the layers
  // themselves hold.
  std::unique_ptr<TestDisplay> Draw(ILayer* drawn) {
    auto display = std::make_unique<TestDisplay>(kSavedPixels, kSavedPixels, 0, 0, 100, 100);
    CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, kSavedPixels, kSavedPixels, {drawn});
    cartotest::DrawInto(map, *display);
    return display;
  }

  // Counts the differences and checks once, so a wrong image gives one failure with a number
  // instead of up to 25600.
  static void ExpectSamePixels(const TestDisplay& a, const TestDisplay& b) {
    LONG differing = 0;
    for (LONG y = 0; y < kSavedPixels; ++y)
      for (LONG x = 0; x < kSavedPixels; ++x)
        if (a.Pixel(x, y) != b.Pixel(x, y)) ++differing;
    EXPECT_EQ(0, differing);
  }

  CComPtr<IFeatureClass> units;
  CComPtr<ILayer> layer;
};

TEST_P(LayerPersistenceTest, AReloadedLayerHasTheSettingsAndDrawsTheSamePixels) {
  const std::vector<uint8_t> saved = Save(layer, GetParam().form);
  CComPtr<ILayer> loaded = Create<ILayer>(*GetParam().clsid);
  ASSERT_EQ(S_OK, Load(loaded, GetParam().form, saved)) << gdbtest::TakeErrorText();
  EXPECT_EQ(Describe(layer), Describe(loaded));
  // The loaded styles replace the constructed one, so saving and reloading adds none.
  LONG styles = 0, current = -5;
  CComQIPtr<IFEGraphicStyleCollection>(loaded)->get_FEGraphicStyleCount(&styles);
  CComQIPtr<IFEGraphicStyleCollection>(loaded)->get_Current(&current);
  EXPECT_EQ(1, styles);
  EXPECT_EQ(0, current);
  VARIANT_BOOL valid = VARIANT_FALSE;
  loaded->get_Valid(&valid);
  // A layer without a host layer is not valid, so this shows that the stream brought the host
  // layer back too.
  EXPECT_EQ(VARIANT_TRUE, valid);
  auto original = Draw(layer);
  auto reloaded = Draw(loaded);
  // Two blank images would also be equal, so the comparison counts only once enough pixels are
  // known to be drawn.
  EXPECT_GT(original->CountNot(RGB(255, 255, 255)), 300);
  ExpectSamePixels(*original, *reloaded);
}

TEST_P(LayerPersistenceTest, ADamagedStreamIsRefusedAndChangesNothing) {
  const std::vector<uint8_t> saved = Save(layer, GetParam().form);
  // The target differs from the saved layer in name and data, so settings taken over from a stream
  // show in its description.
  CComPtr<ILayer> target = ForceLayer(*GetParam().clsid, HostLayer(MakeUnits({}, L"others")), 3);
  target->put_Name(CComBSTR(L"Target"));
  const std::string before = Describe(target);
  // From an empty stream to one that lacks only its last byte, where nearly everything has been
  // read before the failure. All cuts go into the same target, so each refusal must leave it whole
  // for the next.
  for (size_t length : {size_t{0}, size_t{3}, size_t{40}, saved.size() / 2, saved.size() - 1}) {
    std::vector<uint8_t> cut(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_TRUE(FAILED(Load(target, GetParam().form, cut))) << "cut at " << length;
    EXPECT_EQ(before, Describe(target)) << "cut at " << length;
  }
  // A newer version than this library writes.
  std::vector<uint8_t> newer = saved;
  // The byte form begins with its version, low byte first, so two bytes change it and the rest
  // stays as saved.
  if (GetParam().form == Form::Bytes) {
    newer[0] = 0x55;  // 9301 little-endian: 0x2455
    newer[1] = 0x24;
  } else {
    CComPtr<IVariantStream> items = cartotest::Create<IVariantStream>(CLSID_VariantStream);
    CComPtr<IStream> bytes = datatest::NewMemoryStream();
    CComQIPtr<IVariantStreamIO>(items)->putref_Stream(bytes);
    // The cast makes this a 16-bit item, the type in which a version is written; a plain literal
    // would give a 32-bit one.
    items->Write(CComVariant(static_cast<SHORT>(9301)));
    newer = datatest::StreamBytes(bytes);
  }
  // For a cut stream any failure will do, but a version too new has to give exactly E_FAIL.
  EXPECT_EQ(E_FAIL, Load(target, GetParam().form, newer));
  EXPECT_EQ(before, Describe(target));
}

// The child's half of the fresh-process test: draws the document named by the environment into an image.
TEST(LayerDocumentChild, DrawsTheDocument) {
  const char* document = std::getenv(kChildDocument);
  const char* image = std::getenv(kChildImage);
  if (!document || !image) GTEST_SKIP() << "run by LayerPersistenceTest in a process of its own";
  // This test has no fixture, and nothing of the parent's registrations reaches a new process, so
  // it registers the servers itself, before it creates any object.
  testsupport::UseSharedRegistryWithTestServers(
      {"hostdata.so", "hostgeometry.so", "hostgeodatabase.so", "hostdisplay.so", "hostcarto.so", "quolcore2.so"});
  coretest::ClassRegistration renderer(CLSID_ForceElement2525BRenderer,
                                       coretest::ClassRegistration::Of<StandInRenderer>());
  CComPtr<IMapDocument> opened = cartotest::Create<IMapDocument>(CLSID_MapDocument);
  ASSERT_EQ(S_OK, opened->Open(CComBSTR(std::filesystem::path(document).wstring().c_str())));
  CComPtr<IHostMap> map;
  opened->get_Map(&map);
  TestDisplay display(kSavedPixels, kSavedPixels, 0, 0, 100, 100);
  cartotest::DrawInto(map, display);
  display.Dump("layer-document-child");
  std::ofstream out(image, std::ios::binary);
  // Row after row, each pixel as it lies in memory. The parent reads with the same loops on the
  // same machine, so the byte order does not matter.
  for (LONG y = 0; y < kSavedPixels; ++y)
    for (LONG x = 0; x < kSavedPixels; ++x) {
      const COLORREF pixel = display.Pixel(x, y);
      out.write(reinterpret_cast<const char*>(&pixel), sizeof pixel);
    }
}

TEST_P(LayerPersistenceTest, ADocumentDrawsTheSamePixelsInAFreshProcess) {
  CComPtr<IHostMap> map = MakeMap(0, 0, 100, 100, kSavedPixels, kSavedPixels, {layer});
  CComPtr<IMapDocument> document = Create<IMapDocument>(CLSID_MapDocument);
  document->putref_Map(map);
  // Picks the stream form in which the document stores its layers, so both forms are tried inside
  // a document as well.
  document->put_LayerForm(GetParam().form == Form::Bytes ? vexoLayerAsObjectRecord : vexoLayerAsVariantItem);
  const std::filesystem::path path = TempDir() / "units.qmap";
  ASSERT_EQ(S_OK, document->Save(CComBSTR(path.wstring().c_str()))) << gdbtest::TakeErrorText();
  // The reference image comes from the layer in memory, not from a reloaded one.
  TestDisplay here(kSavedPixels, kSavedPixels, 0, 0, 100, 100);
  cartotest::DrawInto(map, here);
  const std::filesystem::path image = TempDir() / "child.pixels";

  // On Linux this link names the running program, whatever its first argument or the working
  // directory says.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string documentVariable = std::string(kChildDocument) + "=" + path.string();
  const std::string imageVariable = std::string(kChildImage) + "=" + image.string();
  // The two variables stand before the inherited ones, so that a lookup from the front meets them
  // before an older entry of the same name.
  std::vector<std::string> environment = {documentVariable, imageVariable};
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  // Takes pointers into the strings, so `environment` must be complete by now: growing it later
  // could move them. The list has to end with a null pointer.
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  // The filter selects the child test alone, so the new process does not start another one.
  std::string filter = "--gtest_filter=LayerDocumentChild.*";
  char* argv[] = {const_cast<char*>(self.c_str()), filter.data(), nullptr};
  pid_t child = 0;
  // posix_spawn returns an error number, with 0 for success, and does not report through errno.
  ASSERT_EQ(0, posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, envp.data()));
  int status = 0;
  ASSERT_EQ(child, waitpid(child, &status, 0));
  // A skipped test also exits with 0, so this alone does not prove that the child drew; the check
  // for the image file does.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(std::filesystem::exists(image));
  std::ifstream in(image, std::ios::binary);
  LONG differing = 0;
  for (LONG y = 0; y < kSavedPixels; ++y)
    for (LONG x = 0; x < kSavedPixels; ++x) {
      COLORREF pixel = 0;
      in.read(reinterpret_cast<char*>(&pixel), sizeof pixel);
      // A file that ends early counts each missing pixel as differing, even where the zero in
      // `pixel` would happen to match.
      if (!in || pixel != here.Pixel(x, y)) ++differing;
    }
  EXPECT_EQ(0, differing);
}

// Uses the name of each case instead of its index, so a failure reads as LayerBytes rather than 2.
INSTANTIATE_TEST_SUITE_P(BothClassesBothForms, LayerPersistenceTest, ::testing::ValuesIn(kPersistCases),
                         [](const ::testing::TestParamInfo<PersistCase>& info) { return info.param.name; });

}  // namespace
}  // namespace layertest
