// The force-element renderers' pool of preloaded graphics, read from the "FEGraphics" table of a system
// database beside a copy of the core library: the order of hand-out, reuse of graphics that no feature holds
// any more, rows of no quantity, and the APP-6A renderer's pool.
#include "platform/ModuleLoader.h"
#include "tests/core/displaylist/RendererTestSupport.h"
#include "tests/core/services/HostDatabases.h"

namespace displaylisttest {
namespace {

constexpr wchar_t kPooledUnit[] = L"SFGPUCI----D---";

// A copy of the core library beside a copy of the shipped system database whose pool table holds the rows
// (or beside no database at all).
class PoolHome {
 public:
  PoolHome(const std::vector<std::pair<const wchar_t*, LONG>>& rows, bool withDatabase = true) {
    const std::filesystem::path built = testsupport::LibraryPath("quolcore2.so");
    std::filesystem::copy_file(built, m_dir.Path() / "quolcore2.so");
    if (withDatabase) {
      std::filesystem::copy(built.parent_path() / "quolCore.gdb", m_dir.Path() / "quolCore.gdb",
                            std::filesystem::copy_options::recursive);
      AddRows(rows);
    }
    m_module = LoadLibraryW(platform::WidenUtf8((m_dir.Path() / "quolcore2.so").string()).c_str());
  }
  ~PoolHome() {
    if (m_module) FreeLibrary(m_module);
  }

  // A renderer made by this copy of the library.
  ICacheRendererPtr Renderer(REFCLSID clsid = CLSID_ForceElement2525BRenderer) const {
    using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
    auto getClassObject = reinterpret_cast<GetClassObject>(GetProcAddress(m_module, "DllGetClassObject"));
    CComPtr<IClassFactory> factory;
    EXPECT_EQ(S_OK, getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory)));
    CComPtr<ICacheRenderer> renderer;
    EXPECT_EQ(S_OK, factory->CreateInstance(nullptr, IID_ICacheRenderer, reinterpret_cast<void**>(&renderer)));
    return ICacheRendererPtr(renderer.p);
  }

 private:
  void AddRows(const std::vector<std::pair<const wchar_t*, LONG>>& rows) {
    CComPtr<IWorkspaceFactory> factory;
    platform::CreateAndRun(CLSID_FileGDBWorkspaceFactory, IID_IWorkspaceFactory, reinterpret_cast<void**>(&factory));
    CComPtr<IWorkspace> workspace;
    ASSERT_EQ(S_OK, factory->OpenFromFile(CComBSTR((m_dir.Path() / "quolCore.gdb").wstring().c_str()), 0, &workspace));
    CComPtr<ITable> table;
    ASSERT_EQ(S_OK, CComQIPtr<IFeatureWorkspace>(workspace)->OpenTable(CComBSTR(L"FEGraphics"), &table));
    for (const auto& [id, quantity] : rows)
      coretest::AddRow(table, {{L"feSymbol_ID", CComVariant(id)}, {L"feQuantity", CComVariant(quantity)}});
  }

  testsupport::TempDirectory m_dir;
  HMODULE m_module = nullptr;
};

class RendererPoolTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    m_class = NewClass();
  }
  ICachedGraphicPtr GraphicFor(ICacheRenderer* renderer, const wchar_t* id) {
    ICachedGraphicPtr graphic;
    EXPECT_EQ(S_OK, renderer->GraphicByFeature(nullptr, AddFeature(m_class, 0, 0, CComVariant(id)), &graphic));
    return graphic;
  }
  static void Unbind(IUnknown* graphic) { IFeatureGraphicPtr(graphic)->putref_Feature(nullptr); }

  IFeatureClassPtr m_class;
};

TEST_F(RendererPoolTest, HandsOutThePooledGraphicsFromTheHighestNumberDownThenNewOnes) {
  PoolHome home({{kPooledUnit, 3}});
  ICacheRendererPtr renderer = home.Renderer();
  ASSERT_EQ(S_OK, IForceElementRendererPtr(renderer)->PreloadGraphics());
  std::vector<ICachedGraphicPtr> handed;
  for (int i = 0; i < 4; ++i) handed.push_back(GraphicFor(renderer, kPooledUnit));
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) EXPECT_NE(handed[i], handed[j]) << i << " " << j;
  // Each pooled graphic is bound to its feature.
  IFeaturePtr bound;
  IFeatureGraphicPtr(handed[0])->get_Feature(&bound);
  EXPECT_TRUE(bound);

  // Counted again while the features still hold them: none is handed out twice.
  ASSERT_EQ(S_OK, IForceElementRendererPtr(renderer)->SetGraphicsForReuse());
  ICachedGraphicPtr fresh = GraphicFor(renderer, kPooledUnit);
  for (const ICachedGraphicPtr& graphic : handed) EXPECT_NE(graphic, fresh);

  // Released by their features, they come back from number 3 down.
  for (int i = 0; i < 3; ++i) Unbind(handed[i]);
  ASSERT_EQ(S_OK, IForceElementRendererPtr(renderer)->SetGraphicsForReuse());
  EXPECT_EQ(handed[0], GraphicFor(renderer, kPooledUnit));
  EXPECT_EQ(handed[1], GraphicFor(renderer, kPooledUnit));
  EXPECT_EQ(handed[2], GraphicFor(renderer, kPooledUnit));
}

TEST_F(RendererPoolTest, IdentifiersWithoutPooledGraphicsAreMadeNew) {
  PoolHome home({{kPooledUnit, 2}, {L"SHGPUCI----D---", 0}, {L"SNGPUCI----D---", 1}, {L"SNGPUCI----D---", 2}});
  ICacheRendererPtr renderer = home.Renderer();
  ASSERT_EQ(S_OK, IForceElementRendererPtr(renderer)->PreloadGraphics());
  // Quantity 0, an identifier of no row and one that differs only in case are never pooled.
  for (const wchar_t* id : {L"SHGPUCI----D---", L"SUGPUCI----D---", L"sfgpuci----d---"}) {
    ICachedGraphicPtr first = GraphicFor(renderer, id);
    ICachedGraphicPtr second = GraphicFor(renderer, id);
    ASSERT_TRUE(first && second) << id;
    EXPECT_NE(first, second) << id;
  }
  // The later row of an identifier sets its count: two pooled graphics, then a new one.
  ICachedGraphicPtr neutral[3] = {GraphicFor(renderer, L"SNGPUCI----D---"), GraphicFor(renderer, L"SNGPUCI----D---"),
                                  GraphicFor(renderer, L"SNGPUCI----D---")};
  for (const ICachedGraphicPtr& graphic : neutral) Unbind(graphic);
  ASSERT_EQ(S_OK, IForceElementRendererPtr(renderer)->SetGraphicsForReuse());
  EXPECT_EQ(neutral[0], GraphicFor(renderer, L"SNGPUCI----D---"));
  EXPECT_EQ(neutral[1], GraphicFor(renderer, L"SNGPUCI----D---"));
  EXPECT_NE(neutral[2], GraphicFor(renderer, L"SNGPUCI----D---"));
}

TEST_F(RendererPoolTest, CountsAloneDoNotUseThePool) {
  PoolHome home({{kPooledUnit, 2}});
  ICacheRendererPtr renderer = home.Renderer();
  ASSERT_EQ(S_OK, IForceElementRendererPtr(renderer)->SetGraphicsForReuse());
  ICachedGraphicPtr first = GraphicFor(renderer, kPooledUnit);
  Unbind(first);
  EXPECT_NE(first, GraphicFor(renderer, kPooledUnit));
}

TEST_F(RendererPoolTest, TheAPP6ARenderersPoolHoldsAPP6AGraphics) {
  PoolHome home({{kPooledUnit, 1}});
  ICacheRendererPtr renderer = home.Renderer(CLSID_ForceElementAPP6ARenderer);
  ASSERT_EQ(S_OK, IForceElementRendererPtr(renderer)->PreloadGraphics());
  ICachedGraphicPtr pooled = GraphicFor(renderer, kPooledUnit);
  Unbind(pooled);
  ASSERT_EQ(S_OK, IForceElementRendererPtr(renderer)->SetGraphicsForReuse());
  ASSERT_EQ(pooled, GraphicFor(renderer, kPooledUnit));
  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
  IFEGraphicPtr(pooled)->get_SymbologyStandard(&standard);
  EXPECT_EQ(quolSymbologyStandardAPP6A, standard);
}

TEST_F(RendererPoolTest, WithoutASystemDatabaseThePoolCannotBeRead) {
  PoolHome home({}, false);
  ICacheRendererPtr renderer = home.Renderer();
  EXPECT_EQ(E_POINTER, IForceElementRendererPtr(renderer)->PreloadGraphics());
  EXPECT_EQ(E_POINTER, IForceElementRendererPtr(renderer)->SetGraphicsForReuse());
}

}  // namespace
}  // namespace displaylisttest
