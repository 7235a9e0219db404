// The globe's scene: its layers as a basic map and a scene, group layers, the contents events, and the
// globe's layer properties that every layer of the scene carries while it is there.
#include <string>
#include <vector>

#include "host/carto/CartoClassIds.h"
#include "platform/ConnectionPoints.h"
#include "tests/host/globe/GlobeTestSupport.h"

namespace globetest {
namespace {

// Records the contents events of a scene.
class ContentsSink : public IActiveViewEvents {
 public:
  // Only IUnknown and the events interface are answered; any other request nulls the out pointer
  // and fails, as COM expects. No AddRef is needed on success because the counts below are
  // constants.
  STDMETHOD(QueryInterface)(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IActiveViewEvents) {
      *object = static_cast<IActiveViewEvents*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The counts are fixed because the sink lives on a test's stack: no Release may delete it, so
  // the connection has to be ended before the sink goes out of scope.
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(ContentsChanged)() override { return Note("ContentsChanged"); }
  STDMETHOD(ContentsCleared)() override { return Note("ContentsCleared"); }
  STDMETHOD(ItemAdded)(VARIANT item) override { return Note("ItemAdded " + Name(item)); }
  STDMETHOD(ItemDeleted)(VARIANT item) override { return Note("ItemDeleted " + Name(item)); }
  STDMETHOD(ItemReordered)(VARIANT item, LONG toIndex) override {
    return Note("ItemReordered " + Name(item) + " " + std::to_string(toIndex));
  }
  STDMETHOD(SelectionChanged)() override { return Note("SelectionChanged"); }
  // A null view is recorded under a different text, so it breaks the comparison of calls instead
  // of passing unnoticed.
  STDMETHOD(ViewRefreshed)(IActiveView* view, vexoViewDrawPhase, VARIANT, IEnvelope*) override {
    return Note(view ? "ViewRefreshed" : "ViewRefreshed without view");
  }
  STDMETHOD(AfterDraw)(IDisplay*, vexoViewDrawPhase) override { return Note("AfterDraw"); }
  STDMETHOD(AfterItemDraw)(SHORT, IDisplay*, vexoDrawPhase) override { return Note("AfterItemDraw"); }
  STDMETHOD(FocusMapChanged)() override { return Note("FocusMapChanged"); }
  STDMETHOD(SpatialReferenceChanged)() override { return Note("SpatialReferenceChanged"); }

  std::vector<std::string> calls;

 private:
  // Every event ends here and answers S_OK, so the order of the strings in calls is the order in
  // which the scene fired.
  HRESULT Note(std::string call) {
    calls.push_back(std::move(call));
    return S_OK;
  }
  // Gives "?" for a variant that is not VT_UNKNOWN, an object without ILayer or a null name, so a
  // wrong payload shows up in the expected list. Each wide character is cut to one char, which is
  // enough for the ASCII names used here.
  static std::string Name(const VARIANT& item) {
    CComQIPtr<ILayer> layer(item.vt == VT_UNKNOWN ? item.punkVal : nullptr);
    CComBSTR name;
    if (layer) layer->get_Name(&name);
    return name ? std::string(name.m_str, name.m_str + name.Length()) : "?";
  }
};

class GlobeSceneTest : public GlobeTest {
 protected:
  // The points are made after the base set-up, which registers the libraries and creates the
  // display.
  void SetUp() override {
    GlobeTest::SetUp();
    points = MakePoints({{10, 10, L"a"}});
  }
  // All layers made here share the one feature class; they differ in identity and name, which is
  // what the event and order tests compare.
  CComPtr<ILayer> NamedLayer(const wchar_t* name) {
    CComPtr<IGeoFeatureLayer> layer = MakeLayer(points, RGB(0, 200, 0));
    layer->put_Name(CComBSTR(name));
    return CComPtr<ILayer>(layer);
  }
  // The returned cookie is what Unadvise needs later; it stays 0 when the connection fails.
  DWORD Advise(ContentsSink& sink) {
    CComQIPtr<IConnectionPointContainer> container(scene);
    CComPtr<IConnectionPoint> point;
    EXPECT_EQ(S_OK, container->FindConnectionPoint(IID_IActiveViewEvents, &point));
    DWORD cookie = 0;
    EXPECT_EQ(S_OK, point->Advise(static_cast<IActiveViewEvents*>(&sink), &cookie));
    return cookie;
  }
  void Unadvise(DWORD cookie) {
    CComQIPtr<IConnectionPointContainer> container(scene);
    CComPtr<IConnectionPoint> point;
    container->FindConnectionPoint(IID_IActiveViewEvents, &point);
    point->Unadvise(cookie);
  }
  // The globe display a layer finds among its extensions (null when none).
  CComPtr<IGlobeDisplay> GlobeOf(ILayer* layer) {
    CComQIPtr<ILayerExtensions> extensions(layer);
    LONG count = 0;
    extensions->get_ExtensionCount(&count);
    for (LONG i = 0; i < count; ++i) {
      CComPtr<IUnknown> extension;
      extensions->get_Extension(i, &extension);
      CComPtr<IGlobeDisplay> found;
      // Extensions of another kind are passed over, and so are globe properties that answer a null
      // display: the search goes on to the next extension.
      if (CComQIPtr<IGlobeLayerProperties> properties{extension}) properties->get_GlobeDisplay(&found);
      if (found) return found;
    }
    return nullptr;
  }
  LONG ExtensionCount(ILayer* layer) {
    LONG count = 0;
    CComQIPtr<ILayerExtensions>(layer)->get_ExtensionCount(&count);
    return count;
  }

  CComPtr<IFeatureClass> points;
};

TEST_F(GlobeSceneTest, TheContentsEventsTellOfAddingReorderingDeletingAndClearing) {
  ContentsSink sink;
  DWORD cookie = Advise(sink);
  CComPtr<ILayer> roads = NamedLayer(L"roads"), towns = NamedLayer(L"towns");
  ASSERT_EQ(S_OK, scene->AddLayer(roads));
  ASSERT_EQ(S_OK, scene->AddLayer(towns));
  // Towns was added last and stands at 0, with roads at 1, so this move really changes the order.
  ASSERT_EQ(S_OK, CComQIPtr<IHostMap>(scene)->MoveLayer(roads, 0));
  ASSERT_EQ(S_OK, scene->DeleteLayer(towns));
  // Towns goes back in so that two layers are present when the scene is cleared.
  ASSERT_EQ(S_OK, scene->AddLayer(towns));
  ASSERT_EQ(S_OK, scene->ClearLayers());
  // Adding, moving and deleting each give an item event followed by ContentsChanged. Clearing
  // gives ContentsCleared alone, with no ItemDeleted for the two layers and no ContentsChanged.
  EXPECT_EQ((std::vector<std::string>{"ItemAdded roads", "ContentsChanged", "ItemAdded towns", "ContentsChanged",
                                      "ItemReordered roads 0", "ContentsChanged", "ItemDeleted towns",
                                      "ContentsChanged", "ItemAdded towns", "ContentsChanged", "ContentsCleared"}),
            sink.calls);
  sink.calls.clear();
  CComQIPtr<IHostMap>(scene)->Refresh();
  // Both events must have arrived by the time Refresh returns, the drawing first, and with a view
  // that is not null.
  EXPECT_EQ((std::vector<std::string>{"AfterDraw", "ViewRefreshed"}), sink.calls);
  Unadvise(cookie);
}

TEST_F(GlobeSceneTest, TheSceneIsABasicMapWithItsLayersOnTopFirst) {
  CComPtr<ILayer> roads = NamedLayer(L"roads"), towns = NamedLayer(L"towns");
  scene->AddLayer(roads);
  scene->AddLayer(towns);
  CComQIPtr<IBasicMap> map(scene);
  LONG count = 0;
  ASSERT_EQ(S_OK, map->get_LayerCount(&count));
  EXPECT_EQ(2, count);
  CComPtr<ILayer> top;
  ASSERT_EQ(S_OK, map->get_Layer(0, &top));
  // A new layer goes in at index 0, so towns, added second, is on top and roads has moved to 1.
  EXPECT_TRUE(top.IsEqualObject(towns));
  CComPtr<ILayer> none;
  // With two layers the valid indexes are 0 and 1; 2 is the first one past the end.
  EXPECT_EQ(E_INVALIDARG, map->get_Layer(2, &none));
  // The globe of the display is its scene.
  CComPtr<IGlobe> globe;
  ASSERT_EQ(S_OK, display->get_Globe(&globe));
  // IsEqualObject compares the IUnknown identity, so a globe pointer and a scene pointer match
  // when one object stands behind both.
  EXPECT_TRUE(CComPtr<IUnknown>(globe).IsEqualObject(scene));
  CComPtr<IGlobeDisplay> shown;
  globe->get_GlobeDisplay(&shown);
  EXPECT_TRUE(shown.IsEqualObject(display));
}

TEST_F(GlobeSceneTest, EveryLayerOfTheSceneCarriesTheGlobesPropertiesWhileItIsThere) {
  CComPtr<ILayer> roads = NamedLayer(L"roads"), inner = NamedLayer(L"inner");
  CComPtr<ILayer> group = Create<ILayer>(CLSID_GroupLayer);
  ASSERT_EQ(S_OK, CComQIPtr<IGroupLayer>(group)->Add(inner));
  // A layer can be in a group only once; the second Add is refused.
  EXPECT_EQ(E_INVALIDARG, CComQIPtr<IGroupLayer>(group)->Add(inner)) << "held already";
  EXPECT_EQ(nullptr, GlobeOf(roads).p);
  ASSERT_EQ(S_OK, scene->AddLayer(roads));
  ASSERT_EQ(S_OK, scene->AddLayer(group));
  EXPECT_TRUE(GlobeOf(roads).IsEqualObject(display));
  // Only the group was added to the scene, so the properties must have been handed down to its
  // member.
  EXPECT_TRUE(GlobeOf(inner).IsEqualObject(display)) << "a group's member";
  CComPtr<ILayer> member;
  ASSERT_EQ(S_OK, CComQIPtr<ICompositeLayer>(group)->get_Layer(0, &member));
  EXPECT_TRUE(member.IsEqualObject(inner));

  ASSERT_EQ(S_OK, scene->DeleteLayer(roads));
  // Counting the extensions is stricter than looking for a display: the properties must be taken
  // off the layer, not merely emptied.
  EXPECT_EQ(0, ExtensionCount(roads));
  EXPECT_TRUE(GlobeOf(inner).IsEqualObject(display));
  ASSERT_EQ(S_OK, scene->ClearLayers());
  // Clearing reaches into groups as well, down to the member that was never added to the scene
  // itself.
  EXPECT_EQ(0, ExtensionCount(inner));
}

TEST_F(GlobeSceneTest, PropertiesKeptPastTheDisplayAnswerNoDisplay) {
  CComPtr<ILayer> roads = NamedLayer(L"roads");
  scene->AddLayer(roads);
  CComPtr<IUnknown> extension;
  ASSERT_EQ(S_OK, CComQIPtr<ILayerExtensions>(roads)->get_Extension(0, &extension));
  CComQIPtr<IGlobeLayerProperties> properties(extension);
  // The scene outlives the display here: the test holds it.
  display.Release();
  // These pointers were all obtained through the display, so they are dropped too in order to let
  // it go. TearDown releases them again, which does nothing on an empty CComPtr.
  viewUtil.Release();
  globeCamera.Release();
  camera.Release();
  frame.Release();
  viewer.Release();
  CComPtr<IGlobeDisplay> left;
  // The call succeeds with a null result, so a caller has to test the pointer and not just the
  // HRESULT. It also shows that the properties do not keep the display alive.
  EXPECT_EQ(S_OK, properties->get_GlobeDisplay(&left));
  EXPECT_EQ(nullptr, left.p);
  // The layer has lost its extension along with the display; the properties object survives only
  // through the references held by this test.
  EXPECT_EQ(0, ExtensionCount(roads));
}

TEST_F(GlobeSceneTest, AGroupLayerDrawsItsVisibleMembersOnTheGlobe) {
  // The second point lies well away from the first, so each pixel read below speaks for one layer
  // only.
  CComPtr<IFeatureClass> far = MakePoints({{-20, 5, L"b"}}, L"far");
  CComPtr<IGeoFeatureLayer> shown = MakeLayer(points, RGB(0, 200, 0), 20);
  CComPtr<IGeoFeatureLayer> hidden = MakeLayer(far, RGB(200, 0, 200), 20);
  hidden->put_Visible(VARIANT_FALSE);
  CComPtr<ILayer> group = Create<ILayer>(CLSID_GroupLayer);
  CComQIPtr<IGroupLayer>(group)->Add(shown);
  CComQIPtr<IGroupLayer>(group)->Add(hidden);
  ASSERT_EQ(S_OK, scene->AddLayer(group));
  // The camera stands about midway between the points at longitudes 10 and -20, so both are in the
  // frame, as WindowOf demands.
  LookDownAt(-5, 7, 12000000);
  Redraw();
  auto [x, y] = WindowOf(10, 10);
  EXPECT_TRUE(Near(RGB(0, 200, 0), Pixel(x, y), 8)) << ColourText(Pixel(x, y));
  auto [xHidden, yHidden] = WindowOf(-20, 5);
  // The wide tolerance makes the negative check stricter: some channel must be more than 60 away
  // from the hidden layer's colour. The bare globe passes easily, its red being 46 against 200.
  EXPECT_FALSE(Near(RGB(200, 0, 200), Pixel(xHidden, yHidden), 60)) << ColourText(Pixel(xHidden, yHidden));
}

TEST_F(GlobeSceneTest, MembersJoiningOrLeavingAGroupInTheSceneAreTakenUpAtTheNextRedraw) {
  CComPtr<ILayer> group = Create<ILayer>(CLSID_GroupLayer);
  ASSERT_EQ(S_OK, scene->AddLayer(group));
  LookDownAt(10, 10, 12000000);
  Redraw();
  auto [x, y] = WindowOf(10, 10);
  // The baseline: the point's colour must be absent while the group is empty, or the match after
  // the join would prove nothing.
  ASSERT_FALSE(Near(RGB(0, 200, 0), Pixel(x, y), 60)) << ColourText(Pixel(x, y));

  CComPtr<IGeoFeatureLayer> joined = MakeLayer(points, RGB(0, 200, 0), 20);
  ASSERT_EQ(S_OK, CComQIPtr<IGroupLayer>(group)->Add(joined));
  // Adding to a group already in the scene does not hand out the properties at once; the next
  // redraw does that.
  EXPECT_EQ(0, ExtensionCount(joined)) << "until the globe draws";
  Redraw();
  EXPECT_TRUE(GlobeOf(joined).IsEqualObject(display));
  // The camera has not moved, so the pixel worked out before the join still shows the point at 10,
  // 10.
  EXPECT_TRUE(Near(RGB(0, 200, 0), Pixel(x, y), 8)) << "draped again: " << ColourText(Pixel(x, y));

  ASSERT_EQ(S_OK, CComQIPtr<IGroupLayer>(group)->Delete(joined));
  Redraw();
  // Leaving is taken up in the same way: after the redraw the former member has no properties and
  // its colour is gone from the surface.
  EXPECT_EQ(0, ExtensionCount(joined));
  EXPECT_FALSE(Near(RGB(0, 200, 0), Pixel(x, y), 60)) << "draped again: " << ColourText(Pixel(x, y));
}

}  // namespace
}  // namespace globetest
