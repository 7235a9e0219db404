// Variant streams of older releases, written item by item: a 9005 stream ends after the display list's items
// and names its leader style by an old ProgID; a 9006 stream carries the 3D bridge's settings without a flag,
// which a process without a globe reads past. After the load the stream stands right after the layer.
#include "tests/core/layers/LayerTestSupport.h"

#include "tests/host/data/DataTestSupport.h"
#include "typelib/BridgeClassIds.h"

namespace layertest {
namespace {

constexpr LONG kAfterLayer = 4242;

class LayerOlderStreamsTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    Register({"quolddd.so"});
  }

  void NewStream() {
    bytes = datatest::NewMemoryStream();
    items = Create<IVariantStream>(CLSID_VariantStream);
    CComQIPtr<IVariantStreamIO>(items)->putref_Stream(bytes);
  }

  void Put(const CComVariant& item) { ASSERT_EQ(S_OK, items->Write(item)); }
  void PutObject(IUnknown* object) {
    CComVariant item;
    item.vt = VT_UNKNOWN;
    item.punkVal = object;
    if (object) object->AddRef();
    Put(item);
  }
  void PutOwnItems(IUnknown* object) { ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(object)->Save(items)); }

  // Items 1 to 35 of a layer stream of the version, its leader style given by `leaderStyleName` followed by
  // that style's own items, or with `leaderStyle` as an object item.
  void PutLayerUpToDisplayList(SHORT version, const wchar_t* leaderStyleName, IUnknown* leaderStyle = nullptr) {
    Put(CComVariant(version));
    Put(CComVariant(L"Old units"));
    Put(CComVariant(0.0));
    Put(CComVariant(0.0));
    Put(CComVariant(VARIANT_TRUE, VT_BOOL));
    Put(CComVariant(VARIANT_FALSE, VT_BOOL));
    Put(CComVariant(VARIANT_FALSE, VT_BOOL));
    Put(CComVariant(LONG{0}));
    PutObject(nullptr);           // no feature layer
    Put(CComVariant(LONG{0}));    // no renderers
    Put(CComVariant(7.5));        // size
    Put(CComVariant(VARIANT_FALSE, VT_BOOL));
    Put(CComVariant(VARIANT_FALSE, VT_BOOL));  // callouts
    Put(CComVariant(VARIANT_TRUE, VT_BOOL));   // stacking
    Put(CComVariant(LONG{0}));                 // no stacking rules
    Put(CComVariant(1.0));
    Put(CComVariant(VARIANT_FALSE, VT_BOOL));
    PutObject(nullptr);
    Put(CComVariant(VARIANT_FALSE, VT_BOOL));  // leadering
    Put(CComVariant(LONG{0}));                 // no leadering rules
    if (leaderStyle) {
      PutObject(leaderStyle);
    } else {
      Put(CComVariant(leaderStyleName));
      PutOwnItems(Create<IUnknown>(CLSID_DogLegLeaderStyle));
    }
    Put(CComVariant(1.0));
    Put(CComVariant(VARIANT_FALSE, VT_BOOL));
    PutObject(nullptr);
    Put(CComVariant(LONG{1}));                 // one style
    CComPtr<IFEGraphicStyle> style = Create<IFEGraphicStyle>(CLSID_FEGraphicStyle);
    style->put_Name(CComBSTR(L"Old style"));
    PutObject(style);
    Put(CComVariant(L"Old style"));
    Put(CComVariant(VARIANT_TRUE, VT_BOOL));
    PutObject(nullptr);
    PutObject(nullptr);
    Put(CComVariant(VARIANT_FALSE, VT_BOOL));
    Put(CComVariant(LONG{0}));                 // no scale filters
    PutObject(nullptr);                        // field-name set
    Put(CComVariant(SHORT{255}));
    Put(CComVariant(LONG{0}));                 // no extensions
    PutOwnItems(Create<IUnknown>(CLSID_ForceElementDisplayList));
  }

  // A whole 9006 layer stream with the UID item given, its 3D items after it, elevation 1234.
  void Put9006Layer(const CComVariant& uid) {
    PutLayerUpToDisplayList(9006, L"QuolCore2.DogLegLeaderStyle");
    Put(uid);
    Put(CComVariant(LONG{quol3DDisplayBoth}));
    Put(CComVariant(1234.0));
    Put(CComVariant(LONG{64}));
    Put(CComVariant(VARIANT_FALSE, VT_BOOL));
    Put(CComVariant(VARIANT_FALSE, VT_BOOL));
    PutObject(nullptr);
    // At 9006 the settings' items follow without a flag.
    PutOwnItems(Create<IUnknown>(CLSID_OrvelSettings));
  }

  // Loads the stream written so far into a new layer of the class; the item after the layer is the marker.
  CComPtr<ILayer> LoadAndCheckTheMarker(REFCLSID clsid) {
    Put(CComVariant(kAfterLayer));
    datatest::Rewind(bytes);
    CComPtr<ILayer> layer = Create<ILayer>(clsid);
    EXPECT_EQ(S_OK, CComQIPtr<IPersistVariant>(layer)->Load(items)) << gdbtest::TakeErrorText();
    CComVariant next;
    EXPECT_EQ(S_OK, items->Read(&next));
    EXPECT_EQ(VT_I4, next.vt);
    EXPECT_EQ(kAfterLayer, next.lVal);
    return layer;
  }

  CComPtr<IStream> bytes;
  CComPtr<IVariantStream> items;
};

TEST_F(LayerOlderStreamsTest, A9005StreamEndsAfterTheDisplayListAndReadsAnOldLeaderStyleName) {
  for (const CLSID* clsid : {&CLSID_ForceElementFeatureLayer, &CLSID_ForceElementLayer}) {
    NewStream();
    PutLayerUpToDisplayList(9005, L"quolCore.DogLegLeaderStyle");
    CComPtr<ILayer> layer = LoadAndCheckTheMarker(*clsid);
    CComBSTR name;
    layer->get_Name(&name);
    EXPECT_EQ(L"Old units", std::wstring(name.View()));
    CComPtr<IForceElementDisplayList> list;
    CComQIPtr<IForceElementLayer>(layer)->get_DisplayList(&list);
    CComPtr<IGraphicLeaderStyle> style;
    CComQIPtr<ILeaderingProperties>(list)->get_LeaderStyle(&style);
    CLSID styleClass{};
    CComQIPtr<IClassID>(style)->GetCLSID(&styleClass);
    EXPECT_EQ(CLSID_DogLegLeaderStyle, styleClass) << "\"quolCore.\" read as the current prefix";
    double size = 0;
    CComQIPtr<IForceElementLayer>(layer)->get_Size(&size);
    EXPECT_EQ(7.5, size);
    // The 3D items are newer than the stream: the layer keeps its own.
    double elevation = 0;
    CComQIPtr<I3DSettings>(layer)->get_DefaultElevationMeters(&elevation);
    EXPECT_EQ(5000.0, elevation);
  }
}

TEST_F(LayerOlderStreamsTest, A9006StreamsBridgeSettingsAreReadPastWithoutAGlobe) {
  for (const CLSID* clsid : {&CLSID_ForceElementFeatureLayer, &CLSID_ForceElementLayer}) {
    NewStream();
    Put9006Layer(CComVariant(L"0A6A49B7-6C7E-4FD4-8E86-0C3AE1B1E0D1"));
    CComPtr<ILayer> layer = LoadAndCheckTheMarker(*clsid);
    double elevation = 0;
    CComQIPtr<I3DSettings>(layer)->get_DefaultElevationMeters(&elevation);
    EXPECT_EQ(1234.0, elevation);
  }
}

// An object of another class where the leader style stands leaves the layer its own, as a missing one does,
// so that the layer saves and loads to the same items (it had none, and loaded again had its own).
TEST_F(LayerOlderStreamsTest, ALeaderStyleOfAnotherClassLeavesTheLayersOwn) {
  auto leaderStyleClass = [this](IUnknown* layer) {
    CComPtr<IForceElementDisplayList> list;
    CComQIPtr<IForceElementLayer>(layer)->get_DisplayList(&list);
    CComPtr<IGraphicLeaderStyle> style;
    CComQIPtr<ILeaderingProperties>(list)->get_LeaderStyle(&style);
    CLSID styleClass{};
    if (style) CComQIPtr<IClassID>(style)->GetCLSID(&styleClass);
    return styleClass;
  };
  auto saved = [this](IUnknown* layer) {
    CComPtr<IStream> bytes = datatest::NewMemoryStream();
    CComPtr<IVariantStream> items = Create<IVariantStream>(CLSID_VariantStream);
    CComQIPtr<IVariantStreamIO>(items)->putref_Stream(bytes);
    EXPECT_EQ(S_OK, CComQIPtr<IPersistVariant>(layer)->Save(items));
    return bytes;
  };
  for (const CLSID* clsid : {&CLSID_ForceElementFeatureLayer, &CLSID_ForceElementLayer}) {
    NewStream();
    PutLayerUpToDisplayList(9005, nullptr, Create<IUnknown>(CLSID_SimpleFillSymbol));
    CComPtr<ILayer> layer = LoadAndCheckTheMarker(*clsid);
    EXPECT_EQ(leaderStyleClass(Create<IUnknown>(*clsid)), leaderStyleClass(layer));
    CComPtr<IStream> once = saved(layer);
    datatest::Rewind(once);
    CComPtr<ILayer> again = Create<ILayer>(*clsid);
    CComPtr<IVariantStream> items = Create<IVariantStream>(CLSID_VariantStream);
    CComQIPtr<IVariantStreamIO>(items)->putref_Stream(once);
    ASSERT_EQ(S_OK, CComQIPtr<IPersistVariant>(again)->Load(items)) << gdbtest::TakeErrorText();
    EXPECT_EQ(datatest::StreamBytes(once), datatest::StreamBytes(saved(again)));
  }
}

// A stream whose UID is missing or empty gives the layer one of its own, which the byte form, where a missing
// one leaves the layer its own, carries through a save and a load unchanged.
TEST_F(LayerOlderStreamsTest, ALayerLoadedWithoutAUidHasOneThatItsByteFormKeeps) {
  auto uidOf = [](IUnknown* layer) {
    CComBSTR uid;
    CComQIPtr<I3DSettings>(layer)->get_UID(&uid);
    return std::wstring(uid.m_str ? uid.m_str : L"");
  };
  const struct {
    const char* name;
    CComVariant uid;
  } cases[] = {{"no text", CComVariant()}, {"an empty text", CComVariant(L"")}};
  for (const CLSID* clsid : {&CLSID_ForceElementFeatureLayer, &CLSID_ForceElementLayer}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      NewStream();
      Put9006Layer(c.uid);
      CComPtr<ILayer> layer = LoadAndCheckTheMarker(*clsid);
      const std::wstring uid = uidOf(layer);
      EXPECT_EQ(36u, uid.size()) << "\"" << std::string(uid.begin(), uid.end()) << "\"";
      CComPtr<IStream> saved = datatest::NewMemoryStream();
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(layer)->Save(saved, TRUE));
      datatest::Rewind(saved);
      CComPtr<ILayer> reloaded = Create<ILayer>(*clsid);
      ASSERT_EQ(S_OK, CComQIPtr<IPersistStream>(reloaded)->Load(saved)) << gdbtest::TakeErrorText();
      EXPECT_EQ(uid, uidOf(reloaded));
    }
  }
}

}  // namespace
}  // namespace layertest
