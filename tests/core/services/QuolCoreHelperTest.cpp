/*
 * Tests QuolCoreHelper through its COM interfaces: versions, display strings, engine status,
 * symbology options, dataset standards and field lookup. The object largely fronts state shared by
 * the process, so several tests set the globals or inspect InternalHelper directly. Databases and
 * the options file are written to the fixture's home folder, where the helper finds them. One
 * fixture template serves tests both with and without a database, and each test gets a new helper
 * object.
 */
#include "core/services/QuolCoreHelper.h"

#include <fstream>

#include "core/services/CoreGlobals.h"
#include "core/services/InternalHelper.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComVariant.h"
#include "typelib/RendererInterfaces.h"
#include "tests/core/services/HostDatabases.h"
#include "tests/core/services/RowFakes.h"
#include "tests/core/services/ServicesTest.h"

namespace {

using coretest::FakeColumn;
using coretest::FakeFeature;
using coretest::FixtureDatabase;

// Adds a helper object to whichever base fixture is given. It is made after the base is set up and
// released before the base is torn down, so the services outlast it.
template <class Base>
class HelperFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so tests may use m_helper
    // unchecked.
    ASSERT_EQ(S_OK, platform::CreateComObject<QuolCoreHelper>(nullptr, IID_IQuolCoreHelper,
                                                              reinterpret_cast<void**>(&m_helper)));
  }
  void TearDown() override {
    // Left to the member's destructor, this release would come only after the base had been torn
    // down.
    m_helper.Release();
    Base::TearDown();
  }
  template <class I>
  CComQIPtr<I> As() {
    // The result is empty if the object does not answer for the interface.
    return CComQIPtr<I>(m_helper);
  }
  // Tests call this before they first ask for a string or the workspace; until then the home
  // folder has no quolCore.gdb from them.
  void WriteStrings() {
    FixtureDatabase db;
    db.AddStrings({{21000, "Bracket"}, {21001, "Bracket leader"}, {10001, "Installation modifier dropped"}});
    // Home is a member of a base that depends on the template parameter, so it is found only
    // through this.
    db.Write(this->Home() / "quolCore.gdb");
  }

  CComPtr<IQuolCoreHelper> m_helper;
};

using QuolCoreHelperTest = HelperFixture<coretest::ServicesTest>;
using QuolCoreHelperDatabaseTest = HelperFixture<coretest::DatabaseTest>;

// Builds the zero-based array of variants that LoadDBStrings takes. For {21000, 21001} the bound
// is 2 elements from index 0. The returned variant owns the array and frees it.
CComVariant NumberArray(std::initializer_list<LONG> numbers) {
  SAFEARRAYBOUND bound{static_cast<ULONG>(numbers.size()), 0};
  CComVariant result;
  result.vt = VT_ARRAY | VT_VARIANT;
  result.parray = SafeArrayCreate(VT_VARIANT, 1, &bound);
  LONG i = 0;
  for (LONG number : numbers) {
    CComVariant element(static_cast<int>(number));
    // The array stores its own copy, so the local element may go at the end of each pass.
    SafeArrayPutElement(result.parray, &i, &element);
    ++i;
  }
  return result;
}

// Unpacks an array of strings and also checks its type and its lower bound of 0.
std::vector<std::wstring> Strings(const VARIANT& array) {
  std::vector<std::wstring> result;
  EXPECT_EQ(VT_ARRAY | VT_BSTR, array.vt);
  // With any other type parray may not be the active member of the union, so it must not be read.
  if (array.vt != (VT_ARRAY | VT_BSTR)) return result;
  // These starting values describe an empty range: if the bound calls failed, the loop would not
  // run.
  LONG lower = 1;
  LONG upper = -1;
  SafeArrayGetLBound(array.parray, 1, &lower);
  SafeArrayGetUBound(array.parray, 1, &upper);
  EXPECT_EQ(0, lower);
  for (LONG i = lower; i <= upper; ++i) {
    BSTR text = nullptr;
    // The element arrives as a copy that the caller owns, hence the SysFreeString once its text is
    // taken.
    SafeArrayGetElement(array.parray, &i, &text);
    result.push_back(coretest::Text(text));
    SysFreeString(text);
  }
  return result;
}

TEST_F(QuolCoreHelperTest, VersionsHomeAndIdentity) {
  LONG version = 0;
  EXPECT_EQ(S_OK, m_helper->get_EngineVersion(&version));
  EXPECT_EQ(9300, version);
  EXPECT_EQ(S_OK, m_helper->get_VersionLastLoaded(&version));
  EXPECT_EQ(0, version);
  // The getter reads this global on each call, so the existing object reports 9299 at once.
  g_lVersionIn = 9299;
  m_helper->get_VersionLastLoaded(&version);
  EXPECT_EQ(9299, version);

  CComBSTR home;
  EXPECT_EQ(S_OK, m_helper->get_Home(&home));
  // The home path is reported with a trailing slash, so a file name can be appended directly.
  EXPECT_EQ(platform::WidenUtf8(Home().string() + "/"), coretest::Text(home));

  CLSID clsid{};
  EXPECT_EQ(S_OK, As<IClassID>()->GetCLSID(&clsid));
  EXPECT_EQ(CLSID_QuolCoreHelper, clsid);
  CComBSTR progId;
  EXPECT_EQ(S_OK, As<IClassID>()->GetProgID(&progId));
  EXPECT_EQ(L"vexoMarvenn.QuolCoreHelper", coretest::Text(progId));
  EXPECT_EQ(S_OK, As<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(IID_IQuolCoreHelper));
  // The object does implement IEngineStatus, but it claims rich error information only for its
  // main interface.
  EXPECT_EQ(S_FALSE, As<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(IID_IEngineStatus));
}

TEST_F(QuolCoreHelperTest, MissingOutArgumentsGiveEPointerAndInOutArgumentsMayBeMissing) {
  CComVariant ids = NumberArray({1});
  EXPECT_EQ(E_POINTER, m_helper->get_Home(nullptr));
  EXPECT_EQ(E_POINTER, m_helper->LoadDBString(1, nullptr));
  EXPECT_EQ(E_POINTER, m_helper->LoadDBStrings(&ids, nullptr));
  EXPECT_EQ(E_POINTER, m_helper->LoadDBStrings(nullptr, &ids));
  EXPECT_EQ(E_POINTER, m_helper->get_EngineVersion(nullptr));
  EXPECT_EQ(E_POINTER, m_helper->get_VersionLastLoaded(nullptr));
  EXPECT_EQ(E_POINTER, m_helper->GetFieldFromFeature(nullptr, nullptr, CComBSTR(L"A"), nullptr));
  EXPECT_EQ(E_POINTER, As<IEngineStatus>()->get_Number(nullptr));
  EXPECT_EQ(E_POINTER, As<IEngineStatus>()->get_Message(nullptr));
  EXPECT_EQ(E_POINTER, As<ISymbologyOptions>()->get_SymbologyStandard(nullptr));
  EXPECT_EQ(E_POINTER, As<ISymbologyOptions>()->get_ShouldPromptForStandard(nullptr));
  EXPECT_EQ(E_POINTER, As<IClassID>()->GetCLSID(nullptr));
  EXPECT_EQ(E_POINTER, As<IClassID>()->GetProgID(nullptr));
  // These arguments are in and out: a missing one means that nothing is handed out, which is not
  // an error.
  EXPECT_EQ(S_OK, m_helper->get_QuolWorkspace(nullptr));
  EXPECT_EQ(S_OK, m_helper->get_ForceElementRenderer(nullptr));
  EXPECT_EQ(S_OK, m_helper->get_TacticalGraphicRenderers(nullptr));
  // The index argument is valid this time, so E_POINTER can come only from the missing feature.
  LONG index = 5;
  EXPECT_EQ(E_POINTER, m_helper->GetFieldFromFeature(nullptr, nullptr, CComBSTR(L"A"), &index));  // no feature
  CComVariant notAnArray(3);
  CComVariant texts;
  // An argument that is present but of the wrong type gives a different error from a missing one.
  EXPECT_EQ(E_INVALIDARG, m_helper->LoadDBStrings(&notAnArray, &texts));
}

TEST_F(QuolCoreHelperTest, WithoutADatabaseStringsAreNumbersAndTheWorkspaceIsNone) {
  CComVariant ids = NumberArray({21000, 21001});
  CComVariant texts;
  EXPECT_EQ(S_OK, m_helper->LoadDBStrings(&ids, &texts));
  // With no table to look in, each identifier is returned as its own decimal text, and the call
  // still succeeds.
  EXPECT_EQ((std::vector<std::wstring>{L"21000", L"21001"}), Strings(texts));
  CComPtr<IWorkspace> workspace;
  EXPECT_EQ(S_OK, m_helper->get_QuolWorkspace(&workspace));
  EXPECT_FALSE(workspace);
  CComPtr<IArray> renderers;
  EXPECT_EQ(S_OK, m_helper->get_TacticalGraphicRenderers(&renderers));
  LONG count = -1;
  renderers->get_Count(&count);
  EXPECT_EQ(0, count);
}

TEST_F(QuolCoreHelperDatabaseTest, DisplayStringsOneOrMany) {
  WriteStrings();
  // The identifiers are in the reverse of the order in which they were written, which shows that
  // results follow the request and not the table.
  CComVariant two = NumberArray({21001, 21000});
  CComVariant texts;
  EXPECT_EQ(S_OK, m_helper->LoadDBStrings(&two, &texts));
  EXPECT_EQ((std::vector<std::wstring>{L"Bracket leader", L"Bracket"}), Strings(texts));
  CComVariant one = NumberArray({21000});
  CComVariant single;
  EXPECT_EQ(S_OK, m_helper->LoadDBStrings(&one, &single));
  // A single identifier still yields an array, with one element.
  EXPECT_EQ(std::vector<std::wstring>{L"Bracket"}, Strings(single));
  CComBSTR text;
  EXPECT_EQ(S_OK, m_helper->LoadDBString(21001, &text));
  EXPECT_EQ(L"Bracket leader", coretest::Text(text));
}

TEST_F(QuolCoreHelperDatabaseTest, EngineStatusMessages) {
  WriteStrings();
  // The status number doubles as the identifier of its message, so 10001 leads to the string
  // stored under 10001.
  g_lEngineStatus = 10001;
  CComQIPtr<IEngineStatus> status = As<IEngineStatus>();
  LONG number = 0;
  EXPECT_EQ(S_OK, status->get_Number(&number));
  EXPECT_EQ(10001, number);
  CComBSTR message;
  EXPECT_EQ(S_OK, status->get_Message(&message));
  EXPECT_EQ(L"Installation modifier dropped", coretest::Text(message));
  EXPECT_EQ(S_OK, status->Clear());
  status->get_Number(&number);
  EXPECT_EQ(0, number);
  EXPECT_EQ(S_OK, status->get_Message(&message));
  // Clear sets the number to 0. No string has that identifier, so the message falls back to the
  // text "0".
  EXPECT_EQ(L"0", coretest::Text(message));
}

TEST_F(QuolCoreHelperDatabaseTest, TheInstanceKeepsItsWorkspaceAcrossShutDown) {
  WriteStrings();
  CComPtr<IWorkspace> workspace;
  EXPECT_EQ(S_OK, m_helper->get_QuolWorkspace(&workspace));
  ASSERT_TRUE(workspace);
  // Releasing the renderer also drops the workspace shared by the process, but not the one this
  // object keeps.
  EXPECT_EQ(S_OK, m_helper->ReleaseForceElementRenderer());
  EXPECT_FALSE(InternalHelper::s_ipWorkspace);
  CComPtr<IWorkspace> again;
  m_helper->get_QuolWorkspace(&again);
  EXPECT_EQ(workspace, again);
  // Still empty: the second request was answered from the object's own pointer and did not open
  // the shared workspace again.
  EXPECT_FALSE(InternalHelper::s_ipWorkspace);
}

TEST_F(QuolCoreHelperTest, TheOptionsFileIsReloadedByTheRendererRequest) {
  CComQIPtr<ISymbologyOptions> options = As<ISymbologyOptions>();
  // These values differ from those written to the file below, so a reload is visible in both
  // options.
  EXPECT_EQ(S_OK, options->put_SymbologyStandard(quolSymbologyStandardAPP6A));
  EXPECT_EQ(S_OK, options->put_ShouldPromptForStandard(VARIANT_FALSE));
  quolSymbologyStandardEnum standard = quolSymbologyStandard2525B;
  options->get_SymbologyStandard(&standard);
  EXPECT_EQ(quolSymbologyStandardAPP6A, standard);
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // helper reads it. In it standard 0 is 2525B and prompt -1 is VARIANT_TRUE.
  std::ofstream(Home() / "quoloptions.xml") << "<quol><symbology standard=\"0\" prompt=\"-1\"/></quol>";
  CComPtr<ICacheRenderer> renderer;
  // The options are reloaded even though no renderer can be made.
  EXPECT_EQ(S_OK, m_helper->get_ForceElementRenderer(&renderer));
  EXPECT_FALSE(renderer);  // no renderer class in this program
  options->get_SymbologyStandard(&standard);
  EXPECT_EQ(quolSymbologyStandard2525B, standard);
  VARIANT_BOOL prompt = 0;
  options->get_ShouldPromptForStandard(&prompt);
  EXPECT_EQ(VARIANT_TRUE, prompt);
}

TEST_F(QuolCoreHelperTest, ReleasingTheRendererWritesTheOptionsFile) {
  CComQIPtr<ISymbologyOptions> options = As<ISymbologyOptions>();
  options->put_SymbologyStandard(quolSymbologyStandardAPP6A);
  options->put_ShouldPromptForStandard(VARIANT_FALSE);
  EXPECT_EQ(S_OK, m_helper->ReleaseForceElementRenderer());
  std::string text = coretest::ReadFile(Home() / "quoloptions.xml");
  // The text searched for stops before the end of the element, so anything after these two
  // attributes does not matter.
  EXPECT_NE(std::string::npos, text.find("<symbology standard=\"1\" prompt=\"0\"")) << text;
}

TEST_F(QuolCoreHelperTest, DatasetStandardWithoutADataset) {
  CComQIPtr<ISymbologyOptions> options = As<ISymbologyOptions>();
  // 5 is neither standard used here, so finding it afterwards proves that the output was not
  // written.
  auto standard = static_cast<quolSymbologyStandardEnum>(5);
  // Without a dataset, reading reports that there is no standard, while writing is a failure.
  EXPECT_EQ(S_FALSE, options->GetDatasetSymbologyStandard(nullptr, &standard));
  EXPECT_EQ(5, standard);
  EXPECT_EQ(E_FAIL, options->SetDatasetSymbologyStandard(nullptr, quolSymbologyStandardAPP6A));
}

TEST_F(QuolCoreHelperDatabaseTest, DatasetStandardInTheMetadataOfAClass) {
  CComPtr<IFeatureWorkspace> data = coretest::NewHostDatabase(CLSID_FileGDBWorkspaceFactory, Home(), L"data.gdb");
  ASSERT_TRUE(data);
  CComPtr<IFeatureClass> loose = coretest::NewFeatureClass(data, nullptr, L"Loose");
  ASSERT_TRUE(loose);
  CComQIPtr<IGeoDataset> dataset(loose);
  CComQIPtr<ISymbologyOptions> options = As<ISymbologyOptions>();

  auto standard = static_cast<quolSymbologyStandardEnum>(5);
  EXPECT_EQ(S_FALSE, options->GetDatasetSymbologyStandard(dataset, &standard));
  EXPECT_EQ(5, standard);
  SHORT recorded = 5;
  // The internal call succeeds and reports an absent standard as -1; the public getter turns that
  // into S_FALSE and leaves the output alone.
  EXPECT_EQ(S_OK, InternalHelper::GetStandard(dataset, &recorded));
  EXPECT_EQ(-1, recorded);

  EXPECT_EQ(S_OK, options->SetDatasetSymbologyStandard(dataset, quolSymbologyStandardAPP6A));
  EXPECT_EQ(S_OK, options->GetDatasetSymbologyStandard(dataset, &standard));
  EXPECT_EQ(quolSymbologyStandardAPP6A, standard);
  // Writing again replaces the earlier standard. 2525B is worth testing because its number is 0,
  // which must not be taken for no standard.
  EXPECT_EQ(S_OK, options->SetDatasetSymbologyStandard(dataset, quolSymbologyStandard2525B));
  EXPECT_EQ(S_OK, options->GetDatasetSymbologyStandard(dataset, &standard));
  EXPECT_EQ(quolSymbologyStandard2525B, standard);
  EXPECT_EQ(E_POINTER, options->GetDatasetSymbologyStandard(dataset, nullptr));
}

TEST_F(QuolCoreHelperDatabaseTest, AClassWithoutAStandardTakesThatOfItsFeatureDataset) {
  CComPtr<IFeatureWorkspace> data = coretest::NewHostDatabase(CLSID_FileGDBWorkspaceFactory, Home(), L"data.gdb");
  ASSERT_TRUE(data);
  CComPtr<IFeatureDataset> forces;
  ASSERT_EQ(S_OK, data->CreateFeatureDataset(CComBSTR(L"Forces"), nullptr, &forces));
  CComPtr<IFeatureClass> units = coretest::NewFeatureClass(data, forces, L"Units");
  ASSERT_TRUE(units);
  CComPtr<IFeatureDataset> container;
  units->get_FeatureDataset(&container);
  if (!container) GTEST_SKIP() << "the host geodatabase does not report the feature dataset of a class";

  CComQIPtr<ISymbologyOptions> options = As<ISymbologyOptions>();
  // Only the containing feature dataset is given a standard. The class has none, so the read below
  // has to go up to its container.
  EXPECT_EQ(S_OK, options->SetDatasetSymbologyStandard(CComQIPtr<IGeoDataset>(forces), quolSymbologyStandardAPP6A));
  auto standard = static_cast<quolSymbologyStandardEnum>(5);
  EXPECT_EQ(S_OK, options->GetDatasetSymbologyStandard(CComQIPtr<IGeoDataset>(units), &standard));
  EXPECT_EQ(quolSymbologyStandardAPP6A, standard);
}

// Makes a set with one entry that maps the name asked for to the name of the actual field.
CComPtr<IPropertySet> FieldNameSet(const wchar_t* name, const wchar_t* field) {
  CComPtr<IPropertySet> set;
  EXPECT_EQ(S_OK, platform::CreateAndRun(CLSID_PropertySet, IID_IPropertySet, reinterpret_cast<void**>(&set)));
  set->SetProperty(CComBSTR(name), CComVariant(field));
  return set;
}

TEST_F(QuolCoreHelperTest, FieldOfAFeatureThroughTheFieldNameSet) {
  CComPtr<IFeature> feature = FakeFeature::Make({{L"OBJECTID", L"OBJECTID", CComVariant(1)},
                                                 {L"B", L"B", CComVariant(L"b")},
                                                 {L"A", L"A", CComVariant(L"a")},
                                                 {L"X", L"Shown", CComVariant(L"x")}});
  CComPtr<IPropertySet> set = FieldNameSet(L"A", L"B");
  // The set maps A to B. So A gives 1 with the set and 2 without it. Z is in neither the set nor
  // the feature and gives -1. X is not in the set but is found by its own name at 3, and Shown is
  // found at 3 by its alias.
  struct Case {
    IPropertySet* set;
    const wchar_t* name;
    LONG expected;
  } cases[] = {{set, L"A", 1}, {nullptr, L"A", 2}, {set, L"Z", -1}, {set, L"X", 3}, {nullptr, L"Shown", 3}};
  for (const Case& c : cases) {
    // No field has position 99, so an output left unwritten would be noticed.
    LONG index = 99;
    EXPECT_EQ(S_OK, m_helper->GetFieldFromFeature(feature, c.set, CComBSTR(c.name), &index));
    EXPECT_EQ(c.expected, index) << c.name;
  }
}

TEST_F(QuolCoreHelperDatabaseTest, FieldOfAFeatureClassThroughTheFieldNameSet) {
  CComPtr<IFeatureWorkspace> data = coretest::NewHostDatabase(CLSID_FileGDBWorkspaceFactory, Home(), L"data.gdb");
  CComPtr<IFeatureClass> units = coretest::NewFeatureClass(data, nullptr, L"Units");
  ASSERT_TRUE(units);
  LONG code = -1;
  // The position is asked of the class, so the test does not depend on where the geodatabase
  // places the field.
  units->FindField(CComBSTR(L"Code"), &code);
  ASSERT_GE(code, 0);
  CComPtr<IPropertySet> set = FieldNameSet(L"Symbol_ID", L"Code");
  LONG index = 99;
  EXPECT_EQ(S_OK, m_helper->GetFieldFromFeatureClass(units, set, CComBSTR(L"Symbol_ID"), &index));
  EXPECT_EQ(code, index);
  // Code does exist in the class, but there is no fallback to the name itself here, unlike the
  // feature lookup, which finds X that way.
  EXPECT_EQ(S_OK, m_helper->GetFieldFromFeatureClass(units, set, CComBSTR(L"Code"), &index));
  EXPECT_EQ(-1, index);  // a set without the name gives the empty name
  EXPECT_EQ(S_OK, m_helper->GetFieldFromFeatureClass(units, nullptr, CComBSTR(L"Code"), &index));
  EXPECT_EQ(code, index);
}

}  // namespace
