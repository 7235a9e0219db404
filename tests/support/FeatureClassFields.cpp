/*
 * Builds a field collection through the host's own COM classes: the edit interfaces fill in the
 * objects, and the finished collection is returned as IFields. A failure to create an object or
 * add a field gives null, not a partial collection.
 */
#include "tests/support/FeatureClassFields.h"

#include "host/geodatabase/GeodatabaseClassIds.h"
#include "platform/ComRuntime.h"
#include "platform/atl/ComBSTR.h"

namespace testsupport {
namespace {

template <class I>
CComPtr<I> Make(REFCLSID clsid) {
  CComPtr<I> object;
  // The result code is dropped; callers test the pointer for null instead.
  platform::CreateAndRun(clsid, uuidof<I>(), reinterpret_cast<void**>(&object));
  return object;
}

}  // namespace

CComPtr<IFields> FeatureClassFields(LONG geometryType, const std::vector<ClassField>& fields) {
  CComPtr<IFieldsEdit> all = Make<IFieldsEdit>(CLSID_Fields);
  CComPtr<IGeometryDefEdit> shape = Make<IGeometryDefEdit>(CLSID_GeometryDef);
  if (!all || !shape) return nullptr;
  shape->put_GeometryType(geometryType);
  // Creates a new field object on each call, so fields share no state. Only the shape field passes
  // a geometry definition.
  auto add = [&](const wchar_t* name, vexoFieldType type, LONG length, IGeometryDef* geometry) {
    CComPtr<IFieldEdit> field = Make<IFieldEdit>(CLSID_Field);
    if (!field) return false;
    field->put_Name(CComBSTR(name));
    field->put_Type(type);
    field->put_Length(length);
    if (geometry) field->putref_GeometryDef(geometry);
    return SUCCEEDED(all->AddField(CComQIPtr<IField>(field)));
  };
  if (!add(L"OBJECTID", vexoFieldTypeOID, 4, nullptr) ||
      !add(L"SHAPE", vexoFieldTypeGeometry, 0, CComQIPtr<IGeometryDef>(shape)))
    return nullptr;
  for (const ClassField& field : fields)
    if (!add(field.name, field.type, field.length, nullptr)) return nullptr;
  return CComQIPtr<IFields>(all);
}

}  // namespace testsupport
