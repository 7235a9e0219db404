// Rendering host features into a force-element display list on a 1024 × 1024 display: N point features
// (N = 1,000, 10,000) of a mix of identifiers in a file geodatabase, one in ten of them placed in pairs that
// the list's rules stack (hostile pairs) or leader (neutral pairs). The first build offers every feature to
// the 2525B renderer (acceptance, graphic, placement by the rules) and draws the list; the redraw draws the
// unchanged list again. Items are graphics.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComModule.h"
#include "platform/atl/ComObject.h"
#include "platform/atl/ComPtr.h"
#include "platform/atl/ComVariant.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestEnvironment.h"
#include "typelib/CoreClassIds.h"
#include "typelib/DisplayListInterfaces.h"
#include "typelib/GraphicInterfaces.h"
#include "typelib/RendererInterfaces.h"

namespace {

// Measures how long a force-element display list takes to fill and draw, and how long an already
// filled one takes to draw again. Point features are made once per feature count and kept in a
// process-wide map, so both benchmarks work on the same rows. Each benchmark makes a list with one
// rule object in its stacking and its leadering set, offers the features to the renderer, then
// draws the list between the display's start and finish. The libraries must be registered before
// the first object is created, and the map is emptied before main returns.
constexpr LONG kRenderSize = 1024;
constexpr double kRenderSymbolSize = 12;
// One feature in ten stands in a pair: half of the pairs hostile (stacked), half neutral (leadered).
constexpr int kPairEvery = 20;

// The second character of these is F or U, never H or N, so PairRule refuses single features even
// if two of them land on the same point.
constexpr const wchar_t* kSingleIdentifiers[] = {
    L"SFGPUCI----D---", L"SFGPUCA----E---", L"SFGPUCI---AH---", L"SFGPEVAT--MO---", L"SFAPMF---------",
    L"SFGPUCR----F---", L"SUGPUCF--------", L"SFSPCL---------", L"SFGPIB---------", L"SFGPUSM----E---"};
constexpr wchar_t kStackedIdentifier[] = L"SHGPUCI----D---";
constexpr wchar_t kLeaderedIdentifier[] = L"SNGPUCA----E---";

// The new reference goes straight into the smart pointer's own slot, so the caller owns it without
// a further AddRef.
template <class I>
CComPtr<I> CreateObject(REFCLSID clsid) {
  CComPtr<I> object;
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

// Stacks two hostile graphics, leaders two neutral ones, that stand at the same point; refuses groups.
class PairRule : public CComObjectRootEx<CComSingleThreadModel>,
                 public IStackingRule,
                 public ILeaderingRule,
                 public IAutoGroupRule {
 public:
  // One object serves both rule sets. The two Evaluate overloads differ only in taking IStackable
  // or ILeaderable, and each passes its own affiliation letter to Pair.
  DECLARE_NOT_AGGREGATABLE(PairRule)
  BEGIN_COM_MAP(PairRule)
    COM_INTERFACE_ENTRY(IStackingRule)
    COM_INTERFACE_ENTRY(ILeaderingRule)
    COM_INTERFACE_ENTRY(IAutoGroupRule)
  END_COM_MAP()

  STDMETHOD(Evaluate)(IDisplayList*, IStackable* candidate, IStackable* other, VARIANT_BOOL* accept) override {
    *accept = Pair(candidate, other, L'H') ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  STDMETHOD(Evaluate)(IDisplayList*, ILeaderable* candidate, ILeaderable* other, VARIANT_BOOL* accept) override {
    *accept = Pair(candidate, other, L'N') ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  STDMETHOD(get_Name)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(get_Description)(BSTR*) override { return E_NOTIMPL; }
  // The rule always reports itself on, and put_IsOn accepts a value without keeping it, so it
  // cannot be switched off through this interface.
  STDMETHOD(get_IsOn)(VARIANT_BOOL* isOn) override {
    *isOn = VARIANT_TRUE;
    return S_OK;
  }
  STDMETHOD(put_IsOn)(VARIANT_BOOL) override { return S_OK; }

 private:
  // Yields false for an item that is no cached graphic, has no geometry to give, or has a geometry
  // other than a point. The coordinates count only when it returns true.
  static bool Located(IUnknown* item, double& x, double& y) {
    CComQIPtr<ICachedGraphic> cached(item);
    CComPtr<IGeometry> geometry;
    if (!cached || FAILED(cached->get_Geometry(&geometry))) return false;
    CComQIPtr<IPoint> point(geometry);
    return point && SUCCEEDED(point->QueryCoords(&x, &y));
  }
  // The affiliation is the second character of the identifier, H in SHGPUCI----D---. The length
  // test comes first so that an empty or one-character identifier is refused rather than indexed.
  static bool Affiliated(IUnknown* item, wchar_t affiliation) {
    CComQIPtr<IFEGraphic> graphic(item);
    if (!graphic) return false;
    CComBSTR id;
    graphic->get_SymbolID(&id);
    return id.Length() >= 2 && id.m_str[1] == affiliation;
  }
  // The places first: they tell most pairs apart at less cost than the identifiers.
  static bool Pair(IUnknown* candidate, IUnknown* other, wchar_t affiliation) {
    double ax = 0, ay = 0, bx = 0, by = 0;
    // Exact comparison of doubles is intended: both features of a pair are given the very same
    // coordinates, so no tolerance is needed, and near neighbours stay apart.
    if (!Located(candidate, ax, ay) || !Located(other, bx, by) || ax != bx || ay != by) return false;
    // Both sides must carry the letter, so a hostile and a neutral graphic on one point are
    // neither stacked nor leadered.
    return Affiliated(candidate, affiliation) && Affiliated(other, affiliation);
  }
};

// The features of one N, made once.
struct RenderFixture {
  // Declared before the features, so it is destroyed after them: the rows are released before
  // their folder goes. Default construction already makes the directory.
  std::unique_ptr<testsupport::TempDirectory> folder = std::make_unique<testsupport::TempDirectory>();
  std::vector<CComPtr<IFeature>> features;
};

// Creates units.gdb in the folder, opens it and adds a point class with an object id, a shape and
// a 15-character Symbol_ID, the length of the identifiers above.
CComPtr<IFeatureClass> NewUnitClass(const std::filesystem::path& folder) {
  CComPtr<IWorkspaceFactory> factory = CreateObject<IWorkspaceFactory>(CLSID_FileGDBWorkspaceFactory);
  CComPtr<IWorkspaceName> created;
  factory->Create(CComBSTR(folder.wstring().c_str()), CComBSTR(L"units.gdb"), nullptr, 0, &created);
  CComPtr<IWorkspace> workspace;
  factory->OpenFromFile(CComBSTR((folder / "units.gdb").wstring().c_str()), 0, &workspace);
  CComPtr<IFieldsEdit> fields = CreateObject<IFieldsEdit>(CLSID_Fields);
  auto add = [&](const wchar_t* name, vexoFieldType type, LONG length, IGeometryDef* shape) {
    CComPtr<IFieldEdit> field = CreateObject<IFieldEdit>(CLSID_Field);
    field->put_Name(CComBSTR(name));
    field->put_Type(type);
    field->put_Length(length);
    // Only the shape field passes a geometry definition; the others pass null and leave it unset.
    if (shape) field->putref_GeometryDef(shape);
    fields->AddField(CComQIPtr<IField>(field));
  };
  add(L"OBJECTID", vexoFieldTypeOID, 4, nullptr);
  CComPtr<IGeometryDefEdit> shape = CreateObject<IGeometryDefEdit>(CLSID_GeometryDef);
  shape->put_GeometryType(vexoGeometryPoint);
  add(L"SHAPE", vexoFieldTypeGeometry, 0, CComQIPtr<IGeometryDef>(shape));
  add(L"Symbol_ID", vexoFieldTypeString, 15, nullptr);
  CComPtr<IFeatureClass> featureClass;
  CComQIPtr<IFeatureWorkspace>(workspace)->CreateFeatureClass(CComBSTR(L"units"), CComQIPtr<IFields>(fields), nullptr,
                                                              nullptr, vexoFTSimple, CComBSTR(L"SHAPE"), nullptr,
                                                              &featureClass);
  return featureClass;
}

// A function-local static lets main empty the map at a chosen moment instead of leaving it to
// static destruction.
std::map<int, RenderFixture>& Fixtures() {
  static std::map<int, RenderFixture> fixtures;
  return fixtures;
}

// Makes the features on the first request for a count and returns the stored ones afterwards. The
// reference stays valid while other counts are added, because std::map does not move its elements.
const RenderFixture& FixtureOf(int count) {
  std::map<int, RenderFixture>& fixtures = Fixtures();
  auto found = fixtures.find(count);
  if (found != fixtures.end()) return found->second;
  RenderFixture& fixture = fixtures[count];
  CComPtr<IFeatureClass> featureClass = NewUnitClass(fixture.folder->Path());
  LONG symbolField = -1;
  featureClass->FindField(CComBSTR(L"Symbol_ID"), &symbolField);
  // The fixed seed gives the same places in every run, so timings can be compared.
  std::mt19937 random(29);
  // Places keep two symbol sizes from the edges: 24 to 1000 on the 1024-unit display.
  std::uniform_real_distribution<double> place(2 * kRenderSymbolSize, kRenderSize - 2 * kRenderSymbolSize);
  double pairX = 0, pairY = 0;
  for (int i = 0; i < count; ++i) {
    // Features i and i + 1 of a pair share their place and identifier.
    const int inPair = i % kPairEvery;
    const wchar_t* id = kSingleIdentifiers[i % std::size(kSingleIdentifiers)];
    // Both numbers are drawn for paired features too, even when they are then replaced, so every
    // feature uses up two draws.
    double x = place(random), y = place(random);
    if (inPair < 2) {
      if (inPair == 0) pairX = x, pairY = y;
      x = pairX, y = pairY;
      // The pair number chooses the kind: features 0 and 1 are pair 0 and hostile, 20 and 21 are
      // pair 1 and neutral. With 1,000 features that makes 50 pairs, 25 of each kind.
      id = (i / kPairEvery) % 2 ? kLeaderedIdentifier : kStackedIdentifier;
    }
    CComPtr<IFeature> feature;
    featureClass->CreateFeature(&feature);
    CComPtr<IPoint> point = CreateObject<IPoint>(CLSID_Point);
    point->PutCoords(x, y);
    feature->putref_Shape(CComQIPtr<IGeometry>(point));
    feature->put_Value(symbolField, CComVariant(id));
    feature->Store();
    fixture.features.push_back(feature);
  }
  return fixture;
}

CComPtr<IForceElementDisplayList> NewRuledList() {
  CComPtr<IForceElementDisplayList> list = CreateObject<IForceElementDisplayList>(CLSID_ForceElementDisplayList);
  list->put_Size(kRenderSymbolSize);
  CComObject<PairRule>* rule = nullptr;
  CComObject<PairRule>::CreateInstance(&rule);
  // CreateInstance returns an object with a reference count of zero; this pointer takes the first
  // reference, which must happen before the object is handed to the sets.
  CComPtr<IUnknown> ruleObject(rule->GetUnknown());
  CComPtr<ISet> stackRules, leaderRules;
  CComQIPtr<IStackingProperties> stacking(list);
  CComQIPtr<ILeaderingProperties> leadering(list);
  stacking->get_StackRuleSet(&stackRules);
  leadering->get_LeaderRuleSet(&leaderRules);
  stackRules->Add(ruleObject);
  leaderRules->Add(ruleObject);
  stacking->put_IsStackingEnabled(VARIANT_TRUE);
  leadering->put_IsLeaderingEnabled(VARIANT_TRUE);
  return list;
}

void RenderAll(ICacheRenderer* renderer, IDisplay* display, const RenderFixture& fixture, IDisplayList* list) {
  for (const CComPtr<IFeature>& feature : fixture.features) {
    // Starts as false, so a feature is skipped if the renderer leaves the answer unset.
    VARIANT_BOOL accepted = VARIANT_FALSE;
    renderer->CanRenderFeature(feature, &accepted);
    if (accepted == VARIANT_TRUE) renderer->RenderFeature(display, feature, list);
  }
}

void DrawList(testsupport::TestDisplay& display, IDisplayList* list) {
  display.Start();
  list->Draw(display.Display(), nullptr, nullptr);
  display.Finish();
}

void BM_RenderFirstBuild(benchmark::State& state) {
  const RenderFixture& fixture = FixtureOf(static_cast<int>(state.range(0)));
  testsupport::TestDisplay display(kRenderSize, kRenderSize, 0, 0, kRenderSize, kRenderSize);
  CComPtr<ICacheRenderer> renderer = CreateObject<ICacheRenderer>(CLSID_ForceElement2525BRenderer);
  for (auto _ : state) {
    // The list is new in each iteration, so its creation and rule setup are part of the measured
    // time, along with rendering and drawing.
    CComPtr<IForceElementDisplayList> list = NewRuledList();
    CComQIPtr<IDisplayList> drawn(list);
    RenderAll(renderer, display.Display(), fixture, drawn);
    DrawList(display, drawn);
    state.PauseTiming();
    // Emptied while the clock is stopped, since the list itself is released at the end of the loop
    // body, after timing has resumed.
    drawn->RemoveAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Exactly one iteration is run per count instead of letting the library choose the number.
BENCHMARK(BM_RenderFirstBuild)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RenderRedraw(benchmark::State& state) {
  const RenderFixture& fixture = FixtureOf(static_cast<int>(state.range(0)));
  testsupport::TestDisplay display(kRenderSize, kRenderSize, 0, 0, kRenderSize, kRenderSize);
  CComPtr<ICacheRenderer> renderer = CreateObject<ICacheRenderer>(CLSID_ForceElement2525BRenderer);
  CComPtr<IForceElementDisplayList> list = NewRuledList();
  CComQIPtr<IDisplayList> drawn(list);
  RenderAll(renderer, display.Display(), fixture, drawn);
  // An untimed first draw, so that the loop measures only repeated draws of a list that has been
  // drawn before.
  DrawList(display, drawn);
  for (auto _ : state) DrawList(display, drawn);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // What the rules made of the pairs.
  CComPtr<ISet> stacks, leaders;
  list->get_Stacks(&stacks);
  list->get_Leaders(&leaders);
  LONG stackCount = 0, leaderCount = 0;
  stacks->get_Count(&stackCount);
  leaders->get_Count(&leaderCount);
  // For 1,000 features these can be held against the 25 hostile and 25 neutral pairs in the data.
  // They are read before RemoveAll empties the list.
  state.counters["stacks"] = stackCount;
  state.counters["leaders"] = leaderCount;
  drawn->RemoveAll();
}
BENCHMARK(BM_RenderRedraw)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  testsupport::TempDirectory registry;
  // Must precede the registrations below, so that they go to the temporary registry; the last
  // argument replaces a value inherited from the environment.
  setenv("QUOL_REGISTRY", (registry.Path() / "registry").c_str(), 1);
  for (const char* name : {"hostgeometry.so", "hostdata.so", "hostdisplay.so", "hostgeodatabase.so", "quolcore2.so"})
    if (FAILED(testsupport::RegisterLibrary(testsupport::LibraryPath(name)))) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Releases the features and removes their folders while the temporary registry still exists;
  // static destruction would come only after main's locals are gone.
  Fixtures().clear();
  return 0;
}
