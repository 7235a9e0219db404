#include "apps/quolmap/layers/MapLabelFields.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "apps/quolmap/layers/LabelNames.h"
#include "apps/quolmap/data/MapRequest.h"
#include "apps/quolmap/data/KindClauses.h"
#include "apps/quolmap/data/LayerData.h"
#include "apps/quolmap/data/WhereFields.h"
#include "host/data/DataInterfaces.h"
#include "host/geodatabase/GeodatabaseClassIds.h"
#include "host/geodatabase/GeodatabaseInterfaces.h"
#include "host/geodatabase/TableInterfaces.h"
#include "platform/ComRuntime.h"
#include "platform/Kernel.h"
#include "platform/atl/ComBSTR.h"
#include "platform/atl/ComVariant.h"
#include "typelib/ElementInterfaces.h"
#include "typelib/GraphicInterfaces.h"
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

// Whether the feature holds a text in the field: a value that is not null and reads as a text of one
// character or more.
bool HoldsTextAt(IFeature* feature, LONG index) {
  CComVariant value, text;
  return feature && SUCCEEDED(feature->get_Value(index, &value)) && value.vt != VT_NULL && value.vt != VT_EMPTY &&
         SUCCEEDED(VariantChangeType(&text, &value, 0, VT_BSTR)) && text.vt == VT_BSTR && SysStringLen(text.bstrVal) > 0;
}

// Whether any feature (of the where clause, where the class takes it) holds a text in the field.
bool HoldsText(IFeatureClass* featureClass, LONG index, const std::string& where) {
  CComPtr<IQueryFilter> filter = WhereFilter(where);
  CComPtr<IFeatureCursor> cursor;
  if (FAILED(featureClass->Search(filter, VARIANT_TRUE, &cursor)) || !cursor) {
    SetErrorInfo(0, nullptr);
    return filter && HoldsText(featureClass, index, std::string());
  }
  for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK && feature; feature.Release())
    if (HoldsTextAt(feature, index)) return true;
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

// The names of the class's fields and whether each holds text (else numbers, dates or others).
void FieldNamesOf(IFeatureClass* featureClass, std::vector<std::wstring>* names, std::vector<bool>* texts) {
  CComPtr<IFields> fields;
  LONG count = 0;
  if (FAILED(featureClass->get_Fields(&fields)) || !fields || FAILED(fields->get_FieldCount(&count))) return;
  for (LONG i = 0; i < count; ++i) {
    CComPtr<IField> field;
    CComBSTR name;
    vexoFieldType type = vexoFieldTypeString;
    if (SUCCEEDED(fields->get_Field(i, &field)) && field && SUCCEEDED(field->get_Name(&name))) field->get_Type(&type);
    names->emplace_back(name.View());
    texts->push_back(type == vexoFieldTypeString);
  }
}

// The clause selecting the features whose field holds nothing: null, or for a text field the empty text.
std::string EmptyClause(const std::wstring& field, bool text) {
  const std::string name = FieldInClause(platform::NarrowUtf8(field));
  return text ? "(" + name + " IS NULL OR " + name + " = '')" : name + " IS NULL";
}

// The clause of the features of a label's part `piece`: those whose fields before it hold nothing and whose
// field `piece` holds something; the last piece takes those whose fields before it hold nothing, whatever it
// holds (the features that hold the label in none of its fields among them).
std::string PieceClause(const LabelFields& label, const std::vector<bool>& texts, size_t piece) {
  std::string clause;
  for (size_t i = 0; i <= piece && i < label.indexes.size(); ++i) {
    const bool text = texts[static_cast<size_t>(label.indexes[i])];
    if (i == piece && piece + 1 == label.indexes.size()) break;
    const std::string empty = EmptyClause(label.names[i], text);
    clause += (clause.empty() ? "" : " AND ") + (i < piece ? empty : "NOT " + empty);
  }
  return clause;
}

// The where clause of a part of the class's labels of several fields: the pieces it takes of each.
std::string PartClause(const std::vector<LabelFields>& labels, const std::vector<bool>& texts,
                       const std::vector<size_t>& pieces) {
  std::string clause;
  for (size_t k = 0; k < labels.size(); ++k)
    clause += (clause.empty() ? "(" : " AND (") + PieceClause(labels[k], texts, pieces[k]) + ")";
  return clause;
}

// The number of parts the labels can make, each of its fields' pieces combined with those of the others;
// kMostLabelClauses + 1 for more than that.
constexpr size_t kMostLabelClauses = 4096;
size_t PartCount(const std::vector<LabelFields>& labels) {
  size_t count = 1;
  for (const LabelFields& label : labels) count = std::min(count * label.indexes.size(), kMostLabelClauses + 1);
  return count;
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

size_t LabelFields::FieldOf(IFeature* feature, size_t fallback) const {
  for (size_t i = 0; i < indexes.size(); ++i)
    if (HoldsTextAt(feature, indexes[i])) return i;
  return fallback;
}

std::vector<LabelFields> LabelsOfSeveralFields(IFeatureClass* featureClass) {
  std::vector<LabelFields> several;
  if (!featureClass) return several;
  std::vector<std::wstring> names;
  std::vector<bool> texts;
  FieldNamesOf(featureClass, &names, &texts);
  for (const MapLabel& label : MapLabels()) {
    const std::vector<LONG> fields = FieldsOf(featureClass, label);
    if (fields.size() < 2) continue;
    LabelFields each{Wide(label.name.property), fields, {}};
    for (LONG index : fields) each.names.push_back(names[static_cast<size_t>(index)]);
    several.push_back(std::move(each));
  }
  return several;
}

std::vector<LabelPart> LabelPartsOf(IFeatureClass* featureClass, const std::string& where) {
  const std::vector<LabelPart> whole{LabelPart{}};
  const std::vector<LabelFields> labels = LabelsOfSeveralFields(featureClass);
  if (labels.empty() || PartCount(labels) > kMostLabelClauses) return whole;
  CComPtr<IFeatureCursor> cursor;
  if (FAILED(featureClass->Search(WhereFilter(where), VARIANT_TRUE, &cursor)) || !cursor) {
    SetErrorInfo(0, nullptr);
    return whole;
  }
  // The pieces each feature falls in, each set of them once, in the order met.
  std::vector<std::vector<size_t>> met;
  for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK && feature; feature.Release()) {
    std::vector<size_t> pieces;
    for (const LabelFields& label : labels) pieces.push_back(label.FieldOf(feature, label.indexes.size() - 1));
    if (std::find(met.begin(), met.end(), pieces) != met.end()) continue;
    met.push_back(std::move(pieces));
    if (met.size() > kMostLabelParts) return whole;
  }
  if (met.size() < 2) return whole;
  // First the part that reads every label from the field the class as a whole reads it from.
  std::vector<size_t> own;
  for (const LabelFields& label : labels) {
    const MapLabel* named = nullptr;
    for (const MapLabel& each : MapLabels())
      if (Wide(each.name.property) == label.key) named = &each;
    const LONG field = named ? maplabelfields::FieldOf(featureClass, *named, where) : label.indexes.front();
    own.push_back(static_cast<size_t>(std::find(label.indexes.begin(), label.indexes.end(), field) - label.indexes.begin()));
  }
  std::stable_partition(met.begin(), met.end(), [&](const std::vector<size_t>& pieces) { return pieces == own; });
  std::vector<std::wstring> names;
  std::vector<bool> texts;
  FieldNamesOf(featureClass, &names, &texts);
  std::vector<LabelPart> parts;
  for (const std::vector<size_t>& pieces : met) {
    LabelPart part{PartClause(labels, texts, pieces), {}};
    for (size_t k = 0; k < labels.size(); ++k) part.fields.push_back(labels[k].names[pieces[k]]);
    parts.push_back(std::move(part));
  }
  return parts;
}

std::vector<size_t> KeepLabelsRead(std::vector<LabelFields>* labels,
                                   const std::function<std::wstring(const LabelFields&)>& fieldRead) {
  std::vector<size_t> read;
  for (auto label = labels->begin(); label != labels->end();) {
    const auto field = std::find(label->names.begin(), label->names.end(), fieldRead(*label));
    if (field == label->names.end()) {
      label = labels->erase(label);
      continue;
    }
    read.push_back(static_cast<size_t>(field - label->names.begin()));
    ++label;
  }
  return read;
}

std::map<LONG, std::string> LabelsUnread(IFeatureClass* featureClass, const std::string& where,
                                         const std::function<std::wstring(const LabelFields&)>& fieldRead) {
  std::map<LONG, std::string> unread;
  std::vector<LabelFields> labels = LabelsOfSeveralFields(featureClass);
  const std::vector<size_t> read = KeepLabelsRead(&labels, fieldRead);  // of each label, the field the layer reads
  CComPtr<IFeatureCursor> cursor;
  if (labels.empty() || FAILED(featureClass->Search(WhereFilter(where), VARIANT_TRUE, &cursor)) || !cursor) {
    SetErrorInfo(0, nullptr);
    return unread;
  }
  for (CComPtr<IFeature> feature; cursor->NextFeature(&feature) == S_OK && feature; feature.Release())
    for (size_t k = 0; k < labels.size(); ++k) {
      const size_t held = labels[k].FieldOf(feature, read[k]);
      if (held == read[k]) continue;
      LONG oid = -1;
      feature->get_OID(&oid);
      unread[oid] = "drawn without the label its field " + platform::NarrowUtf8(labels[k].names[held]) +
                    " holds (the layer reads the label from " + platform::NarrowUtf8(labels[k].names[read[k]]) +
                    ", empty in it)";
      break;
    }
  return unread;
}

std::string LabelLeftOff(IFeature* feature, IUnknown* graphic, const std::vector<LabelFields>& labels) {
  // The field codes of the texts the graphic holds ("J;K;L;P" for several letters).
  std::vector<std::wstring> codes;
  CComQIPtr<ILabeledGraphic> labelled(graphic);
  CComPtr<ISet> texts;
  if (labelled && SUCCEEDED(labelled->get_AttributeText(&texts)) && texts) {
    texts->Reset();
    for (CComPtr<IUnknown> member; texts->Next(&member) == S_OK; member.Release()) {
      CComQIPtr<IAttributeText2> text(member);
      CComBSTR code, value;
      if (text && SUCCEEDED(text->get_FieldCode(&code)) && SUCCEEDED(text->get_Text(&value)) && value.Length() > 0)
        codes.push_back(L";" + std::wstring(code.View()) + L";");
    }
  }
  for (const LabelFields& label : labels) {
    const size_t held = label.FieldOf(feature, label.indexes.size());
    if (held == label.indexes.size()) continue;
    const MapLabel* named = nullptr;
    for (const MapLabel& each : MapLabels())
      if (Wide(each.name.property) == label.key) named = &each;
    if (!named || !*named->name.letters) continue;
    const std::wstring letters = L";" + Wide(named->name.letters) + L";";
    const auto holds = [&](const std::wstring& code) { return code.find(letters) != std::wstring::npos; };
    if (std::none_of(codes.begin(), codes.end(), holds))
      return "drawn without the label its field " + platform::NarrowUtf8(label.names[held]) + " holds";
  }
  return std::string();
}

std::string WhereWithoutLabelPart(const std::string& layerWhere, IFeatureClass* featureClass) {
  const std::vector<LabelFields> labels = LabelsOfSeveralFields(featureClass);
  if (labels.empty() || PartCount(labels) > kMostLabelClauses) return layerWhere;
  std::vector<std::wstring> names;
  std::vector<bool> texts;
  FieldNamesOf(featureClass, &names, &texts);
  // Every part the labels can make, as an odometer over their pieces.
  std::vector<size_t> pieces(labels.size(), 0);
  for (;;) {
    if (std::optional<std::string> where = WhereBeforeLimit(layerWhere, PartClause(labels, texts, pieces)))
      return *where;
    size_t k = 0;
    while (k < labels.size() && ++pieces[k] == labels[k].indexes.size()) pieces[k++] = 0;
    if (k == labels.size()) return layerWhere;
  }
}

std::string RequestWhereOf(ILayer* layer) {
  CComBSTR where;
  if (CComPtr<IQueryFilter> definition = DefinitionFilter(layer)) definition->get_WhereClause(&where);
  const std::string whole = WhereWithoutLabelPart(platform::NarrowUtf8(std::wstring(where.View())), FeatureClassOf(layer));
  return WhereOfKindWhere(whole, platform::NarrowUtf8(IdentifierFieldOf(layer, "")));
}

}  // namespace quolmap
