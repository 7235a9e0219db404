// The fields a map's layers read their labels from: every text modifier of force elements and tactical
// graphics, found in a feature class under its property name or its MIL-STD-2525B field letters, in any case,
// whatever the symbol-identifier field is called.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "apps/quolmap/layers/LabelNames.h"
#include "platform/WinTypes.h"
#include "platform/atl/ComPtr.h"

struct IFeature;
struct IFeatureClass;
struct IFeatureRenderer;
struct ILayer;
struct IPropertySet;

namespace quolmap {

struct MapLabel {
  LabelName name;    // the key the layers read, its modifier field letters and meaning
  LONG simpleLabel;  // the simple renderer's label (quolTextLabelEnum); -1 for none
};

const std::vector<MapLabel>& MapLabels();

// The layers' field-name set for the class: the symbol-identifier key to `idField`, and each label key to
// the class's field of that name or letters (a label without a field is left out, and draws nothing). Of
// several fields that can give a label, the first in their order (see MapLabelsHelp) that holds a text in a
// feature of the where clause (the layer's) is taken.
CComPtr<IPropertySet> LabelFieldNameSet(IFeatureClass* featureClass, const std::string& idField,
                                        const std::string& where);

// Points the simple military renderer's labels at the class's fields named by their letters, chosen alike.
void SetSimpleLabelColumns(IFeatureRenderer* renderer, IFeatureClass* featureClass, const std::string& where);

// A label that the class can read from several fields: its key and those fields (indexes and names), in the
// order they are taken.
struct LabelFields {
  std::wstring key;
  std::vector<LONG> indexes;
  std::vector<std::wstring> names;
  // The field of them that the feature reads the label from: the first that holds a text in it, `fallback`
  // (an index into `indexes`) when none does.
  size_t FieldOf(IFeature* feature, size_t fallback) const;
};
// The class's labels of several fields.
std::vector<LabelFields> LabelsOfSeveralFields(IFeatureClass* featureClass);
// Keeps of the labels those that a layer reads from one of their fields (`fieldRead` names it, "" for none of
// them), and gives of each kept the place of that field among its names.
std::vector<size_t> KeepLabelsRead(std::vector<LabelFields>* labels,
                                   const std::function<std::wstring(const LabelFields&)>& fieldRead);

// A part of a class's features that reads each of its labels from one field: its where clause (over the
// fields of the labels of several fields) and the names of the fields it reads them from.
struct LabelPart {
  std::string where;
  std::vector<std::wstring> fields;
};
// How the features of the class that the where clause selects fall apart by the fields they read their labels
// from, each from the first of its fields that holds a text (see MapLabelsHelp), the part that reads them as
// the class as a whole does first; one part with an empty clause when they all read them so, or the class
// has more ways than kMostLabelParts to read them (then each label is read from one field, as a class).
inline constexpr size_t kMostLabelParts = 16;
std::vector<LabelPart> LabelPartsOf(IFeatureClass* featureClass, const std::string& where);
// The features of the class that the where clause selects that hold a label in one of its fields while the
// field a layer reads it from (`fieldRead`, "" for another) holds nothing in them: why each is drawn without
// it, by object id.
std::map<LONG, std::string> LabelsUnread(IFeatureClass* featureClass, const std::string& where,
                                         const std::function<std::wstring(const LabelFields&)>& fieldRead);
// Of the labels (LabelsOfSeveralFields), the first that the feature holds in one of its fields and that its
// graphic holds no text of: why the graphic is drawn without it ("" when it holds each).
std::string LabelLeftOff(IFeature* feature, IUnknown* graphic, const std::vector<LabelFields>& labels);
// A layer's where clause without the part it ends in (see LabelPartsOf); as it stands when it ends in none.
std::string WhereWithoutLabelPart(const std::string& layerWhere, IFeatureClass* featureClass);
// The request's where clause of a layer: its definition expression without the part of the features that read
// their labels from some fields and of the kind of a class of both (see KindWhere); "" for none.
std::string RequestWhereOf(ILayer* layer);

// The label fields as help lines.
std::string MapLabelsHelp();

}  // namespace quolmap
