/*
 * Builds small geodatabases through the host's own COM classes, recording a test failure whenever
 * a step does not return S_OK. NewHostDatabase comes first, its workspace then takes tables and
 * feature classes, and AddRow fills a table. Both creation helpers get their field lists from
 * Columns.
 */
#include "tests/core/services/HostDatabases.h"

#include <gtest/gtest.h>

#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"

namespace coretest {

namespace {

constexpr LONG kPointGeometry = 1;

template <class I>
CComPtr<I> Make(REFCLSID clsid) {
  // EXPECT is used because the ASSERT macros need a function returning void. A failed creation is
  // therefore recorded, and the pointer is still returned.
  CComPtr<I> object;
  EXPECT_EQ(S_OK, platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object)));
  return object;
}

// Adds the fields in a fixed order: OBJECTID, then SHAPE if wanted, then the caller's columns.
// NewFeatureClass thus asks for OBJECTID, SHAPE and Code.
CComPtr<IFields> Columns(const std::vector<ColumnSpec>& columns, bool withShape) {
  CComPtr<IFieldsEdit> fields = Make<IFieldsEdit>(CLSID_Fields);
  auto add = [&](const wchar_t* name, vexoFieldType type, LONG length, IGeometryDef* shape) {
    CComPtr<IFieldEdit> field = Make<IFieldEdit>(CLSID_Field);
    field->put_Name(CComBSTR(name));
    field->put_Type(type);
    field->put_Length(length);
    // Only the geometry column passes a definition; the other columns leave this unset.
    if (shape) field->putref_GeometryDef(shape);
    EXPECT_EQ(S_OK, fields->AddField(CComQIPtr<IField>(field)));
  };
  add(L"OBJECTID", vexoFieldTypeOID, 4, nullptr);
  if (withShape) {
    CComPtr<IGeometryDefEdit> shape = Make<IGeometryDefEdit>(CLSID_GeometryDef);
    shape->put_GeometryType(kPointGeometry);
    add(L"SHAPE", vexoFieldTypeGeometry, 0, CComQIPtr<IGeometryDef>(shape));
  }
  for (const ColumnSpec& column : columns) add(column.name, column.type, column.length, nullptr);
  return CComQIPtr<IFields>(fields);
}

}  // namespace

CComPtr<IFeatureWorkspace> NewHostDatabase(REFCLSID factoryClass, const std::filesystem::path& directory,
                                           const wchar_t* fileName) {
  CComPtr<IWorkspaceFactory> factory = Make<IWorkspaceFactory>(factoryClass);
  CComPtr<IWorkspaceName> created;
  EXPECT_EQ(S_OK, factory->Create(CComBSTR(directory.wstring().c_str()), CComBSTR(fileName), nullptr, 0, &created));
  CComPtr<IWorkspace> workspace;
  // The database is opened by its path, and the name object returned by Create is not used
  // further.
  EXPECT_EQ(S_OK, factory->OpenFromFile(CComBSTR((directory / fileName).wstring().c_str()), 0, &workspace));
  return CComQIPtr<IFeatureWorkspace>(workspace);
}

CComPtr<ITable> NewTable(IFeatureWorkspace* workspace, const wchar_t* name, const std::vector<ColumnSpec>& columns) {
  CComPtr<ITable> table;
  EXPECT_EQ(S_OK, workspace->CreateTable(CComBSTR(name), Columns(columns, false), nullptr, nullptr, nullptr, &table));
  return table;
}

CComPtr<IFeatureClass> NewFeatureClass(IFeatureWorkspace* workspace, IFeatureDataset* dataset, const wchar_t* name) {
  CComPtr<IFeatureClass> featureClass;
  CComPtr<IFields> fields = Columns({{L"Code", vexoFieldTypeString, 15}}, true);
  // With a dataset the workspace is not touched. The shape column named here must match the SHAPE
  // field that Columns adds.
  HRESULT hr = dataset ? dataset->CreateFeatureClass(CComBSTR(name), fields, nullptr, nullptr, vexoFTSimple,
                                                     CComBSTR(L"SHAPE"), nullptr, &featureClass)
                       : workspace->CreateFeatureClass(CComBSTR(name), fields, nullptr, nullptr, vexoFTSimple,
                                                       CComBSTR(L"SHAPE"), nullptr, &featureClass);
  EXPECT_EQ(S_OK, hr);
  return featureClass;
}

void AddRow(ITable* table, const std::vector<std::pair<const wchar_t*, CComVariant>>& values) {
  CComPtr<IRow> row;
  ASSERT_EQ(S_OK, table->CreateRow(&row));
  for (const auto& [name, value] : values) {
    // Starts outside the range of valid indexes, so a lookup that writes nothing does not silently
    // select the first column. The column name is printed if put_Value fails.
    LONG index = -1;
    table->FindField(CComBSTR(name), &index);
    EXPECT_EQ(S_OK, row->put_Value(index, value)) << name;
  }
  EXPECT_EQ(S_OK, row->Store());
}

}  // namespace coretest
