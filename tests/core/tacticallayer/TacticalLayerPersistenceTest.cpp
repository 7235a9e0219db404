// The tactical-graphic layer's two persisted forms: streams of every version gate read item by item (with the
// renderer base's own gates nested in them), round trips, damaged and newer streams, stored renderers of
// classes this process does not know, and a saved map document drawn again by a fresh process.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/core/tacticallayer/TacticalLayerStreamWriter.h"
#include "tests/core/tacticallayer/TacticalLayerTestSupport.h"
#include "tests/host/data/DataTestSupport.h"
#include "typelib/TacticalRendererClassIds.h"

namespace tglayertest {
namespace {

enum class Form { Variant, Bytes };
void PrintTo(Form form, std::ostream* out) { *out << (form == Form::Variant ? "variant" : "bytes"); }

class TacticalLayerPersistenceTest : public TacticalLayerTest {
 protected:
  void SetUp() override {
    TacticalLayerTest::SetUp();
    lines = Graphics(vexoGeometryPolyline, {{LineOf(1, 8, 9, 8), L"GFGPGLP-------X"}});
  }
  CComPtr<ITacticalGraphicStyle> NamedStyle(const wchar_t* name) {
    CComPtr<ITacticalGraphicStyle> style = Create<ITacticalGraphicStyle>(CLSID_TacticalGraphicStyle);
    style->put_Name(CComBSTR(name));
    return style;
  }
  // An old layer over the test's lines with one renderer of the stub point family written as a renderer of
  // that version wrote it (disabled), two styles of which the second is current, a field-name set.
  OldLayer Old(LONG version) {
    OldLayer old;
    old.version = version;
    old.featureLayer = HostLayer(lines).p;
    old.renderers.push_back(OldRendererData::Make(CLSID_Points2525B, version, VARIANT_FALSE, 0.3));
    CComPtr<IPropertySet> names = Create<IPropertySet>(CLSID_PropertySet);
    names->SetProperty(CComBSTR(L"Symbol_ID"), CComVariant(L"Symbol_ID"));
    old.fieldNameSet = names.p;
    old.styles = {NamedStyle(L"Alpha"), NamedStyle(L"Beta")};
    old.currentStyle = L"Beta";
    old.size = 0.9;
    return old;
  }
  CComPtr<IVariantStream> ItemsOver(IStream* bytes) {
    CComPtr<IVariantStream> items = Create<IVariantStream>(CLSID_VariantStream);
    IVariantStreamIOPtr(items.p)->putref_Stream(bytes);
    return items;
  }
  // The stream holding the old layer, rewound.
  CComPtr<IStream> Stored(const OldLayer& old, Form form) {
    CComPtr<IStream> bytes = datatest::NewMemoryStream();
    if (form == Form::Variant) {
      CComPtr<IVariantStream> items = ItemsOver(bytes);
      WriteOldLayer(items, old);
    } else {
      WriteOldLayer(bytes.p, old);
    }
    datatest::Rewind(bytes);
    return bytes;
  }
  HRESULT LoadInto(ITacticalGraphicLayer* layer, IStream* bytes, Form form) {
    if (form == Form::Bytes) return CComQIPtr<IPersistStream>(layer)->Load(bytes);
    return IPersistVariantPtr(layer)->Load(ItemsOver(bytes));
  }
  HRESULT SaveFrom(ITacticalGraphicLayer* layer, IStream* bytes, Form form) {
    if (form == Form::Bytes) return CComQIPtr<IPersistStream>(layer)->Save(bytes, FALSE);
    return IPersistVariantPtr(layer)->Save(ItemsOver(bytes));
  }
  CComPtr<ITacticalGraphicLayer> NewLayer() { return Create<ITacticalGraphicLayer>(CLSID_TacticalGraphicLayer); }
  static std::wstring NameOf(ITacticalGraphicLayer* layer) {
    CComBSTR name;
    ILayerPtr(layer)->get_Name(&name);
    return std::wstring(name.m_str ? name.m_str : L"");
  }
  static std::wstring CurrentStyleName(ITacticalGraphicLayer* layer) {
    ITacticalGraphicStylePtr style;
    ITacticalGraphicStyleCollectionPtr(layer)->TacticalGraphicStyle(-1, &style);
    CComBSTR name;
    if (style) style->get_Name(&name);
    return std::wstring(name.m_str ? name.m_str : L"");
  }

  CComPtr<IFeatureClass> lines;
};

// What a layer holds after loading a stream of a version, in either form.
struct GateCase {
  Form form;
  LONG version;
};

void PrintTo(const GateCase& c, std::ostream* out) {
  PrintTo(c.form, out);
  *out << " version " << c.version;
}

class TacticalLayerGateTest : public TacticalLayerPersistenceTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(TacticalLayerGateTest, ReadsTheItemsOfItsVersion) {
  const auto [form, version] = GetParam();
  const bool variant = form == Form::Variant;
  CComPtr<ITacticalGraphicLayer> layer = NewLayer();
  ASSERT_EQ(S_OK, LoadInto(layer, Stored(Old(version), form), form));

  EXPECT_EQ(L"old layer", NameOf(layer));
  // The stored renderer came back with its own items read to the gates of the layer's version: disabled.
  ICacheRendererCollectionPtr renderers(layer.p);
  LONG count = 0;
  renderers->get_RendererCount(&count);
  // The stored renderer takes the place of those that binding the feature layer loaded, in either form.
  ASSERT_EQ(1, count);
  ICacheRendererPtr stored;
  renderers->Renderer(count - 1, &stored);
  VARIANT_BOOL enabled = VARIANT_TRUE;
  stored->get_IsEnabled(&enabled);
  EXPECT_EQ(VARIANT_FALSE, enabled);

  double textSize = -1;
  layer->get_TextSize(&textSize);
  EXPECT_EQ(!variant || version >= 2000 ? 0.75 : 0.0, textSize);
  VARIANT_BOOL colours = VARIANT_FALSE;
  layer->get_UseAffiliationColor(&colours);
  EXPECT_EQ(!variant || version >= 2001 ? VARIANT_TRUE : VARIANT_FALSE, colours);
  IPropertySetPtr names;
  ICachedGraphicFeatureLayerPtr(layer.p)->get_FieldNameSet(&names);
  EXPECT_EQ(!variant || version >= 2002, static_cast<bool>(names));
  SHORT transparency = -1;
  ILayerEffectsPtr(layer.p)->get_Transparency(&transparency);
  EXPECT_EQ(!variant || version >= 2003 ? 30 : 0, transparency);

  const bool styles = variant ? version >= 9005 : version > 9004;
  LONG styleCount = 0;
  ITacticalGraphicStyleCollectionPtr(layer.p)->get_TacticalGraphicStyleCount(&styleCount);
  EXPECT_EQ(styles ? 2 : 0, styleCount);
  EXPECT_EQ(styles ? L"Beta" : L"Default Font Style", CurrentStyleName(layer));

  const bool globe = variant ? version >= 9006 : version > 9005;
  CComBSTR uid;
  I3DSettingsPtr(layer.p)->get_UID(&uid);
  EXPECT_EQ(globe, std::wstring(uid) == L"0A0B0C0D-0000-4000-8000-000000000001");
  double elevation = 0;
  I3DSettingsPtr(layer.p)->get_DefaultElevationMeters(&elevation);
  EXPECT_EQ(globe ? 1234.0 : 5000.0, elevation);

  double size = -1;
  ICachedGraphicLayer2Ptr(layer.p)->get_Size(&size);
  EXPECT_EQ((variant ? version >= 9008 : version > 9007) ? 0.9 : textSize, size);
  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
  ICachedGraphicLayer2Ptr(layer.p)->get_SymbologyStandard(&standard);
  EXPECT_EQ((variant ? version >= 9009 : version > 9008) ? quolSymbologyStandardAPP6A : quolSymbologyStandard2525B,
            standard);
}

std::string GateName(const ::testing::TestParamInfo<GateCase>& info) {
  return std::string(info.param.form == Form::Variant ? "Variant" : "Bytes") + std::to_string(info.param.version);
}

std::vector<GateCase> GateCases() {
  std::vector<GateCase> cases;
  for (Form form : {Form::Variant, Form::Bytes})
    for (LONG version : {2001, 9000, 9004, 9005, 9006, 9007, 9008, 9009, 9300}) cases.push_back({form, version});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Versions, TacticalLayerGateTest, ::testing::ValuesIn(GateCases()), GateName);

class TacticalLayerFormTest : public TacticalLayerPersistenceTest, public ::testing::WithParamInterface<Form> {};

TEST_P(TacticalLayerFormTest, ARoundTripKeepsTheStoredMembers) {
  const Form form = GetParam();
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  ILayerPtr(layer.p)->put_Name(CComBSTR(L"graphics"));
  ILayerEffectsPtr(layer.p)->put_Transparency(50);
  ICachedGraphicLayer2Ptr(layer.p)->put_Size(1.5);
  ITacticalGraphicStyleCollectionPtr styles(layer.p);
  styles->AddTacticalGraphicStyle(NamedStyle(L"Alpha"), -1);
  styles->AddTacticalGraphicStyle(NamedStyle(L"Beta"), -1);
  styles->put_Current(1);
  I3DSettingsPtr(layer.p)->put_QuolImageSize(256);
  CComBSTR uid;
  I3DSettingsPtr(layer.p)->get_UID(&uid);

  CComPtr<IStream> bytes = datatest::NewMemoryStream();
  ASSERT_EQ(S_OK, SaveFrom(layer, bytes, form));
  datatest::Rewind(bytes);
  CComPtr<ITacticalGraphicLayer> loaded = NewLayer();
  ASSERT_EQ(S_OK, LoadInto(loaded, bytes, form));

  EXPECT_EQ(L"graphics", NameOf(loaded));
  SHORT transparency = 0;
  ILayerEffectsPtr(loaded.p)->get_Transparency(&transparency);
  EXPECT_EQ(50, transparency);
  double size = 0, textSize = 0;
  ICachedGraphicLayer2Ptr(loaded.p)->get_Size(&size);
  loaded->get_TextSize(&textSize);
  EXPECT_EQ(1.5, size);
  EXPECT_EQ(0.5, textSize);
  VARIANT_BOOL colours = VARIANT_FALSE;
  loaded->get_UseAffiliationColor(&colours);
  EXPECT_EQ(VARIANT_TRUE, colours);
  EXPECT_EQ(L"Beta", CurrentStyleName(loaded));
  LONG current = -2;
  ITacticalGraphicStyleCollectionPtr(loaded.p)->get_Current(&current);
  EXPECT_EQ(1, current);
  CComBSTR loadedUid;
  I3DSettingsPtr(loaded.p)->get_UID(&loadedUid);
  EXPECT_EQ(std::wstring(uid), std::wstring(loadedUid));
  LONG imageSize = 0;
  I3DSettingsPtr(loaded.p)->get_QuolImageSize(&imageSize);
  EXPECT_EQ(256, imageSize);
  // Either form holds exactly the stored renderers.
  LONG renderers = 0;
  ICacheRendererCollectionPtr(loaded.p)->get_RendererCount(&renderers);
  EXPECT_EQ(1, renderers);
  // Drawn again from the features, in the current style's colours.
  RECT drawn{};
  EXPECT_GT(Render(Map({loaded}))->CountNot(RGB(255, 255, 255), &drawn), 100);
  EXPECT_NEAR(8 * 20, drawn.right - drawn.left, 10);
}

// A layer saved and opened again, again and again, holds the renderers it was saved with, and once opened saves
// the same bytes each time (the byte form kept the stored renderers beside those binding loaded: 2, 4, 8).
TEST_P(TacticalLayerFormTest, SavedAndOpenedAgainItKeepsItsRenderers) {
  const Form form = GetParam();
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  LONG first = 0;
  ICacheRendererCollectionPtr(layer.p)->get_RendererCount(&first);
  ASSERT_GT(first, 0);
  std::vector<uint8_t> saved;
  for (int cycle = 0; cycle < 4; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    CComPtr<IStream> bytes = datatest::NewMemoryStream();
    ASSERT_EQ(S_OK, SaveFrom(layer, bytes, form));
    const std::vector<uint8_t> again = datatest::StreamBytes(bytes);
    if (cycle > 1) {
      EXPECT_EQ(saved, again);
    }
    saved = again;
    datatest::Rewind(bytes);
    layer = NewLayer();
    ASSERT_EQ(S_OK, LoadInto(layer, bytes, form));
    LONG renderers = 0;
    ICacheRendererCollectionPtr(layer.p)->get_RendererCount(&renderers);
    EXPECT_EQ(first, renderers);
  }
}

TEST_P(TacticalLayerFormTest, AStoredRendererOfAnUnknownClassIsLeftOut) {
  const Form form = GetParam();
  OldLayer old = Old(9300);
  old.renderers.insert(old.renderers.begin(), OldRendererData::Make(CLSID_Unregistered, 9300, VARIANT_TRUE, 1));
  CComPtr<ITacticalGraphicLayer> layer = NewLayer();
  ASSERT_EQ(S_OK, LoadInto(layer, Stored(old, form), form));
  LONG renderers = 0;
  ICacheRendererCollectionPtr(layer.p)->get_RendererCount(&renderers);
  EXPECT_EQ(1, renderers);
  // Everything after the unknown renderer is read where it stands.
  EXPECT_EQ(L"Beta", CurrentStyleName(layer));
  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
  ICachedGraphicLayer2Ptr(layer.p)->get_SymbologyStandard(&standard);
  EXPECT_EQ(quolSymbologyStandardAPP6A, standard);
}

// A layer stored without renderers, or with only one of a class not registered here, holds those that binding
// its feature layer loaded, in either form, and saved and opened again keeps them and saves the same bytes (the
// variant form cleared them: such a layer saved no renderer, and the saved layer opened with those of binding).
TEST_P(TacticalLayerFormTest, WithoutAStoredRendererItKeepsThoseOfBinding) {
  const Form form = GetParam();
  for (bool unknown : {false, true}) {
    SCOPED_TRACE(unknown ? "a renderer of an unknown class" : "no renderer");
    OldLayer old = Old(9300);
    old.renderers.clear();
    if (unknown) old.renderers.push_back(OldRendererData::Make(CLSID_Unregistered, 9300, VARIANT_TRUE, 1));
    CComPtr<ITacticalGraphicLayer> layer = NewLayer();
    ASSERT_EQ(S_OK, LoadInto(layer, Stored(old, form), form));
    LONG opened = 0;
    ICacheRendererCollectionPtr(layer.p)->get_RendererCount(&opened);
    EXPECT_GT(opened, 0);
    CComPtr<IStream> saved = datatest::NewMemoryStream();
    ASSERT_EQ(S_OK, SaveFrom(layer, saved, form));
    datatest::Rewind(saved);
    CComPtr<ITacticalGraphicLayer> again = NewLayer();
    ASSERT_EQ(S_OK, LoadInto(again, saved, form));
    LONG reopened = 0;
    ICacheRendererCollectionPtr(again.p)->get_RendererCount(&reopened);
    EXPECT_EQ(opened, reopened);
    CComPtr<IStream> savedAgain = datatest::NewMemoryStream();
    ASSERT_EQ(S_OK, SaveFrom(again, savedAgain, form));
    EXPECT_EQ(datatest::StreamBytes(saved), datatest::StreamBytes(savedAgain));
  }
}

// A layer stored with an empty UID has one of its own, which a save and a load in the byte form keep (where a
// missing one leaves the layer its own, an empty one was saved as missing and came back as another).
TEST_P(TacticalLayerFormTest, ALayerStoredWithAnEmptyUidHasOneThatItsByteFormKeeps) {
  const Form form = GetParam();
  auto uidOf = [](ITacticalGraphicLayer* layer) {
    CComBSTR uid;
    I3DSettingsPtr(layer)->get_UID(&uid);
    return std::wstring(uid.m_str ? uid.m_str : L"");
  };
  OldLayer old = Old(9300);
  old.uid.clear();
  CComPtr<ITacticalGraphicLayer> layer = NewLayer();
  ASSERT_EQ(S_OK, LoadInto(layer, Stored(old, form), form));
  const std::wstring uid = uidOf(layer);
  EXPECT_EQ(36u, uid.size()) << "\"" << std::string(uid.begin(), uid.end()) << "\"";
  CComPtr<IStream> saved = datatest::NewMemoryStream();
  ASSERT_EQ(S_OK, SaveFrom(layer, saved, Form::Bytes));
  datatest::Rewind(saved);
  CComPtr<ITacticalGraphicLayer> again = NewLayer();
  ASSERT_EQ(S_OK, LoadInto(again, saved, Form::Bytes));
  EXPECT_EQ(uid, uidOf(again));
}

TEST_P(TacticalLayerFormTest, ANewerOrDamagedStreamIsRefused) {
  const Form form = GetParam();
  CComPtr<ITacticalGraphicLayer> layer = NewLayer();
  ILayerPtr(layer.p)->put_Name(CComBSTR(L"kept"));
  OldLayer newer = Old(9301);
  EXPECT_EQ(E_FAIL, LoadInto(layer, Stored(newer, form), form));
  EXPECT_EQ(L"kept", NameOf(layer));

  // Every shorter piece of a good stream fails to load, none crashes or succeeds.
  const std::vector<uint8_t> whole = datatest::StreamBytes(Stored(Old(9300), form));
  for (size_t length : {size_t{0}, size_t{3}, whole.size() / 4, whole.size() / 2, whole.size() - 1}) {
    CComPtr<ITacticalGraphicLayer> damaged = NewLayer();
    std::vector<uint8_t> piece(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_TRUE(FAILED(LoadInto(damaged, datatest::StreamOf(piece), form))) << length;
  }
}

// The 3D libraries unregistered for the life of the object, registered again after.
class Without3DLibraries {
 public:
  Without3DLibraries() {
    for (const char* library : kLibraries)
      EXPECT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath(library), false)) << library;
  }
  ~Without3DLibraries() {
    for (const char* library : kLibraries)
      EXPECT_EQ(S_OK, testsupport::RegisterLibrary(testsupport::LibraryPath(library))) << library;
  }

 private:
  static constexpr const char* kLibraries[] = {"quolddd.so", "halvocore.so"};
};

std::wstring ThreadErrorText() {
  CComPtr<IErrorInfo> info;
  CComBSTR text;
  if (GetErrorInfo(0, &info) == S_OK && info) info->GetDescription(&text);
  return std::wstring(text.m_str ? text.m_str : L"");
}

// A layer of a 2D map saved or opened, alone or in a map document, where the 3D libraries are not registered:
// the variant form holds no bridge settings without a globe and needs none of their classes; the byte form
// always holds them, and its failure names what is missing instead of leaving an earlier call's message.
TEST_P(TacticalLayerFormTest, WithoutThe3DLibrariesA2DLayerIsSavedOrTheMissingLibraryNamed) {
  const Form form = GetParam();
  testsupport::UseSharedRegistry({"halvocore.so"});
  CComPtr<ITacticalGraphicLayer> layer = Layer(lines);
  ILayerPtr(layer.p)->put_Name(CComBSTR(L"graphics"));
  CComPtr<IStream> storedWith3D = datatest::NewMemoryStream();
  ASSERT_EQ(S_OK, SaveFrom(layer, storedWith3D, form));
  datatest::Rewind(storedWith3D);

  Without3DLibraries unregistered;
  platform::ReportErrorText(L"", IID_NULL, E_FAIL, L"an earlier call's message");
  CComPtr<IStream> saved = datatest::NewMemoryStream();
  const HRESULT savedHr = SaveFrom(layer, saved, form);
  const std::wstring savedText = ThreadErrorText();
  platform::ReportErrorText(L"", IID_NULL, E_FAIL, L"an earlier call's message");
  CComPtr<ITacticalGraphicLayer> opened = NewLayer();
  const HRESULT openedHr = LoadInto(opened, storedWith3D, form);
  const std::wstring openedText = ThreadErrorText();
  // The map document writes its layers in the same form.
  CComPtr<IMapDocument> document = Create<IMapDocument>(CLSID_MapDocument);
  document->putref_Map(Map({layer}));
  document->put_LayerForm(form == Form::Variant ? vexoLayerAsVariantItem : vexoLayerAsObjectRecord);
  platform::ReportErrorText(L"", IID_NULL, E_FAIL, L"an earlier call's message");
  const HRESULT documentHr = document->Save(CComBSTR((folder->Path() / "map.qmd").wstring().c_str()));
  const std::wstring documentText = ThreadErrorText();
  if (form == Form::Variant) {
    EXPECT_EQ(S_OK, savedHr);
    EXPECT_EQ(S_OK, openedHr);
    EXPECT_EQ(L"graphics", NameOf(opened));
    EXPECT_EQ(S_OK, documentHr);
    return;
  }
  EXPECT_EQ(REGDB_E_CLASSNOTREG, savedHr);
  EXPECT_EQ(REGDB_E_CLASSNOTREG, openedHr);
  EXPECT_EQ(REGDB_E_CLASSNOTREG, documentHr);
  for (const std::wstring& text : {savedText, openedText, documentText}) {
    EXPECT_NE(std::wstring::npos, text.find(L"OrvelSettings of quolddd.so")) << text;
    EXPECT_NE(std::wstring::npos, text.find(L"quolreg quolddd.so halvocore.so")) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, TacticalLayerFormTest, ::testing::Values(Form::Variant, Form::Bytes),
                         [](const ::testing::TestParamInfo<Form>& info) {
                           return std::string(info.param == Form::Variant ? "Variant" : "Bytes");
                         });

TEST_F(TacticalLayerPersistenceTest, RenderersNamedByOlderReleasesAreMadeUnderTheirPresentName) {
  for (const wchar_t* name : {L"quolTacticalRenderers.Points2525B", L"QuolTacticalRenderers2.Points2525B",
                              L"vexoMarvenn.Points2525B"}) {
    OldLayer old = Old(2001);
    old.rendererClassName = name;
    CComPtr<ITacticalGraphicLayer> layer = NewLayer();
    ASSERT_EQ(S_OK, LoadInto(layer, Stored(old, Form::Variant), Form::Variant)) << name;
    ICacheRendererPtr renderer;
    ICacheRendererCollectionPtr(layer.p)->Renderer(0, &renderer);
    EXPECT_TRUE(IPoints2525BPtr(renderer)) << name;
  }
  OldLayer unknown = Old(2001);
  unknown.rendererClassName = L"quolTacticalRenderers.NoSuchRenderer";
  EXPECT_EQ(E_POINTER, LoadInto(NewLayer(), Stored(unknown, Form::Variant), Form::Variant));
}

// A saved map document of tactical-graphic layers, drawn again by a fresh process.

constexpr const char* kDocumentVariable = "QUOL_TGLAYER_DOCUMENT";
constexpr const char* kPixelsVariable = "QUOL_TGLAYER_PIXELS";

std::vector<COLORREF> PixelsOf(const testsupport::TestDisplay& display) {
  std::vector<COLORREF> pixels;
  for (LONG y = 0; y < display.Height(); ++y)
    for (LONG x = 0; x < display.Width(); ++x) pixels.push_back(display.Pixel(x, y));
  return pixels;
}

// Run by the fresh process only: opens the document and writes the pixels of its map.
TEST_F(TacticalLayerPersistenceTest, FreshProcessDrawsTheSavedDocument) {
  const char* document = std::getenv(kDocumentVariable);
  const char* output = std::getenv(kPixelsVariable);
  if (!document || !output) GTEST_SKIP() << "drawn only in the fresh process of SavedDocumentsDrawAlikeInAFreshProcess";
  CComPtr<IMapDocument> opened = Create<IMapDocument>(CLSID_MapDocument);
  ASSERT_EQ(S_OK, opened->Open(CComBSTR(std::filesystem::path(document).wstring().c_str())));
  CComPtr<IHostMap> map;
  opened->get_Map(&map);
  const std::vector<COLORREF> pixels = PixelsOf(*Render(map));
  std::ofstream(output, std::ios::binary)
      .write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * sizeof(COLORREF)));
}

TEST_F(TacticalLayerPersistenceTest, SavedDocumentsDrawAlikeInAFreshProcess) {
  CComPtr<IFeatureClass> points = Graphics(vexoGeometryPoint, {{PointAt(2, 2), L"GFGPDPO-------X"}});
  CComPtr<IFeatureClass> areas = Graphics(vexoGeometryPolygon, {{SquareAt(7, 2, 1.5), L"GHGPGAA-------X"}});
  CComPtr<IFeatureClass> more = Graphics(vexoGeometryPolyline, {{LineOf(1, 5, 9, 5), L"GFGPGLB-------X"}});
  CComPtr<ITacticalGraphicLayer> transparent = Layer(more);
  ILayerEffectsPtr(transparent.p)->put_Transparency(40);
  CComPtr<IHostMap> map = Map({Layer(points), Layer(lines), Layer(areas), transparent});
  const std::vector<COLORREF> expected = PixelsOf(*Render(map));

  for (vexoLayerPersistForm form : {vexoLayerAsObjectRecord, vexoLayerAsVariantItem}) {
    CComPtr<IMapDocument> document = Create<IMapDocument>(CLSID_MapDocument);
    document->putref_Map(map);
    document->put_LayerForm(form);
    const std::filesystem::path path = folder->Path() / ("map" + std::to_string(form) + ".qmd");
    const std::filesystem::path output = folder->Path() / ("pixels" + std::to_string(form));
    ASSERT_EQ(S_OK, document->Save(CComBSTR(path.wstring().c_str())));
    setenv(kDocumentVariable, path.c_str(), 1);
    setenv(kPixelsVariable, output.c_str(), 1);
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() +
                                " --gtest_filter=*FreshProcessDrawsTheSavedDocument >" +
                                (folder->Path() / "child.log").string() + " 2>&1";
    const int status = std::system(command.c_str());
    unsetenv(kDocumentVariable);
    unsetenv(kPixelsVariable);
    ASSERT_EQ(0, status) << std::ifstream(folder->Path() / "child.log").rdbuf();
    std::vector<COLORREF> drawn(expected.size());
    std::ifstream(output, std::ios::binary)
        .read(reinterpret_cast<char*>(drawn.data()), static_cast<std::streamsize>(drawn.size() * sizeof(COLORREF)));
    EXPECT_TRUE(drawn == expected) << "form " << form;
  }
}

}  // namespace
}  // namespace tglayertest
