#include "apps/quolmap/layers/MapLabelFields.h"

#include <algorithm>
#include <cstring>

#include "apps/quolmap/layers/LabelNames.h"
#include "apps/quolmap/data/MapRequest.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/QuolTypes.h"
#include "host/carto/LayerInterfaces.h"
#include "typelib/SymbolDispatch.h"

namespace quolmap {
namespace maplabelfields {


// The simple renderer's label of a force-element property.
LONG SimpleLabelOf(const char* property) {
  static const std::pair<const char*, LONG> labels[] = {
      {"Name", quolLabelName},         {"Info", quolLabelInfo},           {"Location", quolLabelLocation},
      {"DTG", quolLabelDTG},           {"EType", quolLabelEType},         {"Quantity", quolLabelQuantity},
      {"Speed", quolLabelSpeed},       {"Parent", quolLabelParent},       {"SComment", quolLabelStaffComment},
      {"Strength", quolLabelStrength}, {"EvalRating", quolLabelEvalRating}, {"Alt_Depth", quolLabelAltDepth},
      {"HQ", quolLabelHQ},             {"Effective", quolLabelEffective}, {"Signature", quolLabelSignature},
      {"IFFSIF", quolLabelIFFSIF}};
  for (const auto& [name, label] : labels)
    if (std::strcmp(name, property) == 0) return label;
  return -1;
}

// What a force-element field holds on a map, where some tactical graphics read it as a number.
const char* MapMeaning(const LabelName& name) {
  static const std::pair<const char*, const char*> kGraphicMeanings[] = {
      {"Direction", "a force element's direction of movement, degrees clockwise from north (draws the arrow); a "
                    "graphic's radius, width, attitude or direction of engagement (see graphic fields)"},
      {"Info", "additional information; a graphic's width, range or limit (see graphic fields)"},
      {"Location", "location; a sector range fan's maximum range (see graphic fields)"},
  };
  for (const auto& [property, meaning] : kGraphicMeanings)
    if (std::strcmp(property, name.property) == 0) return meaning;
  return name.meaning;
}

std::wstring Wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }

bool IsNumber(vexoFieldType type) {
  return type == vexoFieldTypeSmallInteger || type == vexoFieldTypeInteger || type == vexoFieldTypeSingle ||
         type == vexoFieldTypeDouble;
}

// The indexes of the class's fields that can give the label, in the order they are taken: the field named by
// the label's property, else its letters, else its modifier's name, else a shapefile's shortening of the
// property's or modifier's name; for a label read by its modifier's name first (the unique designation), that
// name and its shortening, then the letters, then the property's name. Number fields X and Y of a point class
// are the coordinates its points were made from (a CSV's columns), not altitude and location.
std::vector<LONG> FieldsOf(IFeatureClass* featureClass, const MapLabel& label) {
  std::vector<LONG> found;
  CComPtr<IFields> fields;
  LONG count = 0;
  if (FAILED(featureClass->get_Fields(&fields)) || !fields || FAILED(fields->get_FieldCount(&count))) return found;
  std::vector<std::string> names;
  std::vector<bool> numbers;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IField> field;
    CComBSTR name;
    vexoFieldType type = vexoFieldTypeString;
    const bool read = SUCCEEDED(fields->get_Field(i, &field)) && field && SUCCEEDED(field->get_Name(&name));
    names.push_back(read ? platform::NarrowUtf8(std::wstring(name.View())) : std::string());
    numbers.push_back(read && SUCCEEDED(field->get_Type(&type)) && IsNumber(type));
  }
  auto numberNamed = [&](const char* known) {
    for (LONG i = 0; i < count; ++i)
      if (SameLabelName(names[i], known)) return static_cast<bool>(numbers[i]);
    return false;
  };
  LONG shape = vexoGeometryNull;
  featureClass->get_ShapeType(&shape);
  const bool coordinates = shape == vexoGeometryPoint && numberNamed("X") && numberNamed("Y");
  const bool letterIsCoordinate = coordinates && (SameLabelName("X", label.name.letters) || SameLabelName("Y", label.name.letters));
  const char* letters = letterIsCoordinate ? "" : label.name.letters;
  auto take = [&](const char* known, bool shortened) {
    for (LONG i = 0; i < count; ++i)
      if ((shortened ? ShortenedLabelName(names[i], known) : SameLabelName(names[i], known)) &&
          std::find(found.begin(), found.end(), i) == found.end())
        found.push_back(i);
  };
  if (label.name.modifierFirst) {
    take(label.name.modifier, false);
    take(label.name.modifier, true);
    take(letters, false);
    take(label.name.property, false);
    take(label.name.property, true);
    return found;
  }
  for (const char* known : {label.name.property, letters, label.name.modifier}) take(known, false);
  for (const char* known : {label.name.property, label.name.modifier}) take(known, true);
  return found;
}

// Whether any feature (of the where clause, where the class takes it) holds a text in the field.
bool HoldsText(IFeatureClass* featureClass, LONG index, const std::string& where) {
  CComPtr<IQueryFilter> filter;
  if (!where.empty() &&
      SUCCEEDED(platform::CreateAndRun(CLSID_QueryFilter, IID_IQueryFilter, reinterpret_cast<void**>(&filter))))
    filter->put_WhereClause(CComBSTR(platform::WidenUtf8(where).c_str()));
  CComPtr<IFeatureCursor> cursor;
  if (FAILED(featureClass->Search(filter, VARIANT_TRUE, &cursor)) || !cursor) {
    SetErrorInfo(0, nullptr);
    return filter && HoldsText(featureClass, index, std::string());
  }
  for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK && feature; feature.Release()) {
    CComVariant value, text;
    if (SUCCEEDED(feature->get_Value(index, &value)) && value.vt != VT_NULL && value.vt != VT_EMPTY &&
        SUCCEEDED(VariantChangeType(&text, &value, 0, VT_BSTR)) && text.vt == VT_BSTR && SysStringLen(text.bstrVal) > 0)
      return true;
  }
  return false;
}

// The field the label is read from: the first of its fields (in their order) that holds a text in a feature
// the layer draws, so that an empty one is passed over; the first when none does; -1 for none.
LONG FieldOf(IFeatureClass* featureClass, const MapLabel& label, const std::string& where) {
  const std::vector<LONG> fields = FieldsOf(featureClass, label);
  if (fields.empty()) return -1;
  for (size_t i = 0; fields.size() > 1 && i < fields.size(); ++i)
    if (HoldsText(featureClass, fields[i], where)) return fields[i];
  return fields.front();
}

}  // namespace maplabelfields

using namespace maplabelfields;

const std::vector<MapLabel>& MapLabels() {
  static const std::vector<MapLabel> labels = [] {
    std::vector<MapLabel> all;
    for (const LabelName& name : LabelNames())
      all.push_back({{name.property, name.letters, MapMeaning(name), name.modifier, name.modifierFirst},
                     SimpleLabelOf(name.property)});
    // The second and third texts of tactical graphics.
    all.push_back({{"Name1", "T1", "second unique designation (tactical graphics)"}, quolLabelName1});
    all.push_back({{"DTG1", "W1", "second date-time group (tactical graphics)"}, quolLabelDTG1});
    all.push_back({{"Info1", "H1", "second additional information (tactical graphics); a graphic's height, range or "
                                   "limit (see graphic fields)"},
                   quolLabelInfo1});
    all.push_back({{"Info2", "H2", "third additional information (tactical graphics); a range fan's range (see "
                                   "graphic fields)"},
                   quolLabelInfo2});
    return all;
  }();
  return labels;
}

CComPtr<IPropertySet> LabelFieldNameSet(IFeatureClass* featureClass, const std::string& idField,
                                        const std::string& where) {
  CComPtr<IPropertySet> names;
  if (!featureClass ||
      FAILED(platform::CreateAndRun(CLSID_PropertySet, IID_IPropertySet, reinterpret_cast<void**>(&names))))
    return {};
  names->SetProperty(CComBSTR(kSymbolIdKey), CComVariant(platform::WidenUtf8(idField).c_str()));
  CComPtr<IFields> fields;
  featureClass->get_Fields(&fields);
  for (const MapLabel& label : MapLabels()) {
    const LONG index = FieldOf(featureClass, label, where);
    CComPtr<IField> field;
    CComBSTR name;
    if (index < 0 || !fields || FAILED(fields->get_Field(index, &field)) || !field || FAILED(field->get_Name(&name)))
      continue;
    names->SetProperty(CComBSTR(Wide(label.name.property).c_str()), CComVariant(name.m_str));
  }
  return names;
}

void SetSimpleLabelColumns(IFeatureRenderer* renderer, IFeatureClass* featureClass, const std::string& where) {
  CComQIPtr<ILabeledQuolRenderer> simple(renderer);
  if (!simple || !featureClass) return;
  for (const MapLabel& label : MapLabels()) {
    const LONG index = label.simpleLabel < 0 ? -1 : FieldOf(featureClass, label, where);
    if (index >= 0) simple->SetLabelColumn(static_cast<quolTextLabelEnum>(label.simpleLabel), index);
  }
}

std::string MapLabelsHelp() {
  std::vector<LabelName> names;
  for (const MapLabel& label : MapLabels()) names.push_back(label.name);
  return LabelsHelp(names);
}

}  // namespace quolmap
