/*
 * Builds the databases, schemas, rows and shapes the geodatabase tests work on, calling the host's
 * COM interfaces as a client would. The fixture's setup registers the host libraries first,
 * because factories and helper objects are then created by class identifier. A database kind
 * selects both a factory and a file extension, and field specs become a fields object from which a
 * table or feature class is created. Free functions add rows, search, and turn geometries into
 * plain lists a test can compare. Checks here are non-fatal: a failed step is recorded, and the
 * caller may get a null pointer or marker value.
 */
#include "tests/host/geodatabase/GeodatabaseTestSupport.h"

#include <cstdlib>

#include "host/geometry/VertexCollector.h"
#include "platform/Automation.h"
#include "tests/support/ThreadError.h"

namespace gdbtest {

// The texts also become suffixes of parameterized test names, so they must differ and hold no
// blanks or punctuation.
const char* KindName(Kind kind) { return kind == Kind::FileGdb ? "FileGdb" : "GeoPackage"; }

void GeodatabaseTest::SetUp() {
  RegistryTest::SetUp();
  // Test databases need not survive a power cut: GeoPackage writes skip the disk flush.
  setenv("OGR_SQLITE_SYNCHRONOUS", "OFF", 1);
  Register({"hostdata.so", "hostgeometry.so", "hostgeodatabase.so"});
}

// The GeoPackage kind goes through the Access factory's class identifier and, in DatabasePath, the
// .mdb extension: the name L"other" gives other.mdb. Change the two together.
const CLSID& GeodatabaseTest::FactoryOf(Kind kind) const {
  return kind == Kind::FileGdb ? CLSID_FileGDBWorkspaceFactory : CLSID_AccessWorkspaceFactory;
}

std::filesystem::path GeodatabaseTest::DatabasePath(Kind kind, const wchar_t* name) const {
  std::wstring file = std::wstring(name) + (kind == Kind::FileGdb ? L".gdb" : L".mdb");
  return TempDir() / file;
}

// Creates the file, then opens it by path as a second step; the name object Create returns is not
// used. Both steps take the file name from DatabasePath, so they mean the same file. Two databases
// of one kind in one test need different names.
CComPtr<IFeatureWorkspace> GeodatabaseTest::NewDatabase(Kind kind, const wchar_t* name) {
  CComPtr<IWorkspaceFactory> factory = Create<IWorkspaceFactory>(FactoryOf(kind));
  std::wstring file = DatabasePath(kind, name).filename().wstring();
  CComPtr<IWorkspaceName> created;
  EXPECT_EQ(S_OK, factory->Create(CComBSTR(TempDir().wstring().c_str()), CComBSTR(file.c_str()), nullptr, 0, &created));
  CComPtr<IWorkspace> workspace;
  EXPECT_EQ(S_OK, factory->OpenFromFile(CComBSTR(DatabasePath(kind, name).wstring().c_str()), 0, &workspace));
  return CComQIPtr<IFeatureWorkspace>(workspace);
}

CComPtr<IFeatureClass> GeodatabaseTest::OpenGeoPackageClass(const std::filesystem::path& file,
                                                            const std::wstring& name) {
  CComPtr<IWorkspaceFactory> factory = Create<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory);
  CComPtr<IWorkspace> workspace;
  EXPECT_EQ(S_OK, factory->OpenFromFile(CComBSTR(file.wstring().c_str()), 0, &workspace));
  CComPtr<IFeatureClass> featureClass;
  // A failed open leaves the workspace null, the query then gives null too, and the caller gets a
  // null class instead of a call through a null pointer.
  if (CComQIPtr<IFeatureWorkspace> features{workspace}) {
    EXPECT_EQ(S_OK, features->OpenFeatureClass(CComBSTR(name.c_str()), &featureClass));
  }
  return featureClass;
}

// Adds OBJECTID, then SHAPE if shapeType is not 0, then the specs in their given order. SHAPE
// moves the specs back by one place, so look fields up by name and not by a fixed index.
CComPtr<IFields> GeodatabaseTest::MakeFields(const std::vector<FieldSpec>& specs, LONG shapeType, bool hasZ) {
  CComPtr<IFieldsEdit> fields = Create<IFieldsEdit>(CLSID_Fields);
  auto add = [&](const wchar_t* name, vexoFieldType type, LONG length, const wchar_t* alias, IGeometryDef* shape) {
    CComPtr<IFieldEdit> field = Create<IFieldEdit>(CLSID_Field);
    field->put_Name(CComBSTR(name));
    field->put_Type(type);
    field->put_Length(length);
    if (alias) field->put_AliasName(CComBSTR(alias));
    if (shape) field->putref_GeometryDef(shape);
    EXPECT_EQ(S_OK, fields->AddField(CComQIPtr<IField>(field)));
  };
  add(L"OBJECTID", vexoFieldTypeOID, 4, nullptr, nullptr);
  if (shapeType) {
    CComPtr<IGeometryDefEdit> shape = Create<IGeometryDefEdit>(CLSID_GeometryDef);
    shape->put_GeometryType(shapeType);
    shape->put_HasZ(hasZ ? VARIANT_TRUE : VARIANT_FALSE);
    CComPtr<ISpatialReferenceFactory> references = Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment);
    CComPtr<IGeographicCoordinateSystem> wgs84;
    references->CreateGeographicCoordinateSystem(vexoSRGeoCS_WGS1984, &wgs84);
    shape->putref_SpatialReference(wgs84);
    add(L"SHAPE", vexoFieldTypeGeometry, 0, nullptr, CComQIPtr<IGeometryDef>(shape));
  }
  for (const FieldSpec& spec : specs) add(spec.name, spec.type, spec.length, spec.alias, nullptr);
  return CComQIPtr<IFields>(fields);
}

CComPtr<ITable> GeodatabaseTest::MakeTable(IFeatureWorkspace* workspace, const wchar_t* name, const std::vector<FieldSpec>& specs) {
  CComPtr<ITable> table;
  // The streamed text is evaluated only when the check fails, so a passing call does not take the
  // thread's error.
  EXPECT_EQ(S_OK, workspace->CreateTable(CComBSTR(name), MakeFields(specs), nullptr, nullptr, nullptr, &table)) << TakeErrorText();
  return table;
}

CComPtr<IFeatureClass> GeodatabaseTest::MakeFeatureClass(IFeatureWorkspace* workspace, const wchar_t* name, LONG shapeType,
                                                         bool hasZ, const std::vector<FieldSpec>& specs, const wchar_t* extension) {
  CComPtr<IUID> uid;
  if (extension) {
    uid = Create<IUID>(CLSID_UID);
    uid->put_Value(CComVariant(extension));
  }
  CComPtr<IFeatureClass> featureClass;
  EXPECT_EQ(S_OK, workspace->CreateFeatureClass(CComBSTR(name), MakeFields(specs, shapeType, hasZ), nullptr, uid,
                                                vexoFTSimple, CComBSTR(L"SHAPE"), nullptr, &featureClass))
      << TakeErrorText();
  return featureClass;
}

// The qualification matters: without it the function would call itself.
std::wstring TakeErrorText() { return testsupport::TakeErrorText(); }

LONG FieldIndex(IClass* table, const wchar_t* name) {
  LONG index = -1;
  table->FindField(CComBSTR(name), &index);
  return index;
}

// Sets the values and the shape before the single Store and reads the identifier after it. A shape
// needs a row that is also an IFeature, so rows of plain tables leave it null.
LONG AddRow(ITable* table, const std::vector<std::pair<const wchar_t*, CComVariant>>& values, IGeometry* shape) {
  CComPtr<IRow> row;
  EXPECT_EQ(S_OK, table->CreateRow(&row));
  for (const auto& [name, value] : values) EXPECT_EQ(S_OK, row->put_Value(FieldIndex(table, name), value)) << name;
  if (shape) {
    EXPECT_EQ(S_OK, CComQIPtr<IFeature>(row)->putref_Shape(shape));
  }
  EXPECT_EQ(S_OK, row->Store()) << TakeErrorText();
  LONG oid = -1;
  row->get_OID(&oid);
  return oid;
}

CComVariant Value(IRow* row, const wchar_t* field) {
  CComPtr<IFields> fields;
  row->get_Fields(&fields);
  LONG index = -1;
  fields->FindField(CComBSTR(field), &index);
  CComVariant value;
  EXPECT_EQ(S_OK, row->get_Value(index, &value)) << field;
  return value;
}

std::vector<LONG> Search(ITable* table, const wchar_t* where) {
  CComPtr<IQueryFilter> filter = Create<IQueryFilter>(CLSID_QueryFilter);
  filter->put_WhereClause(CComBSTR(where));
  return Search(table, filter);
}

std::vector<LONG> Search(ITable* table, IQueryFilter* filter) {
  CComPtr<ICursor> cursor;
  // A list holding -2, not an empty one, so that a failed search cannot pass for one that found no
  // rows.
  if (FAILED(table->Search(filter, VARIANT_FALSE, &cursor)) || !cursor) return {-2};
  // Identifiers stay in the cursor's order, so a test comparing lists checks the order as well.
  std::vector<LONG> oids;
  for (CComPtr<IRow> row; cursor->NextRow(&row) == S_OK;) {
    LONG oid = -1;
    row->get_OID(&oid);
    oids.push_back(oid);
  }
  return oids;
}

// Makes a 16-bit VT_I2 variant; a plain integer literal would give a 32-bit one.
CComVariant Short(SHORT value) { return CComVariant(value); }

// Flattens the parts into one run of vertices and a count per part: parts of 3 and 2 vertices
// become counts {3, 2} and 5 points. SetVertices gets no total, so the counts must add up to the
// points handed over.
CComPtr<IGeometry> MakeShape(const CLSID& clsid, const std::vector<std::vector<VertexZ>>& parts) {
  CComPtr<IGeometry> shape = Create<IGeometry>(clsid);
  std::vector<LONG> counts;
  std::vector<VertexZ> points;
  for (const auto& part : parts) {
    counts.push_back(static_cast<LONG>(part.size()));
    points.insert(points.end(), part.begin(), part.end());
  }
  EXPECT_EQ(S_OK, CComQIPtr<IGeometryVertices>(shape)->SetVertices(static_cast<LONG>(counts.size()), counts.data(), points.data()));
  return shape;
}

std::vector<std::vector<VertexZ>> PartsOf(IGeometry* shape) {
  VertexCollector collected;
  EXPECT_EQ(S_OK, CComQIPtr<IGeometryVertices>(shape)->QueryVertices(0, &collected));
  std::vector<std::vector<VertexZ>> parts;
  // Part i ends where the next one starts, so partStarts needs one entry more than there are
  // parts: starts {0, 3, 5} give vertices 0 to 2 and 3 to 4.
  for (LONG i = 0; i < collected.PartCount(); ++i)
    parts.emplace_back(collected.points.begin() + collected.partStarts[size_t(i)],
                       collected.points.begin() + collected.partStarts[size_t(i) + 1]);
  return parts;
}

double AreaOf(IGeometry* shape) {
  double area = 0;
  EXPECT_EQ(S_OK, CComQIPtr<IArea>(shape)->get_Area(&area));
  return area;
}

}  // namespace gdbtest
