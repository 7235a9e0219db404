/*
 * Makes point data and layers through the host's COM interfaces, with each part filled in before
 * it is handed on. A feature class needs its workspace created and opened and its fields complete
 * first; features from a seeded generator are then added one by one. A layer takes a class from
 * its caller and a renderer that already holds its symbol.
 */
#include "bench/support/RandomPoints.h"

#include <random>

#include "host/carto/HostCarto.h"
#include "host/display/HostDisplay.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/TableInterfaces.h"
#include "host/geometry/HostGeometry.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"
#include "tests/support/servers/TestServers.h"

namespace benchsupport {

namespace {

// The CComPtr takes over the reference written through the void pointer, so callers do not release
// it by hand.
template <class I>
CComPtr<I> Create(REFCLSID clsid) {
  CComPtr<I> object;
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

}  // namespace

CComPtr<IFeatureClass> RandomPoints(const std::filesystem::path& folder, int count, double low, double high) {
  auto factory = Create<IWorkspaceFactory>(CLSID_AccessWorkspaceFactory);
  // The count is part of the name, as in points100.gpkg for 100, so sets of different sizes can
  // share a folder.
  const std::wstring file = L"points" + std::to_wstring(count) + L".gpkg";
  CComPtr<IWorkspaceName> created;
  factory->Create(CComBSTR(folder.wstring().c_str()), CComBSTR(file.c_str()), nullptr, 0, &created);
  CComPtr<IWorkspace> workspace;
  // The workspace is opened by its path; the name object filled in by the step above is not used
  // further.
  factory->OpenFromFile(CComBSTR((folder / file).wstring().c_str()), 0, &workspace);
  auto fields = Create<IFieldsEdit>(CLSID_Fields);
  auto oid = Create<IFieldEdit>(CLSID_Field);
  oid->put_Name(CComBSTR(L"OBJECTID"));
  oid->put_Type(vexoFieldTypeOID);
  fields->AddField(CComQIPtr<IField>(oid));
  auto shapeDefinition = Create<IGeometryDefEdit>(CLSID_GeometryDef);
  shapeDefinition->put_GeometryType(vexoGeometryPoint);
  CComPtr<IGeographicCoordinateSystem> wgs84;
  Create<ISpatialReferenceFactory>(CLSID_SpatialReferenceEnvironment)
      ->CreateGeographicCoordinateSystem(vexoSRGeoCS_WGS1984, &wgs84);
  shapeDefinition->putref_SpatialReference(wgs84);
  auto shape = Create<IFieldEdit>(CLSID_Field);
  shape->put_Name(CComBSTR(L"SHAPE"));
  shape->put_Type(vexoFieldTypeGeometry);
  shape->putref_GeometryDef(CComQIPtr<IGeometryDef>(shapeDefinition));
  fields->AddField(CComQIPtr<IField>(shape));
  CComPtr<IFeatureClass> points;
  CComQIPtr<IFeatureWorkspace>(workspace)->CreateFeatureClass(CComBSTR(L"points"), CComQIPtr<IFields>(fields), nullptr,
                                                              nullptr, vexoFTSimple, CComBSTR(L"SHAPE"), nullptr, &points);
  // The constant seed starts the same sequence in every run, which keeps timings comparable.
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(low, high);
  auto map = Create<IHostMapEditing>(CLSID_HostMap);
  for (int i = 0; i < count; ++i) {
    auto point = Create<IPoint>(CLSID_Point);
    point->PutCoords(place(random), place(random));
    LONG created = 0;
    // No property set is passed, as the class has no fields besides the identifier and the shape.
    map->CreateFeature(points, CComQIPtr<IGeometry>(point), nullptr, &created);
  }
  return points;
}

void AddField(IFieldsEdit* fields, const wchar_t* name, vexoFieldType type, LONG length, IGeometryDef* shape) {
  auto field = Create<IFieldEdit>(CLSID_Field);
  field->put_Name(CComBSTR(name));
  field->put_Type(type);
  field->put_Length(length);
  // Without a geometry definition this part of the field stays as it was created, which suits
  // fields other than the shape.
  if (shape) field->putref_GeometryDef(shape);
  fields->AddField(CComQIPtr<IField>(field));
}

CComPtr<IGeoFeatureLayer> SquareMarkerLayer(IFeatureClass* points, double size) {
  auto marker = Create<ISimpleMarkerSymbol>(CLSID_SimpleMarkerSymbol);
  marker->put_Style(vexoSMSSquare);
  marker->put_Size(size);
  auto renderer = Create<ITestFeatureRenderer>(CLSID_TestFeatureRenderer);
  renderer->putref_Symbol(CComQIPtr<ISymbol>(marker));
  auto layer = Create<IGeoFeatureLayer>(CLSID_FeatureLayer);
  layer->putref_FeatureClass(points);
  layer->putref_Renderer(CComQIPtr<IFeatureRenderer>(renderer));
  return layer;
}

}  // namespace benchsupport
