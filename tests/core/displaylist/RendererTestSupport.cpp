/*
 * Gives the renderer tests real feature classes to draw from and small readers for the results.
 * SetUp makes a temporary folder, and each NewClass call creates its own file geodatabase there,
 * so NewClass works only between SetUp and TearDown. NewClass adds the symbol column after the
 * identifier and the shape, and AddFeature relies on that order to find it.
 */
#include "tests/core/displaylist/RendererTestSupport.h"

#include <string>

#include "tests/core/services/HostDatabases.h"

namespace displaylisttest {

void RendererTest::SetUp() {
  DisplayListTest::SetUp();
  m_folder = std::make_unique<testsupport::TempDirectory>();
}

// Undoes SetUp in reverse order: the folder goes before the base fixture is torn down.
void RendererTest::TearDown() {
  m_folder.reset();
  DisplayListTest::TearDown();
}

ICacheRendererPtr RendererTest::NewRenderer(REFCLSID clsid) { return ICacheRendererPtr(Create<ICacheRenderer>(clsid)); }

IFeatureClassPtr RendererTest::NewClass(SymbolColumn column, LONG geometryType) {
  // The counter gives every database its own name, so one test can make several classes in the
  // same folder.
  const std::wstring name = L"features" + std::to_wstring(++m_databases) + L".gdb";
  CComPtr<IFeatureWorkspace> workspace =
      coretest::NewHostDatabase(CLSID_FileGDBWorkspaceFactory, m_folder->Path(), name.c_str());
  CComPtr<IFieldsEdit> fields = Create<IFieldsEdit>(CLSID_Fields);
  // A null alias or shape leaves that property of the field unset.
  auto add = [&](const wchar_t* fieldName, vexoFieldType type, LONG length, IGeometryDef* shape,
                 const wchar_t* alias) {
    CComPtr<IFieldEdit> field = Create<IFieldEdit>(CLSID_Field);
    field->put_Name(CComBSTR(fieldName));
    if (alias) field->put_AliasName(CComBSTR(alias));
    field->put_Type(type);
    field->put_Length(length);
    if (shape) field->putref_GeometryDef(shape);
    fields->AddField(CComQIPtr<IField>(field));
  };
  add(L"OBJECTID", vexoFieldTypeOID, 4, nullptr, nullptr);
  CComPtr<IGeometryDefEdit> shape = Create<IGeometryDefEdit>(CLSID_GeometryDef);
  shape->put_GeometryType(geometryType);
  add(L"SHAPE", vexoFieldTypeGeometry, 0, CComQIPtr<IGeometryDef>(shape), nullptr);
  add(column.name, column.type, column.length, nullptr, column.alias);
  CComPtr<IFeatureClass> featureClass;
  EXPECT_EQ(S_OK, workspace->CreateFeatureClass(CComBSTR(L"units"), CComQIPtr<IFields>(fields), nullptr, nullptr,
                                                vexoFTSimple, CComBSTR(L"SHAPE"), nullptr, &featureClass));
  return IFeatureClassPtr(featureClass.p);
}

IFeaturePtr RendererTest::AddFeature(IFeatureClass* featureClass, double x, double y, const CComVariant& value) {
  CComPtr<IFeature> feature;
  EXPECT_EQ(S_OK, featureClass->CreateFeature(&feature));
  feature->putref_Shape(IGeometryPtr(Point(x, y)));
  CComPtr<IFields> fields;
  featureClass->get_Fields(&fields);
  LONG count = 0;
  fields->get_FieldCount(&count);
  // With three fields the symbol column has index 2.
  const LONG column = count - 1;  // the symbol column comes last
  // An empty variant leaves the column unwritten, while a VT_NULL variant is written as a value.
  if (value.vt != VT_EMPTY) {
    EXPECT_EQ(S_OK, feature->put_Value(column, value));
  }
  // Store comes last, so that the shape and the symbol value go into the stored row.
  EXPECT_EQ(S_OK, feature->Store());
  return IFeaturePtr(feature.p);
}

CComVariant RendererTest::ValueOf(IFeature* feature, const wchar_t* column) {
  CComPtr<IFields> fields;
  feature->get_Fields(&fields);
  LONG index = -1;
  fields->FindField(CComBSTR(column), &index);
  CComVariant value;
  feature->get_Value(index, &value);
  return value;
}

CComBSTR RendererTest::SymbolIdOf(IUnknown* graphic) {
  CComBSTR id;
  // A graphic without the IFEGraphic interface yields a null identifier instead of a failure.
  if (IFEGraphicPtr feGraphic = graphic) feGraphic->get_SymbolID(&id);
  return id;
}

// The property's key is fixed and its value is the name of the column to read, so a test can point
// a renderer at another column.
IPropertySetPtr RendererTest::FieldNames(const wchar_t* name) {
  IPropertySetPtr names(Create<IPropertySet>(CLSID_PropertySet));
  names->SetProperty(CComBSTR(L"Symbol_ID"), CComVariant(name));
  return names;
}

}  // namespace displaylisttest
