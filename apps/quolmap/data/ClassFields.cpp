#include "apps/quolmap/data/ClassFields.h"

#include "apps/quolmap/data/HostCalls.h"
#include "host/geodatabase/GeodatabaseEnums.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/atl/ComBSTR.h"

namespace quolmap {
namespace classfields {

// The names of the class's text fields, separated by commas.
std::string TextFields(IFeatureClass* featureClass) {
  CComPtr<IFields> fields;
  LONG count = 0;
  if (FAILED(featureClass->get_Fields(&fields)) || !fields) return std::string();
  fields->get_FieldCount(&count);
  std::string names;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IField> field;
    CComBSTR name;
    vexoFieldType type = vexoFieldTypeInteger;
    if (SUCCEEDED(fields->get_Field(i, &field)) && field && SUCCEEDED(field->get_Type(&type)) &&
        type == vexoFieldTypeString && SUCCEEDED(field->get_Name(&name)))
      names += (names.empty() ? "" : ", ") + hostcalls::Narrow(name.m_str);
  }
  return names;
}

}  // namespace classfields

std::string FieldKind(IFeatureClass* featureClass, LONG index) {
  CComPtr<IFields> fields;
  CComPtr<IField> field;
  vexoFieldType type = vexoFieldTypeString;
  if (FAILED(featureClass->get_Fields(&fields)) || !fields || FAILED(fields->get_Field(index, &field)) || !field ||
      FAILED(field->get_Type(&type)))
    return std::string();
  switch (type) {
    case vexoFieldTypeString: return std::string();
    case vexoFieldTypeGeometry: return "shapes";
    case vexoFieldTypeBlob: return "binary values";
    case vexoFieldTypeDate: return "dates";
    case vexoFieldTypeGUID: return "global identifiers";
    case vexoFieldTypeOID: return "object identifiers";
    default: return "numbers";
  }
}

std::string FieldRemedy(IFeatureClass* featureClass, const std::string& name) {
  const std::string text = classfields::TextFields(featureClass);
  return "name the text field of symbol identifiers with --field" +
         (text.empty() ? " (" + name + " has no text field)" : " (the text fields of " + name + ": " + text + ")");
}

std::vector<std::string> FieldsLacking(IFeatureWorkspace* workspace, const std::string& name,
                                       const std::vector<std::string>& fields) {
  std::vector<std::string> lacking;
  CComPtr<IFeatureClass> featureClass;
  if (fields.empty() || FAILED(workspace->OpenFeatureClass(CComBSTR(hostcalls::Wide(name).c_str()), &featureClass)) ||
      !featureClass)
    return lacking;
  for (const std::string& field : fields) {
    LONG index = -1;
    featureClass->FindField(CComBSTR(hostcalls::Wide(field).c_str()), &index);
    if (index < 0) lacking.push_back(field);
  }
  return lacking;
}

}  // namespace quolmap
