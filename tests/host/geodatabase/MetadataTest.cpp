/*
 * Checks what a workspace records beside its rows: a standard kept in a dataset's XML metadata, a
 * class extension identifier, and the names that lead from a dataset to its workspace and back.
 * The fixture reads and writes the standard through the dataset's name object, changing an XML
 * property set and putting it back. Most tests run for both database kinds; those on feature
 * datasets and on the property set itself run once. Persistence is tested by letting go of the
 * workspace and opening the file again.
 */
#include "tests/host/geodatabase/GeodatabaseTestSupport.h"

namespace gdbtest {
namespace {

// The path starts below the root element: in a document whose root is metadata, it begins at
// idinfo.
constexpr const wchar_t* kTitle = L"idinfo/citation/citeinfo/title";
constexpr const wchar_t* kStandard = L"QUOL_Standard";

// The parameter is the database kind, which GetParam gives to the tests and to AreasName.
class MetadataTest : public GeodatabaseTest, public ::testing::WithParamInterface<Kind> {
 protected:
  // Metadata hangs on the dataset's name object, so the way there is dataset, full name, then
  // IMetadata on that name.
  CComPtr<IMetadata> MetadataOf(IUnknown* dataset) {
    CComPtr<IName> name;
    EXPECT_EQ(S_OK, CComQIPtr<IDataset>(dataset)->get_FullName(&name));
    return CComQIPtr<IMetadata>(name);
  }
  // The standard recorded in the dataset's metadata, -1 when none (the reading the core library does).
  SHORT StandardOf(IUnknown* dataset) {
    CComPtr<IPropertySet> properties;
    EXPECT_EQ(S_OK, MetadataOf(dataset)->get_Metadata(&properties));
    CComQIPtr<IXmlPropertySet2> xml(properties);
    VARIANT_BOOL isNew = VARIANT_FALSE;
    xml->IsNew(&isNew);
    CComVariant values;
    // New metadata and a missing attribute both count as no standard. A recorded 0 is a value of
    // its own and must not be confused with -1.
    if (isNew || xml->GetAttribute(CComBSTR(kTitle), CComBSTR(kStandard), &values) != S_OK) return -1;
    LONG at = 0;
    CComVariant first, converted;
    // The answer is an array of variants, and the first is the one read. Converting it to 16 bits
    // keeps the helper independent of the type it comes back in; the text "1" would become 1.
    SafeArrayGetElement(values.parray, &at, &first);
    EXPECT_EQ(S_OK, VariantChangeType(&converted, &first, 0, VT_I2));
    return converted.iVal;
  }
  // A GeoPackage name may hold a quote, which the metadata's lookup must quote; a file geodatabase allows
  // letters, digits and underscores only.
  const wchar_t* AreasName() const { return GetParam() == Kind::GeoPackage ? L"O'Brien Areas" : L"Tactical_Areas"; }
  // Reads the metadata, changes the property set and puts it back; the test counts on put_Metadata
  // to record the change. The fatal checks leave just this helper, so the calling test goes on
  // after a failure.
  void RecordStandard(IUnknown* dataset, SHORT standard) {
    CComPtr<IMetadata> metadata = MetadataOf(dataset);
    CComPtr<IPropertySet> properties;
    ASSERT_EQ(S_OK, metadata->get_Metadata(&properties));
    ASSERT_EQ(S_OK, CComQIPtr<IXmlPropertySet2>(properties)->SetAttribute(CComBSTR(kTitle), CComBSTR(kStandard),
                                                                          CComVariant(standard), vexoXSPAAddOrReplace));
    ASSERT_EQ(S_OK, metadata->put_Metadata(properties));
  }
};

TEST_P(MetadataTest, TheStandardRecordedInADatasetsMetadataOutlivesTheWorkspace) {
  {
    // The block ends the life of the workspace and both classes, so the values checked below come
    // from a newly opened workspace and not from these objects.
    CComPtr<IFeatureWorkspace> workspace = NewDatabase(GetParam());
    CComPtr<IFeatureClass> areas = MakeFeatureClass(workspace, AreasName(), vexoGeometryPolygon, false, {});
    CComPtr<IFeatureClass> lines = MakeFeatureClass(workspace, L"Lines", vexoGeometryPolyline, false, {});
    EXPECT_EQ(-1, StandardOf(areas));
    RecordStandard(areas, 1);
    RecordStandard(areas, 0);  // replaced, not added
    RecordStandard(lines, 1);
  }
  CComPtr<IWorkspaceFactory> factory = Create<IWorkspaceFactory>(FactoryOf(GetParam()));
  CComPtr<IWorkspace> reopened;
  ASSERT_EQ(S_OK, factory->OpenFromFile(CComBSTR(DatabasePath(GetParam()).wstring().c_str()), 0, &reopened));
  CComPtr<IFeatureClass> areas, lines;
  ASSERT_EQ(S_OK, CComQIPtr<IFeatureWorkspace>(reopened)->OpenFeatureClass(CComBSTR(AreasName()), &areas));
  ASSERT_EQ(S_OK, CComQIPtr<IFeatureWorkspace>(reopened)->OpenFeatureClass(CComBSTR(L"Lines"), &lines));
  EXPECT_EQ(0, StandardOf(areas));
  EXPECT_EQ(1, StandardOf(lines));
  CComPtr<IPropertySet> properties;
  MetadataOf(areas)->get_Metadata(&properties);
  CComVariant values;
  CComQIPtr<IXmlPropertySet2>(properties)->GetAttribute(CComBSTR(kTitle), CComBSTR(kStandard), &values);
  LONG upper = -1;
  SafeArrayGetUBound(values.parray, 1, &upper);
  // An upper bound of 0 means one element: recording 1 and then 0 left a single value.
  EXPECT_EQ(0, upper);
  // The side table that keeps it is no dataset of the workspace.
  CComVariant names;
  reopened->get_DatasetNames(vexoDTAny, &names);
  SafeArrayGetUBound(names.parray, 1, &upper);
  // An upper bound of 1 means two names, the two feature classes made above.
  EXPECT_EQ(1, upper);
}

// Covers a class made with an extension, one made without, and the removal of an extension. Having
// none is reported as S_OK with a null pointer, not as an error.
TEST_P(MetadataTest, ClassExtensionsAreRecordedAndCleared) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(GetParam());
  CComPtr<IFeatureClass> areas =
      MakeFeatureClass(workspace, L"Areas", vexoGeometryPolygon, false, {}, L"vexoMarvenn.TacticalAreas");
  CComPtr<IFeatureClass> plain = MakeFeatureClass(workspace, L"Plain", vexoGeometryPolygon, false, {});
  CComPtr<IUID> extension;
  ASSERT_EQ(S_OK, areas->get_EXTCLSID(&extension));
  ASSERT_TRUE(extension);
  CComPtr<IUID> expected = Create<IUID>(CLSID_UID);
  // The expected identifier is built from the same text and compared through IUID, so the test
  // does not depend on how the database spells it.
  expected->put_Value(CComVariant(L"vexoMarvenn.TacticalAreas"));
  VARIANT_BOOL same = VARIANT_FALSE;
  extension->Compare(expected, &same);
  EXPECT_EQ(VARIANT_TRUE, same);
  CComPtr<IUID> none;
  ASSERT_EQ(S_OK, plain->get_EXTCLSID(&none));
  EXPECT_EQ(nullptr, none.p);
  ASSERT_EQ(S_OK, CComQIPtr<IFeatureWorkspaceSchemaEdit>(workspace)->AlterClassExtensionCLSID(CComBSTR(L"Areas"), nullptr, nullptr));
  // Cleared before it is used again, so that the old identifier cannot be taken for the new
  // answer. The class object was opened before the change and must still report it.
  extension = nullptr;
  ASSERT_EQ(S_OK, areas->get_EXTCLSID(&extension));
  EXPECT_EQ(nullptr, extension.p);
}

// Opening a name must give the very object already open, compared by COM identity, and not a
// second workspace or class on the same data.
TEST_P(MetadataTest, NamesOpenWhatTheyNameAndLeadBackToTheWorkspace) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(GetParam());
  CComPtr<IFeatureClass> areas = MakeFeatureClass(workspace, L"Areas", vexoGeometryPolygon, false, {});
  CComPtr<IName> name;
  CComQIPtr<IDataset>(areas)->get_FullName(&name);
  CComPtr<IWorkspaceName> workspaceName;
  ASSERT_EQ(S_OK, CComQIPtr<IDatasetName>(name)->get_WorkspaceName(&workspaceName));
  CComPtr<IUnknown> opened;
  ASSERT_EQ(S_OK, CComQIPtr<IName>(workspaceName)->Open(&opened));
  EXPECT_TRUE(platform::IsSameObject(opened, workspace));
  VARIANT_BOOL exists = VARIANT_FALSE;
  // The lookup ignores case, so "areas" finds Areas, but it respects the type: asked for a table
  // of that name it must say no. The flag is still true from the first call, so the second has to
  // write false itself.
  CComQIPtr<IWorkspace2>(opened)->get_NameExists(vexoDTFeatureClass, CComBSTR(L"areas"), &exists);
  EXPECT_EQ(VARIANT_TRUE, exists);
  CComQIPtr<IWorkspace2>(opened)->get_NameExists(vexoDTTable, CComBSTR(L"Areas"), &exists);
  EXPECT_EQ(VARIANT_FALSE, exists);
  opened = nullptr;
  ASSERT_EQ(S_OK, name->Open(&opened));
  EXPECT_TRUE(platform::IsSameObject(opened, areas));
}

// Runs each parameterized test once per kind, with the kind's name as suffix.
INSTANTIATE_TEST_SUITE_P(Kinds, MetadataTest, ::testing::Values(Kind::FileGdb, Kind::GeoPackage),
                         [](const ::testing::TestParamInfo<Kind>& info) { return KindName(info.param); });

// Derives from MetadataTest for its helpers, but its tests are plain ones without a parameter.
// They must not call GetParam, nor AreasName, which uses it, and so they name the kind themselves.
class FeatureDatasetTest : public MetadataTest {};

TEST_F(FeatureDatasetTest, AClassInAFeatureDatasetFindsTheDatasetsMetadata) {
  CComPtr<IFeatureWorkspace> workspace = NewDatabase(Kind::FileGdb);
  CComPtr<IFeatureDataset> dataset;
  ASSERT_EQ(S_OK, workspace->CreateFeatureDataset(CComBSTR(L"Symbols"), nullptr, &dataset));
  CComPtr<IFeatureClass> inside;
  ASSERT_EQ(S_OK, dataset->CreateFeatureClass(CComBSTR(L"Inside"), MakeFields({}, vexoGeometryPolygon), nullptr, nullptr,
                                              vexoFTSimple, CComBSTR(L"SHAPE"), nullptr, &inside))
      << TakeErrorText();
  CComPtr<IFeatureClass> alone = MakeFeatureClass(workspace, L"Alone", vexoGeometryPolygon, false, {});
  // Recorded on the feature dataset alone, so that the checks below can tell the dataset's
  // metadata from the class's own.
  RecordStandard(dataset, 1);

  CComPtr<IFeatureDataset> holder;
  ASSERT_EQ(S_OK, inside->get_FeatureDataset(&holder));
  ASSERT_TRUE(holder);
  CComBSTR holderName;
  CComQIPtr<IDataset>(holder)->get_Name(&holderName);
  EXPECT_EQ(CComBSTR(L"Symbols"), holderName);
  EXPECT_EQ(-1, StandardOf(inside));  // nothing of its own: the core library falls back to the dataset's
  EXPECT_EQ(1, StandardOf(holder));
  CComPtr<IFeatureDataset> none;
  // A class outside any feature dataset answers S_OK with a null pointer.
  ASSERT_EQ(S_OK, alone->get_FeatureDataset(&none));
  EXPECT_EQ(nullptr, none.p);
  CComVariant names;
  dataset->get_ClassNames(&names);
  LONG upper = -1;
  SafeArrayGetUBound(names.parray, 1, &upper);
  // One name: Inside is listed, Alone is not.
  EXPECT_EQ(0, upper);

  CComPtr<IFeatureDataset> refused;
  EXPECT_EQ(E_NOTIMPL, NewDatabase(Kind::GeoPackage, L"other")->CreateFeatureDataset(CComBSTR(L"Symbols"), nullptr, &refused));
}

TEST_F(FeatureDatasetTest, XmlPropertySetsRefuseMalformedInput) {
  CComPtr<IXmlPropertySet2> xml = Create<IXmlPropertySet2>(CLSID_XmlPropertySet);
  ASSERT_EQ(S_OK, xml->SetXml(CComBSTR(L"<metadata><idinfo><citation><citeinfo><title QUOL_Standard=\"1\"/></citeinfo></citation></idinfo></metadata>")));
  // The idinfo element is never closed, so the text is not well-formed. The call must fail with an
  // error text and leave the document loaded before it in place.
  EXPECT_EQ(E_FAIL, xml->SetXml(CComBSTR(L"<metadata><idinfo></metadata>")));
  EXPECT_FALSE(TakeErrorText().empty());
  CComVariant values;
  ASSERT_EQ(S_OK, xml->GetAttribute(CComBSTR(kTitle), CComBSTR(kStandard), &values));  // the old document stays
  EXPECT_EQ(S_FALSE, xml->GetAttribute(CComBSTR(kTitle), CComBSTR(L"Other"), &values));
  // The variant still held the array from the call before, so a miss has to empty it.
  EXPECT_EQ(VT_EMPTY, values.vt);
  // The path has an empty step between its two slashes; the next call's attribute name holds a
  // blank, which XML does not allow.
  EXPECT_EQ(E_INVALIDARG, xml->SetAttribute(CComBSTR(L"idinfo//title"), CComBSTR(kStandard), CComVariant(1), vexoXSPAAddOrReplace));
  EXPECT_EQ(E_INVALIDARG, xml->SetAttribute(CComBSTR(kTitle), CComBSTR(L"two words"), CComVariant(1), vexoXSPAAddOrReplace));
  // Replacing an attribute that does not exist changes nothing and says so with S_FALSE, which is
  // no failure code.
  EXPECT_EQ(S_FALSE, xml->SetAttribute(CComBSTR(kTitle), CComBSTR(L"Other"), CComVariant(1), vexoXSPAReplaceIfExists));
  ASSERT_EQ(S_OK, xml->SetAttribute(CComBSTR(kTitle), CComBSTR(kStandard), CComVariant(2), vexoXSPAAddDuplicate));
  xml->GetAttribute(CComBSTR(kTitle), CComBSTR(kStandard), &values);
  LONG upper = -1;
  SafeArrayGetUBound(values.parray, 1, &upper);
  EXPECT_EQ(1, upper);  // two title elements now carry the attribute
}

}  // namespace
}  // namespace gdbtest
